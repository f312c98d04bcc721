// Room in the session list for a new visitor. Sessions nobody is logged in
// to are cheap to open, so one address could fill the list with them (open
// and drop connections, or hold them open) and lock everyone else out. Two
// rules keep the site open: an address has at most `MaxSessionsIP` such
// sessions, and when the list holds `MaxSessions` one of them gives way.
// The one to go is the one disconnected longest, else the one idle longest;
// logged-in players never give way, so only a list full of them refuses.
#include <optional>
#include <utility>

#include "player/PlayerSessions.h"
#include "settings/SystemSettings.h"

namespace q7 {
namespace {

// Which anonymous session goes first: disconnected before connected, then
// the older disconnection or last action.
struct TCandidate {
  std::string ID;
  bool Disconnected = false;
  TTimePoint Since;

  bool GoesBefore(const TCandidate& other) const {
    if (Disconnected != other.Disconnected) return Disconnected;
    return Since < other.Since;
  }
};

}  // namespace

// The anonymous session to go first, among those from `ip` ("" for all),
// and how many there are.
std::pair<int, std::optional<std::string>> TPlayerSessions::FirstToGiveWay(
    const std::string& ip) const {
  std::optional<TCandidate> best;
  int count = 0;
  auto view = FList.LockList();
  for (int i = 0; i < view.Count(); ++i) {
    const TPlayerSession* s = view.Object(i);
    if (s->IsLoggedIn() || (!ip.empty() && s->IP() != ip)) continue;
    ++count;
    const bool discon = !s->IsConnected();
    const TCandidate candidate{s->ID(), discon, discon ? s->Disconnected() : s->LastAction()};
    if (!best || candidate.GoesBefore(*best)) best = candidate;
  }
  if (!best) return {count, std::nullopt};
  return {count, best->ID};
}

bool TPlayerSessions::MakeRoomFor(const std::string& ip) {
  const int maxPerAddress = FContext.Settings->iValue(vtMaxSessionsIP);
  if (maxPerAddress > 0) {
    auto [count, first] = FirstToGiveWay(ip);
    if (count >= maxPerAddress && first) GiveWay(*first, "sessions per IP");
  }
  const int maxSessions = FContext.Settings->iValue(vtMaxSessions);
  if (maxSessions <= 0 || FList.Count() < maxSessions) return true;
  auto [count, first] = FirstToGiveWay("");
  if (!first) return false;
  GiveWay(*first, "max sessions");
  return FList.Count() < maxSessions;
}

void TPlayerSessions::GiveWay(const std::string& id, const char* why) {
  auto session = FList.GetKeyObject(id);
  if (!session) return;
  TLock guard(session->PlayerLock);
  if (session->IsLoggedIn()) return;
  FContext.PeerEvent("Connect", "Session gives way",
                     "Connection " + id + " expired (" + why + ") for IP " +
                         session->AddressText() + ", PC " + session->PC());
  if (session->IsConnected())
    SendKillMessage(*session, FContext.Text("MessageSessionExpired", session->Language()));
  else
    FList.RemoveObject(session.Get());
}

}  // namespace q7
