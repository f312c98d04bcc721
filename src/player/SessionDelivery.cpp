// Delivery of packets to the sessions: to the viewers of a table and the
// watchers of a game through the session indexes, to one player's first
// session, and the questions the
// table engines ask about a player's sessions.
#include <algorithm>
#include <array>
#include <optional>

#include "language/LangVar.h"
#include "player/PlayerSessions.h"

namespace q7 {

void TPlayerSessions::ForEachViewer(std::string_view entry,
                                    const std::function<void(TPlayerSession&)>& visit) const {
  for (const std::string& id : FIndexes->OpenTables.Sessions(entry)) {
    // A session that left the list since the copy was taken is skipped.
    if (auto session = FList.GetKeyObject(id)) visit(*session);
  }
}

void TPlayerSessions::ForEachWatcher(std::string_view type, std::string_view game,
                                     const std::function<void(TPlayerSession&)>& visit) const {
  if (type != "R" && type != "T") return;
  std::vector<std::string> ids = FIndexes->Watchers.Sessions(std::string(type) + std::string(game));
  if (type == "T") {
    // A tournament and a sit & go of the same name: a session selecting
    // both hears it once.
    for (std::string& id : FIndexes->Watchers.Sessions("S" + std::string(game)))
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(std::move(id));
  }
  for (const std::string& id : ids)
    if (auto session = FList.GetKeyObject(id)) visit(*session);
}

void TPlayerSessions::SendToTable(std::string_view entry, const std::string& json) const {
  if (json.empty()) return;
  ForEachViewer(entry, [&](TPlayerSession& s) { s.SendString(json); });
}

void TPlayerSessions::SendToTableByLanguage(
    std::string_view entry, const std::function<std::string(int language)>& build) const {
  std::array<std::optional<std::string>, kLangColumns> texts;
  ForEachViewer(entry, [&](TPlayerSession& s) {
    const int language = s.Language();
    if (language < 0 || language >= kLangColumns) return;
    auto& text = texts[language];
    if (!text) text = build(language);
    if (!text->empty()) s.SendString(*text);
  });
}

std::vector<TObjRef<TPlayerSession>> TPlayerSessions::OpenAll() const {
  // One pass under the list lock: looking every key up again would cost a
  // search with text comparisons per session, on every table update.
  std::vector<TObjRef<TPlayerSession>> sessions;
  auto view = FList.LockList();
  sessions.reserve(static_cast<size_t>(view.Count()));
  for (int i = 0; i < view.Count(); ++i)
    if (auto session = view.Open(i)) sessions.push_back(std::move(session));
  return sessions;
}

void TPlayerSessions::ForEachSession(const std::function<void(TPlayerSession&)>& visit) const {
  for (const auto& session : OpenAll()) visit(*session);
}

int TPlayerSessions::PlayerLanguage(std::string_view player) const {
  auto session = FindPlayerSession(player);
  return session ? session->Language() : -1;
}

TTimePoint TPlayerSessions::PlayerActivity(std::string_view player, bool ping) const {
  if (player.empty()) return {};
  for (const auto& session : OpenAll()) {
    if (session->Player() != player) continue;
    const TTimePoint last = session->LastAction();
    if (ping) session->SendString(R"({"Command":"Ping","Pong":"Yes"})");
    if (last != TTimePoint()) return last;
  }
  return {};
}

int TPlayerSessions::LoggedInCount() const {
  int count = 0;
  auto view = FList.LockList();
  for (int i = 0; i < view.Count(); ++i)
    if (view.Object(i)->IsLoggedIn()) ++count;
  return count;
}

void TPlayerSessions::SendPlayerText(std::string_view player, std::string_view lines) const {
  auto session = FindPlayerSession(player);
  if (!session) return;
  TPacket packet;
  size_t start = 0;
  while (start <= lines.size()) {
    size_t end = lines.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = lines.size();
    if (end > start) packet.AddLine(lines.substr(start, end - start));
    start = end + 1;
  }
  session->SendPacket(packet);
}

}  // namespace q7
