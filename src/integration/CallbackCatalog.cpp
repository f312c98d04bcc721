/*
 * Holds the fixed table of callback kinds and the operations built on it: lookup by exact event
 * name, the on/off decision from settings, and building or checking a record so its lines after
 * "Event" match the kind's fields in order. Records are carried as TPacket name/value lists and
 * turned into text by EventText.
 */
#include "integration/CallbackCatalog.h"

#include <algorithm>

#include "core/TextHelpers.h"

namespace q7 {
namespace {

const std::vector<TCallbackKind>& Kinds() {
  // Initialised once on first call, with concurrent first callers waiting, and never modified
  // afterwards. Spans and pointers into it therefore stay valid for the rest of the process. Timer
  // has an empty switch and no fields, so its record holds only Event.
  static const std::vector<TCallbackKind> kinds{
      {"NewAccount", "CallbackNewAccount", {"Player", "Source"}},
      {"Balance", "CallbackBalance", {"Player", "Change", "Balance", "Source"}},
      {"Balance2", "CallbackBalance2", {"Player", "Change", "Balance2", "Source"}},
      {"Login", "CallbackLogin", {"Player", "SessionID"}},
      {"Logout", "CallbackLogout", {"Player"}},
      {"RingGameJoin", "CallbackRingGameJoin", {"Name", "Player", "Amount"}},
      {"RingGameLeave", "CallbackRingGameLeave", {"Name", "Player", "Amount", "Net", "Expired"}},
      {"RingGameStart", "CallbackRingGameStart", {"Name", "Hand"}},
      {"RingGameStop", "CallbackRingGameStop", {"Name"}},
      {"RingGameWait", "CallbackRingGameWait", {"Name", "Player", "Action"}},
      {"RingGameError", "CallbackRingGameError", {"Name", "Error"}},
      {"TourneyRegister", "CallbackTourneyRegister", {"Name", "Player", "Amount", "Late"}},
      {"TourneyUnregister", "CallbackTourneyUnregister", {"Name", "Player", "Amount"}},
      {"TourneyStart", "CallbackTourneyStart", {"Name", "Number"}},
      {"TourneyCancel", "CallbackTourneyCancel", {"Name", "Players"}},
      {"TourneyFinish", "CallbackTourneyFinish", {"Name", "Number"}},
      {"TourneyTimer", "CallbackTourneyTimer", {"Name", "Number", "Timer", "Count"}},
      {"TourneyKnockout",
       "CallbackTourneyKnockout",
       {"Name", "Table", "Player", "Place", "Bounty", "Hand"}},
      {"TourneyError", "CallbackTourneyError", {"Name", "Table", "Error"}},
      {"Hand", "CallbackHand", {"Hand", "Type", "Name", "Table"}},
      {"LobbyChat", "CallbackLobbyChat", {"Player", "Title", "Chat"}},
      {"Timer", "", {}},
  };
  return kinds;
}

bool IsOn(const TSettingReader& settings, std::string_view key) {
  // An empty reader counts as off. Otherwise the setting's text goes through TextToBool, with off
  // as the default.
  return settings && TextToBool(settings(key), false);
}

}  // namespace

std::span<const TCallbackKind> CallbackKinds() {
  return Kinds();
}

const TCallbackKind* FindCallbackKind(std::string_view event) {
  // A linear scan over the 22 entries. The comparison is case-sensitive, so "login" is not found.
  for (const auto& kind : Kinds())
    if (kind.Event == event) return &kind;
  return nullptr;
}

bool CallbackWanted(const TSettingReader& settings, const TCallbackKind& kind) {
  if (!IsOn(settings, "CallbackEnable")) return false;
  // Both switches must be on. With CallbackEnable on and CallbackLogin off, Login is not wanted,
  // while Timer needs only CallbackEnable.
  return kind.Switch.empty() || IsOn(settings, kind.Switch);
}

std::string CallbackRecord(const TCallbackKind& kind, std::span<const std::string> values) {
  // Values pair with Fields by index, so the two counts must agree.
  Q7_CHECK(values.size() == kind.Fields.size());
  TPacket record;
  record.Add("Event", kind.Event);
  for (size_t i = 0; i < values.size(); ++i) {
    std::string value = values[i];
    // Newlines inside a value become spaces, so a value cannot start a line of its own in the
    // record text.
    std::replace(value.begin(), value.end(), '\n', ' ');
    record.Add(kind.Fields[i], value);
  }
  return EventText(record);
}

TErrorText CheckCallbackRecord(const TPacket& record) {
  if (record.Empty() || record.NameAt(0) != "Event") return "The record does not start with Event";
  const TCallbackKind* kind = FindCallbackKind(record.ValueAt(0));
  if (!kind) return "Unknown callback event \"" + std::string(record.ValueAt(0)) + "\"";
  std::string got;
  // Both sides are joined with commas so that one string compare checks count, names and order.
  // For example, Logout with fields Player and Extra gives "Player,Extra" against "Player".
  for (size_t i = 1; i < record.Count(); ++i) (got += i > 1 ? "," : "") += record.NameAt(i);
  std::string want;
  for (size_t i = 0; i < kind->Fields.size(); ++i) (want += i ? "," : "") += kind->Fields[i];
  if (got != want) {
    return "Callback event " + std::string(kind->Event) + " has the fields \"" + got +
           "\" instead of \"" + want + "\"";
  }
  return {};
}

}  // namespace q7
