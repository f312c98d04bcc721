#pragma once
// A game directory for the player-layer tests: ring games as plain records,
// every queued command and table chat recorded as one readable line.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/Json.h"
#include "player/GameDirectory.h"
#include "player/PlayerSession.h"

namespace q7::test {

class TFakeGames : public TGameDirectory {
 public:
  struct TGame {
    TRingGameFacts Facts;
    std::map<std::string, TRingPlayer> Players;
    std::vector<std::string> DupeIPs;
  };

  // The returned reference stays valid after the lock is released, because std::map nodes do not
  // move. Calling Add on an existing name keeps its players and resets only the name and the
  // state.
  TGame& Add(const std::string& name, TGameState state = gsRunning) {
    std::lock_guard lock(FLock);
    TGame& game = FGames[name];
    game.Facts.Name = name;
    game.Facts.State = state;
    return game;
  }
  // Commands as CommandText lines; taken out.
  std::vector<std::string> Commands() {
    std::lock_guard lock(FLock);
    return std::exchange(FCommands, {});
  }
  std::vector<std::string> Chats() {
    std::lock_guard lock(FLock);
    return std::exchange(FChats, {});
  }
  std::vector<std::string> Started() {
    std::lock_guard lock(FLock);
    return FStarted;
  }

  // Names come out in map order, so callers see them sorted.
  std::vector<std::string> RingGameNames() const override {
    std::lock_guard lock(FLock);
    std::vector<std::string> names;
    for (const auto& [name, game] : FGames) names.push_back(name);
    return names;
  }
  std::optional<TRingGameFacts> RingGame(std::string_view name) const override {
    std::lock_guard lock(FLock);
    auto it = FGames.find(std::string(name));
    if (it == FGames.end()) return std::nullopt;
    return it->second.Facts;
  }
  // An unknown game or player yields a default record rather than an error.
  TRingPlayer RingPlayer(std::string_view name, std::string_view player) const override {
    std::lock_guard lock(FLock);
    auto it = FGames.find(std::string(name));
    if (it == FGames.end()) return {};
    auto at = it->second.Players.find(std::string(player));
    return at == it->second.Players.end() ? TRingPlayer{} : at->second;
  }
  bool RingIsDupeIP(std::string_view name, std::string_view ip) const override {
    std::lock_guard lock(FLock);
    auto it = FGames.find(std::string(name));
    if (it == FGames.end()) return false;
    for (const auto& dupe : it->second.DupeIPs)
      if (dupe == ip) return true;
    return false;
  }
  // A command for an unknown game is refused and not recorded. Otherwise it is stored as "name: "
  // followed by its command text.
  bool QueueRing(std::string_view name, const TPacket& command) override {
    std::lock_guard lock(FLock);
    if (!FGames.count(std::string(name))) return false;
    FCommands.push_back(std::string(name) + ": " + CommandText(command));
    return true;
  }
  // Unknown and closed games give an empty line. The language number is put into the Game text so
  // tests can tell which language a line was built for.
  TPacket RingLobbyLine(std::string_view name, int lang) const override {
    std::lock_guard lock(FLock);
    auto it = FGames.find(std::string(name));
    TPacket line;
    if (it == FGames.end() || it->second.Facts.State == gsClosed) return line;
    line.AddQuoted("ID", name).AddQuoted("Game", "Hold'em " + std::to_string(lang));
    line.Add("GameIndex", 0).AddQuoted("Primary", "Yes").Add("Seats", 10).Add("StartCode", 0);
    line.Add("StakesLo", 1).Add("StakesHi", 2).Add("Ante", 0).Add("BuyinMin", 40);
    line.Add("BuyinMax", 200).Add("Players", static_cast<int>(it->second.Players.size()));
    line.Add("Waiting", 0).AddQuoted("Password", "No").AddQuoted("VisPerm", "");
    return line;
  }
  // Takes no lock itself, because RingGame locks FLock and std::mutex cannot be locked twice by
  // one thread. The packet is built first and dropped when the game is unknown.
  TPacket RingPlayerPacket(std::string_view name) const override {
    TPacket p;
    p.AddQuoted("Command", "PlayerList").AddQuoted("Table", name);
    return RingGame(name) ? p : TPacket();
  }
  TPacket RingWaitPacket(std::string_view name) const override {
    TPacket p;
    p.AddQuoted("Command", "WaitList").AddQuoted("Table", name);
    return RingGame(name) ? p : TPacket();
  }
  TPacket RingInfoPacket(std::string_view name, int lang) const override {
    TPacket p;
    p.AddQuoted("Command", "TableInfo").AddQuoted("Table", name).Add("Lang", lang);
    return RingGame(name) ? p : TPacket();
  }
  // Registers the open table on the session before sending it the OpenTable packet. An unknown
  // game sends nothing.
  bool OpenRingTable(TPlayerSession& session, std::string_view name) override {
    if (!RingGame(name)) return false;
    session.AddOpen(name, "R");
    TPacket p;
    p.AddQuoted("Command", "OpenTable").AddQuoted("Table", name).AddQuoted("Type", "R");
    session.SendPacket(p);
    return true;
  }
  void StartRingGame(std::string_view name) override {
    std::lock_guard lock(FLock);
    FStarted.emplace_back(name);
  }
  // Only the first entry of each language text is recorded.
  void SendTableChat(std::string_view table, std::string_view type, std::string_view color,
                     std::string_view title, const TLangTexts& player,
                     const TLangTexts& text) override {
    std::lock_guard lock(FLock);
    FChats.push_back(std::string(table) + "/" + std::string(type) + " " + std::string(color) +
                     " [" + std::string(title) + "] " + player[0] + ": " + text[0]);
  }

 private:
  mutable std::mutex FLock;
  std::map<std::string, TGame> FGames;
  std::vector<std::string> FCommands, FChats, FStarted;
};

}  // namespace q7::test
