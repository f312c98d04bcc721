/*
 * Holds the fixed table of game names and the pure tests built on it. A name is looked up
 * case-insensitively to its index, and most other functions work from that index or from the
 * table's own spelling. Caption keys and limit forms come from splitting that spelling into a
 * limit prefix from kLimitWords and a game remainder from kGameWords. The list tests work on the
 * raw comma text, either by substring search on a squeezed copy or by splitting it.
 */
#include "core/GameNames.h"

#include "core/Strings.h"

namespace q7 {

// Order is the game index: rows 0 to 41 are the mixable games and rows 42 and 43 are the two mixed
// forms, which have no limit prefix.
const std::array<std::string_view, kGameCount> kGameNames = {
    "Limit Hold'em",
    "Pot Limit Hold'em",
    "No Limit Hold'em",
    "Cap Limit Hold'em",
    "Pot Limit 6+Hold'em",
    "No Limit 6+Hold'em",
    "Cap Limit 6+Hold'em",
    "Limit Omaha",
    "Pot Limit Omaha",
    "No Limit Omaha",
    "Cap Limit Omaha",
    "Limit Omaha Hi-Lo",
    "Pot Limit Omaha Hi-Lo",
    "No Limit Omaha Hi-Lo",
    "Cap Limit Omaha Hi-Lo",
    "Limit Omaha-5",
    "Pot Limit Omaha-5",
    "No Limit Omaha-5",
    "Cap Limit Omaha-5",
    "Limit Omaha-5 Hi-Lo",
    "Pot Limit Omaha-5 Hi-Lo",
    "No Limit Omaha-5 Hi-Lo",
    "Cap Limit Omaha-5 Hi-Lo",
    "Limit Omaha-6",
    "Pot Limit Omaha-6",
    "No Limit Omaha-6",
    "Cap Limit Omaha-6",
    "Limit Omaha-6 Hi-Lo",
    "Pot Limit Omaha-6 Hi-Lo",
    "No Limit Omaha-6 Hi-Lo",
    "Cap Limit Omaha-6 Hi-Lo",
    "Limit Courchevel",
    "Pot Limit Courchevel",
    "No Limit Courchevel",
    "Cap Limit Courchevel",
    "Limit Courchevel Hi-Lo",
    "Pot Limit Courchevel Hi-Lo",
    "No Limit Courchevel Hi-Lo",
    "Cap Limit Courchevel Hi-Lo",
    "Limit Razz",
    "Limit Stud",
    "Limit Stud Hi-Lo",
    "Mixed",
    "Mixed Choice",
};

namespace {

// Caption words of each limit prefix and game suffix in the names above.
struct TWord {
  // The text exactly as it appears in a table name; limit words keep their trailing space so the
  // remainder starts at the game word.
  std::string_view InName;
  // The piece of the caption key that stands for this word.
  std::string_view InKey;
};
// Matched with starts_with, so each table name fits exactly one of these prefixes: "Pot Limit
// Omaha" does not start with "Limit ".
constexpr TWord kLimitWords[] = {{"Pot Limit ", "PotLimit"},
                                 {"No Limit ", "NoLimit"},
                                 {"Cap Limit ", "CapLimit"},
                                 {"Limit ", "Limit"}};
// Compared for equality with the whole remainder, so "Omaha Hi-Lo" gives "OmahaHiLo" and never
// just "Omaha".
constexpr TWord kGameWords[] = {{"Hold'em", "Holdem"},
                                {"6+Hold'em", "Holdem6"},
                                {"Omaha", "Omaha"},
                                {"Omaha Hi-Lo", "OmahaHiLo"},
                                {"Omaha-5", "Omaha5"},
                                {"Omaha-5 Hi-Lo", "Omaha5HiLo"},
                                {"Omaha-6", "Omaha6"},
                                {"Omaha-6 Hi-Lo", "Omaha6HiLo"},
                                {"Courchevel", "Courchevel"},
                                {"Courchevel Hi-Lo", "CourchevelHiLo"},
                                {"Razz", "Razz"},
                                {"Stud", "Stud"},
                                {"Stud Hi-Lo", "StudHiLo"}};

// Only the name is lower-cased, so `lowerPart` must already be lower-case.
bool NameHas(std::string_view name, std::string_view lowerPart) {
  return LowerCase(name).find(lowerPart) != std::string::npos;
}

// The list with every blank removed, lower-cased and "," in front.
std::string Squeezed(std::string_view list) {
  // The leading comma lets the first item match ",limit" just as items after a comma do: "No Limit
  // Hold'em, Limit Razz" becomes ",nolimithold'em,limitrazz".
  std::string out = ",";
  for (char c : list)
    if (c != ' ') out += LowerAscii(c);
  return out;
}

}  // namespace

int GameIndex(std::string_view name) {
  for (int i = 0; i < kGameCount; ++i)
    if (SameText(kGameNames[static_cast<size_t>(i)], name)) return i;
  return -1;
}

std::string_view GameName(int index) {
  if (index < 0 || index >= kGameCount) return {};
  return kGameNames[static_cast<size_t>(index)];
}

bool IsMixableGame(std::string_view name) {
  const int index = GameIndex(name);
  // An unknown name gives -1 and fails the first test; the mixed forms fail the second.
  return index >= 0 && index < kMixableGameCount;
}

// Rows 42 and 43 are handled first because they have no limit prefix. For index 21, "No Limit
// Omaha-5 Hi-Lo" splits into "No Limit " and "Omaha-5 Hi-Lo" and yields "GameNoLimitOmaha5HiLo".
std::string GameCaptionKey(int index) {
  if (index == 42) return "GameMixed";
  if (index == 43) return "GameMixedChoice";
  const std::string_view name = GameName(index);
  if (name.empty()) return {};
  for (const TWord& limit : kLimitWords) {
    if (!name.starts_with(limit.InName)) continue;
    const std::string_view game = name.substr(limit.InName.size());
    for (const TWord& word : kGameWords)
      if (game == word.InName) return "Game" + std::string(limit.InKey) + std::string(word.InKey);
  }
  return {};
}

std::string GameCaptionKey(std::string_view name) {
  return GameCaptionKey(GameIndex(name));
}

// The "?" comes from an empty key, so `langText` is called only for names in the table.
std::string GameCaption(std::string_view name, int language,
                        const std::function<std::string(std::string_view, int)>& langText) {
  const std::string key = GameCaptionKey(name);
  if (key.empty()) return "?";
  return langText(key, language);
}

TLimitForm GameLimitForm(std::string_view name) {
  // Round-tripping through the index turns any spelling into the table's own, so the
  // case-sensitive starts_with below still works; an unknown name becomes empty.
  const std::string_view game = GameName(GameIndex(name));
  if (!IsMixableGame(game)) return lfNone;
  for (const TWord& limit : kLimitWords) {
    if (!game.starts_with(limit.InName)) continue;
    // Compares the key rather than the caption words, so the trailing space plays no part.
    if (limit.InKey == "PotLimit") return lfPotLimit;
    if (limit.InKey == "NoLimit") return lfNoLimit;
    if (limit.InKey == "CapLimit") return lfCapLimit;
    return lfLimit;
  }
  return lfNone;
}

bool IsFlopGame(std::string_view name) {
  // A plain substring search over the whole text, so a comma list of games tests true when any of
  // its games matches.
  const std::string lower = LowerCase(name);
  return lower.find("hold") != std::string::npos || lower.find("omaha") != std::string::npos ||
         lower.find("courchevel") != std::string::npos;
}

bool IsStudGame(std::string_view name) {
  const std::string lower = LowerCase(name);
  return lower.find("stud") != std::string::npos || lower.find("razz") != std::string::npos;
}

bool IsCourchevel(std::string_view name) {
  return NameHas(name, "courchevel");
}
bool IsSixPlus(std::string_view name) {
  return NameHas(name, "6+");
}
bool IsSixPlusHoldem(std::string_view name) {
  return NameHas(name, "6+hold");
}
bool IsOmaha5(std::string_view name) {
  return NameHas(name, "omaha-5");
}
bool IsOmaha6(std::string_view name) {
  return NameHas(name, "omaha-6");
}

// Counts raw commas, so empty items count too: "a,,b" gives 3 and a trailing comma adds one.
int ListCount(std::string_view list) {
  if (Trim(list).empty()) return 0;
  int count = 1;
  for (char c : list)
    if (c == ',') ++count;
  return count;
}

bool ListHasLimit(std::string_view list) {
  return Squeezed(list).find(",limit") != std::string::npos;
}

bool ListHasPotOrNo(std::string_view list) {
  const std::string squeezed = Squeezed(list);
  return squeezed.find(",potlimit") != std::string::npos ||
         squeezed.find(",nolimit") != std::string::npos;
}

bool ListHasPotNoCap(std::string_view list) {
  return ListHasPotOrNo(list) || ListHasCap(list);
}

// Pot and no limit items squeeze to ",potlimit" and ",nolimit", so only cap limit items contain
// ",caplimit".
bool ListHasCap(std::string_view list) {
  return Squeezed(list).find(",caplimit") != std::string::npos;
}

bool ListAllLimit(std::string_view list) {
  // A blank list is answered before splitting, so it counts as all limit.
  if (Trim(list).empty()) return true;
  for (const std::string& item : SplitText(list, ","))
    if (!StartsWithText(Trim(item), "limit")) return false;
  return true;
}

// Unknown names and the two mixed forms are dropped silently: "limit razz, Mixed" gives "Limit
// Razz", and a list with nothing known gives "".
std::string NormalizeMixedList(std::string_view list) {
  std::string out;
  for (const std::string& item : SplitText(list, ",")) {
    const int index = GameIndex(Trim(item));
    if (index < 0 || index >= kMixableGameCount) continue;
    if (!out.empty()) out += ", ";
    out.append(kGameNames[static_cast<size_t>(index)]);
  }
  return out;
}

}  // namespace q7
