#pragma once
// A tournament directory for the player-layer tests: tournaments as plain
// facts with simple lobby lines and lists, every queued command recorded as
// one readable line.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/Json.h"
#include "player/GameDirectory.h"

namespace q7::test {

class TFakeTourneys : public TTourneyDirectory {
 public:
  struct TTourney {
    TTourneyFacts Facts;
    std::map<std::string, TTourneyPlace> Players;
    std::vector<std::string> Waiting;
  };

  // Re-adding an existing name resets these defaults but keeps its players and waiting list.
  TTourney& Add(const std::string& name) {
    std::lock_guard lock(FLock);
    TTourney& t = FTourneys[name];
    t.Facts.Name = name;
    t.Facts.Online = true;
    t.Facts.Registering = true;
    t.Facts.BuyIn = Amount::FromUnits(100);
    t.Facts.EntryFee = Amount::FromUnits(10);
    t.Facts.PlayerCounts = "[]";
    return t;
  }
  std::vector<std::string> Commands() {
    std::lock_guard lock(FLock);
    return std::exchange(FCommands, {});
  }
  std::vector<std::string> Started() {
    std::lock_guard lock(FLock);
    return FStarted;
  }

  std::vector<std::string> TourneyNames() const override {
    std::lock_guard lock(FLock);
    std::vector<std::string> names;
    for (const auto& [name, t] : FTourneys) names.push_back(name);
    return names;
  }
  // The facts are returned by value, so callers cannot change the stored record through them.
  std::optional<TTourneyFacts> Tourney(std::string_view name) const override {
    std::lock_guard lock(FLock);
    const TTourney* t = Find(name);
    if (!t) return std::nullopt;
    return t->Facts;
  }
  TTourneyPlace TourneyPlayer(std::string_view name, std::string_view player) const override {
    std::lock_guard lock(FLock);
    const TTourney* t = Find(name);
    if (!t) return {};
    auto at = t->Players.find(std::string(player));
    return at == t->Players.end() ? TTourneyPlace{} : at->second;
  }
  // Commands for unknown tournaments are refused and not recorded.
  bool QueueTourney(std::string_view name, const TPacket& command) override {
    std::lock_guard lock(FLock);
    if (!Find(name)) return false;
    FCommands.push_back(std::string(name) + ": " + CommandText(command));
    return true;
  }
  // Offline or unknown tournaments give an empty line. The language number is put into the Game
  // text so the lobby's language can be checked.
  TPacket TourneyLobbyLine(std::string_view name, int lang) const override {
    std::lock_guard lock(FLock);
    const TTourney* t = Find(name);
    TPacket line;
    if (!t || !t->Facts.Online) return line;
    line.AddQuoted("ID", t->Facts.Name).AddQuoted("SnG", t->Facts.SitNGo ? "Yes" : "No");
    line.AddQuoted("Game", "Hold'em " + std::to_string(lang));
    line.Add("Reg", t->Facts.Waiting);
    return line;
  }
  TPacket TourneyPlayerPacket(std::string_view name) const override {
    std::lock_guard lock(FLock);
    const TTourney* t = Find(name);
    TPacket packet;
    if (!t) return packet;
    packet.AddQuoted("Command", "PlayerInfo").AddQuoted("Table", t->Facts.Name);
    packet.AddQuoted("Type", "T").Add("Count", static_cast<int64_t>(t->Players.size()));
    return packet;
  }
  TPacket TourneyWaitPacket(std::string_view name) const override {
    std::lock_guard lock(FLock);
    const TTourney* t = Find(name);
    TPacket packet;
    if (!t) return packet;
    packet.AddQuoted("Command", "Waiting").AddQuoted("Table", t->Facts.Name);
    packet.AddQuoted("Type", "T").Add("Wait", JSONArray(std::span<const std::string>(t->Waiting), true));
    return packet;
  }
  TPacket TourneyInfoPacket(std::string_view name, int lang) const override {
    std::lock_guard lock(FLock);
    const TTourney* t = Find(name);
    TPacket packet;
    if (!t) return packet;
    packet.AddQuoted("Command", "TableInfo").AddQuoted("Table", "").AddQuoted("Type", "T");
    packet.AddQuoted("Desc", "Info " + std::to_string(lang));
    return packet;
  }
  void StartTourney(std::string_view name) override {
    std::lock_guard lock(FLock);
    FStarted.emplace_back(name);
  }

 private:
  // A linear scan comparing names letter by letter after tolower, so "Cup" finds "cup". The caller
  // must already hold FLock.
  const TTourney* Find(std::string_view name) const {
    for (const auto& [key, t] : FTourneys)
      if (key.size() == name.size() &&
          std::equal(key.begin(), key.end(), name.begin(),
                     [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
        return &t;
    return nullptr;
  }

  mutable std::mutex FLock;
  std::map<std::string, TTourney> FTourneys;
  std::vector<std::string> FCommands;
  std::vector<std::string> FStarted;
};

}  // namespace q7::test
