// The Blacklist family: the entries of the blacklist (protection/Blacklist.h),
// whose add, edit and remove are the same operations the admin console
// uses (each announced to the consoles and saved to Blacklist.db).
#include "core/DateTime.h"
#include "core/Strings.h"
#include "integration/api/ApiCall.h"
#include "integration/api/ApiCommands.h"
#include "protection/Blacklist.h"

namespace q7 {
namespace {

// Shared by Get and List, so both answer the same fields in the same order. All of them are texts,
// so each value is quoted in JSON.
const std::vector<TApiList::TField>& Fields() {
  static const std::vector<TApiList::TField> kFields = {
      {"ID", true}, {"Date", true}, {"Player", true}, {"IP", true},
      {"PC", true}, {"Match", true}, {"Note", true}};
  return kFields;
}

// The order must match Fields(): ID first, then the stored fields.
std::vector<std::string> Values(const TBlacklistData& entry) {
  const TBlacklistFields f = entry.Fields();
  return {entry.ID(), f.Date, f.Player, f.IP, f.PC, f.Match, f.Note};
}

// An absent Date takes the current local time as text. Match becomes "Any" only for "any" in any
// letter case; anything else, absence included, gives "All".
std::string BlacklistAdd(TApiCall& call) {
  TBlacklist* blacklist = call.Services().Blacklist;
  TBlacklistFields f;
  f.Date = call.Given("Date") ? call.Param("Date") : DateTimeToText(16, LocalNow());
  f.Player = call.Trimmed("Player");
  f.IP = call.Trimmed("IP");
  f.PC = call.Trimmed("PC");
  f.Match = SameText(call.Param("Match"), "any") ? "Any" : "All";
  f.Note = call.Param("Note");
  // This check comes before the open check, so an empty request is refused even when no blacklist
  // is open.
  if (f.Player.empty() && f.IP.empty() && f.PC.empty())
    return call.Error("No blacklist parameters specified");
  if (!blacklist) return call.Error("Blacklist is not open");
  TErrorText saveError;
  // The text of saveError is not passed on; every failure answers the same message.
  if (!blacklist->Add(std::move(f), saveError)) return call.Error("Could not add blacklist entry");
  return call.Ok();
}

// A blacklist that is not open and an unknown or unremovable ID both answer "Invalid ID".
std::string BlacklistDelete(TApiCall& call) {
  TBlacklist* blacklist = call.Services().Blacklist;
  TErrorText saveError;
  if (!blacklist || !blacklist->Remove(call.Param("ID"), saveError)) return call.Error("Invalid ID");
  return call.Ok();
}

// Only parameters that are given set their optional, so an absent one leaves its field as it is.
// Match is taken verbatim here, unlike the Any/All mapping in BlacklistAdd.
std::string BlacklistEdit(TApiCall& call) {
  TBlacklist* blacklist = call.Services().Blacklist;
  TBlacklistChanges changes;
  const auto take = [&call](std::optional<std::string>& field, std::string_view name) {
    if (call.Given(name)) field = call.Param(name);
  };
  take(changes.Date, "Date");
  take(changes.Player, "Player");
  take(changes.IP, "IP");
  take(changes.PC, "PC");
  take(changes.Match, "Match");
  take(changes.Note, "Note");
  TErrorText saveError;
  if (!blacklist || !blacklist->Edit(call.Param("ID"), changes, saveError))
    return call.Error("Invalid ID");
  return call.Ok();
}

std::string BlacklistGet(TApiCall& call) {
  TBlacklist* blacklist = call.Services().Blacklist;
  auto entry = blacklist ? blacklist->Get(call.Param("ID")) : TObjRef<TBlacklistData>();
  if (!entry) return call.Error("Invalid ID");
  WriteFields(call.Answer(), Fields(), Values(*entry));
  return call.Ok();
}

std::string BlacklistList(TApiCall& call) {
  TApiList list(Fields(), call.Param("Fields"));
  if (TBlacklist* blacklist = call.Services().Blacklist) {
    // The entries are read through the view LockList returns, which lives until the end of this
    // block. Without a blacklist the answer is Count=0.
    auto view = blacklist->List().LockList();
    for (int i = 0; i < view.Count(); ++i) list.Add(Values(*view.Object(i)));
  }
  list.WriteTo(call.Answer(), "Count");
  return call.Ok();
}

const TApiCommand kCommands[] = {
    {"BlacklistAdd", "Blacklist", "Date, Player, IP, PC, Match (All, Any), Note", true,
     "Adds an entry under the next ID; at least one of Player, IP and PC is needed.",
     "IP=10.0.0.*&Note=spam", BlacklistAdd},
    {"BlacklistDelete", "Blacklist", "ID", true, "Removes the entry.", "ID=00000001",
     BlacklistDelete},
    {"BlacklistEdit", "Blacklist", "ID, then any of Date, Player, IP, PC, Match, Note", true,
     "Replaces the given fields exactly as given.", "ID=00000001&Note=repeat", BlacklistEdit},
    {"BlacklistGet", "Blacklist", "ID", false,
     "Answers ID, Date, Player, IP, PC, Match and Note.", "ID=00000001", BlacklistGet},
    {"BlacklistList", "Blacklist", "Fields (id, date, player, ip, pc, match, note)", false,
     "Count line Count, then the selected fields of every entry in ID order.",
     "Fields=ID,IP,Note", BlacklistList},
};

}  // namespace

std::span<const TApiCommand> ApiBlacklistCommands() {
  return kCommands;
}

}  // namespace q7
