// Hand histories from the console: one hand of the last thousand (the hand
// cache) as the table wrote it, or exported in the layout hand trackers
// import. Histories show every player's cards, so they need the read right
// of the ring games' detail view.
#include "admin/AdminCommands.h"
#include "admin/AdminSessions.h"
#include "core/Json.h"
#include "core/Strings.h"
#include "table/HandCache.h"
#include "table/TrackerExport.h"

namespace q7 {
namespace {

// The cached history of the packet's hand; "" (and a message) when none.
std::string CachedHand(TAdminCall& call, std::string& hand) {
  if (!call.NeedRead("ringViewButton", "You do not have access to hand histories")) return {};
  hand = std::string(Trim(call.Value("Hand")));
  if (hand.empty() || hand.size() > 40) {
    call.Message("No hand number specified");
    return {};
  }
  const THandCache* cache = call.Server.Config().Hands;
  std::string text = cache ? cache->FindHand(hand) : std::string();
  if (text.empty()) call.Message("Hand not found: " + hand);
  return text;
}

void HandHistory(TAdminCall& call) {
  std::string hand;
  const std::string text = CachedHand(call, hand);
  if (text.empty()) return;
  TPacket packet;
  packet.AddQuoted("Command", "HandHistory");
  packet.AddQuoted("Hand", hand);
  packet.AddQuoted("Text", text);
  call.Session.SendPacket(packet);
}

void HandHistoryExport(TAdminCall& call) {
  std::string hand;
  const std::string text = CachedHand(call, hand);
  if (text.empty()) return;
  TTrackerOptions options;
  options.Hero = call.Value("Hero").substr(0, 64);
  const TTrackerHand exported = ExportTrackerHand(text, call.Server.Context().Readers().LangText, options);
  if (!exported.Error.empty()) return call.Message("Hand " + hand + " cannot be exported: " + exported.Error);
  TPacket packet;
  packet.AddQuoted("Command", "HandHistoryExport");
  packet.AddQuoted("Hand", hand);
  packet.AddQuoted("Text", exported.Text);
  call.Session.SendPacket(packet);
}

}  // namespace

void AddHistoryCommands(TAdminCommandTable& table) {
  table["HandHistory"] = HandHistory;
  table["HandHistoryExport"] = HandHistoryExport;
}

}  // namespace q7
