/*
 * Defines the 42 stored columns of a player account, in table order, and converts a TAccountRecord
 * to and from their texts. Each entry pairs a column name with a getter that produces the stored
 * text and, for most columns, a setter that parses text back into the record with the same
 * trimming, cutting and defaults. Three macros build the common shapes (plain text, Yes/No
 * Booleans, amounts). The table's order is shared: PlayerUpdateEntry emits the texts in it, the
 * schema builds its columns and REPLACE placeholders from it, and the loader depends on Player
 * being entry 0.
 */
#include "accounts/AccountFields.h"

#include <array>

#include "accounts/AmountStore.h"
#include "core/AmountText.h"
#include "core/Strings.h"
#include "core/TextHelpers.h"
#include "core/Utf8.h"

namespace q7 {
namespace {

// The first `count` characters (code points) of a text.
std::string Cut(std::string_view text, size_t count) {
  // pos advances by whole code points, so a multibyte character is never split: Cut("héllo", 2)
  // stops after the two bytes of "é" and returns the three bytes "hé"; a shorter text is returned
  // whole.
  size_t pos = 0;
  for (size_t n = 0; n < count && pos < text.size(); ++n) NextCodePoint(text, pos);
  return std::string(text.substr(0, pos));
}

// Trimming happens first, so leading or trailing spaces never count against the limit.
std::string TrimCut(std::string_view text, size_t count) {
  return Cut(Trim(text), count);
}

// Unreadable text gives 0 through StrToIntDef's default, and a value outside int32_t also becomes
// 0 rather than being clamped: "3000000000" loads as 0.
int32_t ToInt32(std::string_view text) {
  const int64_t value = StrToIntDef(text, 0);
  return value < INT32_MIN || value > INT32_MAX ? 0 : static_cast<int32_t>(value);
}

// The exact store form is tried first; any other text goes through StrToAmount with a zero amount
// as its default.
Amount ToAmount(std::string_view text) {
  if (auto exact = StoreTextToAmount(text)) return *exact;
  return StrToAmount(text, Amount());
}

// Matching ignores letter case, so "MALE" becomes "Male"; any other text, including empty, becomes
// "Unspecified".
std::string Gender(std::string_view text) {
  if (SameText(text, "male")) return "Male";
  if (SameText(text, "female")) return "Female";
  return "Unspecified";
}

// Only the exact texts "Yes" and "No" are mapped, to kNoDate and kForever; any other text is kept
// as the date itself.
std::string ChatDate(std::string_view text) {
  if (text == "Yes") return kNoDate;
  if (text == "No") return kForever;
  return std::string(text);
}

// An empty reset date becomes kNoDate, so the field is never left empty.
std::string ResetDate(std::string_view text) {
  return text.empty() ? std::string(kNoDate) : std::string(text);
}

using R = TAccountRecord;
using V = std::string_view;

// The getter copies the member as it is held; the setter assigns setExpr, where `t` is the
// incoming text, so each entry states its own cleaning.
#define Q7_TEXT_FIELD(name, member, setExpr)                                                      \
  TAccountField {                                                                                 \
    name, [](const R& r) { return std::string(r.member); }, [](R& r, V t) { r.member = setExpr; } \
  }
// Stored as YesNo text and read back with TextToBool, passing true as its second argument.
#define Q7_BOOL_FIELD(name, member)                       \
  TAccountField {                                         \
    name, [](const R& r) { return YesNo(r.member); },     \
        [](R& r, V t) { r.member = TextToBool(t, true); } \
  }
// Written in the store form and read through ToAmount, so both that form and a looser amount text
// load.
#define Q7_AMOUNT_FIELD(name, member)                             \
  TAccountField {                                                 \
    name, [](const R& r) { return AmountToStoreText(r.member); }, \
        [](R& r, V t) { r.member = ToAmount(t); }                 \
  }

// The entry order is the column order of the Players table. Index 0 must stay Player, and entries
// with a null setter (Player, Balance, Balance2) must be handled by the loader itself. Adding or
// removing an entry means changing kAccountFieldCount to match.
const std::array<TAccountField, kAccountFieldCount> kFields{{
    {"Player", [](const R& r) { return r.Player; }, nullptr},
    Q7_TEXT_FIELD("Creator", Creator, std::string(t)),
    Q7_TEXT_FIELD("AdminProfile", AdminProfile, std::string(t)),
    Q7_TEXT_FIELD("Title", Title, std::string(t)),
    Q7_TEXT_FIELD("Level", Level, std::string(t)),
    Q7_TEXT_FIELD("RealName", RealName, TrimCut(t, 50)),
    Q7_TEXT_FIELD("PasswordHash", PasswordHash, std::string(t)),
    Q7_TEXT_FIELD("Gender", Gender, Gender(t)),
    Q7_TEXT_FIELD("Location", Location, TrimCut(t, 50)),
    {"Balance", [](const R& r) { return AmountToStoreText(r.Balance[curPrimary]); }, nullptr},
    {"Balance2", [](const R& r) { return AmountToStoreText(r.Balance[curSecondary]); }, nullptr},
    Q7_TEXT_FIELD("LastReset", LastReset[curPrimary], ResetDate(t)),
    Q7_TEXT_FIELD("LastReset2", LastReset[curSecondary], ResetDate(t)),
    {"Permissions", [](const R& r) { return r.PermList.Text(); },
     [](R& r, V t) { r.PermList.Assign(t, false); }},
    {"Tickets", [](const R& r) { return r.TicketList.Text(); },
     [](R& r, V t) { r.TicketList.Assign(t, false); }},
    Q7_BOOL_FIELD("ChipsTransfer", ChipsTransfer[curPrimary]),
    Q7_BOOL_FIELD("ChipsTransfer2", ChipsTransfer[curSecondary]),
    Q7_BOOL_FIELD("ChipsAccept", ChipsAccept[curPrimary]),
    Q7_BOOL_FIELD("ChipsAccept2", ChipsAccept[curSecondary]),
    Q7_TEXT_FIELD("Suspend", Suspend, std::string(t)),
    Q7_TEXT_FIELD("Chat", Chat, ChatDate(t)),
    Q7_TEXT_FIELD("ChatColor1", ChatColor1, std::string(t)),
    Q7_TEXT_FIELD("ChatColor2", ChatColor2, std::string(t)),
    Q7_TEXT_FIELD("FirstLogin", FirstLogin, std::string(t)),
    Q7_TEXT_FIELD("LastLogin", LastLogin, std::string(t)),
    {"Logins", [](const R& r) { return std::to_string(r.Logins); },
     [](R& r, V t) { r.Logins = ToInt32(t); }},
    Q7_TEXT_FIELD("Email", Email, TrimCut(t, 100)),
    Q7_TEXT_FIELD("ValCode", ValCode, std::string(Trim(t))),
    {"Avatar", [](const R& r) { return std::to_string(r.Avatar); },
     [](R& r, V t) { r.Avatar = ToInt32(t); }},
    Q7_TEXT_FIELD("AvatarFile", AvatarFile, std::string(t)),
    Q7_TEXT_FIELD("Custom1", Custom[0], Cut(t, 100)),
    Q7_TEXT_FIELD("Custom2", Custom[1], Cut(t, 100)),
    Q7_TEXT_FIELD("Custom3", Custom[2], Cut(t, 100)),
    Q7_TEXT_FIELD("Custom4", Custom[3], Cut(t, 100)),
    Q7_TEXT_FIELD("Custom5", Custom[4], Cut(t, 100)),
    Q7_TEXT_FIELD("Note", Note, std::string(t)),
    Q7_AMOUNT_FIELD("ERake", ERake[curPrimary]),
    Q7_AMOUNT_FIELD("ERake2", ERake[curSecondary]),
    Q7_AMOUNT_FIELD("PRake", PRake[curPrimary]),
    Q7_AMOUNT_FIELD("PRake2", PRake[curSecondary]),
    Q7_AMOUNT_FIELD("TFees", TFees[curPrimary]),
    Q7_AMOUNT_FIELD("TFees2", TFees[curSecondary]),
}};

#undef Q7_TEXT_FIELD
#undef Q7_BOOL_FIELD
#undef Q7_AMOUNT_FIELD

}  // namespace

// A view of the static table; it stays valid for the whole run.
std::span<const TAccountField> AccountFields() {
  return kFields;
}

// A linear, case-insensitive search that returns the first match; the loader stores -1 for a
// column unknown here and skips it.
int AccountFieldIndex(std::string_view name) {
  for (size_t i = 0; i < kFields.size(); ++i)
    if (SameText(name, kFields[i].Name)) return static_cast<int>(i);
  return -1;
}

// Element 0 names the writer statement, and the remaining 42 texts fill ReplacePlayerSQL's
// placeholders in the same order, which is why the texts must follow kFields exactly.
std::vector<std::string> PlayerUpdateEntry(const TAccountRecord& record) {
  std::vector<std::string> entry;
  entry.reserve(kFields.size() + 1);
  entry.emplace_back("PlayerUpdate");
  for (const TAccountField& field : kFields) entry.push_back(field.Get(record));
  return entry;
}

}  // namespace q7
