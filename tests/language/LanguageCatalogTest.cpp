/*
 * Checks the built-in language catalogue and the parser that reads it from tab-separated text. It
 * covers the totals of texts, groups and client texts, the display order of groups, chosen default
 * texts kept exactly, and help and caption look-ups. It also checks that every key the rest of the
 * sources ask for has an entry, whether the key comes from key tables or is written as a literal
 * in a look-up call. Entries with an empty key are group headings, whose Caption is the group name
 * and whose Help is its description. Small hand-written files drive ParseLanguageCatalog directly
 * to test its refusals and what it tolerates.
 */
#include "language/LanguageCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cards/HandText.h"
#include "core/Captions.h"
#include "core/GameNames.h"
#include "core/Strings.h"

namespace q7 {
namespace {

// Returns null when no entry's key matches; the comparison here is exact and case-sensitive,
// although keys are unique ignoring case.
const TLangCatalogEntry* FindEntry(std::string_view key) {
  for (const TLangCatalogEntry& entry : LanguageCatalog().Entries)
    if (entry.Key == key) return &entry;
  return nullptr;
}

TEST(LanguageCatalogTest, HoldsEveryTextGroupAndClientText) {
  const TLangCatalog& catalog = LanguageCatalog();
  EXPECT_EQ(catalog.Texts, 1037);
  EXPECT_EQ(catalog.Groups, 53);
  EXPECT_EQ(catalog.ClientTexts, 530);
  // Entries holds headings and texts in one list, so its size is the two totals added: 1037 + 53 =
  // 1090.
  EXPECT_EQ(catalog.Entries.size(), 1037u + 53u);

  // Recount from the entries themselves, and every key once ignoring case.
  std::set<std::string> keys;
  // Client texts are counted again from the entries themselves, so that a stale ClientTexts total
  // cannot pass unnoticed.
  int client = 0;
  for (const TLangCatalogEntry& entry : catalog.Entries) {
    // An empty key marks a group heading: it is not a key, but it must carry both a name and a
    // description.
    if (entry.Key.empty()) {
      EXPECT_FALSE(entry.Caption.empty());
      EXPECT_FALSE(entry.Help.empty()) << entry.Caption;
      continue;
    }
    // Lowering the case before inserting makes a key that differs from an earlier one only in case
    // fail the insert.
    EXPECT_TRUE(keys.insert(LowerCase(entry.Key)).second) << entry.Key;
    EXPECT_FALSE(entry.Caption.empty()) << entry.Key;
    if (entry.Client) ++client;
  }
  // Headings were skipped, so the set holds exactly the text keys.
  EXPECT_EQ(keys.size(), 1037u);
  EXPECT_EQ(client, 530);
}

TEST(LanguageCatalogTest, GroupsComeInDisplayOrderWithTheirTexts) {
  const auto& entries = LanguageCatalog().Entries;
  ASSERT_FALSE(entries.empty());
  // The list opens with a heading, so the first text sits at index 1.
  EXPECT_EQ(entries.front().Caption, "Language Dialog");
  EXPECT_EQ(entries.front().Help, "Language names as they will appear in the player client.");
  EXPECT_EQ(entries[1].Key, "LanguageTitle");
  // Group sizes at both ends and in the middle.
  std::map<std::string, std::pair<int, int>> counts;  // texts, client texts
  // Holds the caption of the latest heading, and each text is counted under it; this relies on
  // every text coming after its own heading.
  std::string group;
  for (const TLangCatalogEntry& entry : entries) {
    if (entry.Key.empty()) {
      group = entry.Caption;
      continue;
    }
    ++counts[group].first;
    if (entry.Client) ++counts[group].second;
  }
  // A repeated group caption would merge two groups in the map, so 53 distinct names also shows
  // that the captions differ.
  EXPECT_EQ(counts.size(), 53u);
  EXPECT_EQ(counts["Dealer Chat"], std::make_pair(93, 0));
  EXPECT_EQ(counts["Game Info Properties"], std::make_pair(153, 8));
  EXPECT_EQ(counts["Account Dialog"], std::make_pair(55, 26));
  EXPECT_EQ(counts["Validation Code Dialog"], std::make_pair(14, 2));
  EXPECT_EQ(entries.back().Key, "ValCodeSent2");
}

TEST(LanguageCatalogTest, DefaultTextsAreKeptByteForByte) {
  struct TCase {
    const char* Key;
    const char* Text;
    bool Client;
  };
  // The cases hold leading and doubled blanks, <br> tags, embedded quotes, a literal % right after
  // a placeholder and an empty client text, all of which any trimming or unescaping would change.
  const TCase cases[] = {
      {"GameRakePlayers", "  %1% players:", false},
      {"DealerNewBlindsAnte", "New Blinds: %1%  Ante: %2%", false},
      {"BalanceResetsRequests",
       "Chip requests can only be made once every:<br><br>Days: %1%<br>Hours: %2%<br>Minutes: %3%",
       false},
      {"AccountNoVal",
       "Account not yet validated. Enter your validation code on the Login dialog. If you did not "
       "receive your code via email you can request it again with the \"Resend Validation Code\" "
       "button.",
       false},
      {"GameRakePercent", "%1%% (%2% cap)", false},
      {"AccountCustom3", "", true},
      {"BuyInMessage",
       "Select a buy-in amount and then click OK within %1% seconds to accept a seat at %2%", true},
      {"LobbyCaptionRunning", "%1%  (Running %2%)", true},
      {"AccountNameLengths", "Player name must from %1% to %2% characters in length", false},
      {"SitePWWelcome", "Welcome to %1%", false},
  };
  for (const TCase& c : cases) {
    const TLangCatalogEntry* entry = FindEntry(c.Key);
    ASSERT_NE(entry, nullptr) << c.Key;
    EXPECT_EQ(entry->Text, c.Text) << c.Key;
    EXPECT_EQ(entry->Client, c.Client) << c.Key;
  }
  // Client texts the implementer words are never empty.
  for (const TLangCatalogEntry& entry : LanguageCatalog().Entries)
    if (entry.Client && !entry.Key.starts_with("AccountCustom")) {
      // AccountCustom keys are exempt: AccountCustom3 above is a client text whose default is
      // empty.
      EXPECT_FALSE(entry.Text.empty()) << entry.Key;
    }
}

TEST(LanguageCatalogTest, HelpLettersAndCaptionsResolve) {
  // Help comes from the help letter of each text, resolved to the text of its Help row; a text
  // without a letter gets an empty Help, as AccountBanned shows.
  EXPECT_EQ(FindEntry("AccountCustom1")->Help,
            "The default value is specified on System tab -> Account Settings.");
  EXPECT_EQ(FindEntry("SitePWWelcome")->Help,
            "The %1% variable will be replaced with the site name at runtime.");
  EXPECT_EQ(FindEntry("BalanceResetsRequests")->Help,
            "The <br> tags are used to force line breaks in the message and the %n% variables "
            "will be replaced with values at runtime.");
  EXPECT_EQ(FindEntry("AccountBanned")->Help, "");
  EXPECT_EQ(FindEntry("AccountPlayer")->Caption, "Player label");
  EXPECT_EQ(FindEntry("AccountNameLengths")->Caption, "Name length message");
}

// Keys that lower layers ask for through key tables.
TEST(LanguageCatalogTest, HoldsEveryKeyTheCodeAsksFor) {
  std::vector<std::string> asked;
  // One caption key for each game index, from 0 to kGameCount - 1.
  for (int game = 0; game < kGameCount; ++game) asked.push_back(GameCaptionKey(game));
  // Action numbers start at 1, and collection stops at the first action with an empty key.
  for (int action = 1; !ActionCaptionKey(action).empty(); ++action)
    asked.emplace_back(ActionCaptionKey(action));
  for (const THandTextKey& key : HandTextKeys()) {
    asked.emplace_back(key.Key);
    // The cards layer keeps its own copy of the defaults for the time before
    // start-up: it must say the same.
    const TLangCatalogEntry* entry = FindEntry(key.Key);
    ASSERT_NE(entry, nullptr) << key.Key;
    EXPECT_EQ(entry->Text, key.Default) << key.Key;
  }
  for (const char* key : {"AccountNameLengths", "AccountNameChar", "AccountNameReserved",
                          "AccountPWLength", "AccountEmailLength", "AccountEmailBad",
                          "ReservedAdmin", "ReservedDealer", "ReservedSystem", "GameYes", "GameNo"})
    asked.emplace_back(key);
  // A floor on the number of keys collected, so that empty key tables cannot make the check below
  // pass with nothing to check.
  EXPECT_GE(asked.size(), 44u + 18u);
  for (const std::string& key : asked) EXPECT_NE(FindEntry(key), nullptr) << key;
}

// The keys written as literals in calls of the language look-ups in `source`:
// LangText("Key", ...), LangTexts("Key"), LangFormat(...), LangFormats(...).
std::vector<std::string> LiteralKeys(const std::string& source) {
  // Each key is kept with its match position, so that sorting puts the keys of both searched names
  // back into source order.
  std::vector<std::pair<size_t, std::string>> found;  // position, key
  // Searching for LangText also finds LangTexts, and LangFormat also finds LangFormats; the plural
  // s is stepped over below.
  for (const std::string name : {"LangText", "LangFormat"}) {
    for (size_t at = source.find(name); at != std::string::npos; at = source.find(name, at + 1)) {
      // A letter, digit or underscore in front means a longer name such as MyLangText, which is
      // skipped; a match at the very start counts as having a blank before it.
      const char before = at > 0 ? source[at - 1] : ' ';
      if (std::isalnum(static_cast<unsigned char>(before)) || before == '_') continue;
      size_t pos = at + name.size();
      if (source.compare(pos, 1, "s") == 0) ++pos;
      while (pos < source.size() && source[pos] == ' ') ++pos;
      // Only a literal first argument counts: after optional spaces the call must open with a
      // quote, so a call such as LangFormat(key, 0) yields nothing.
      if (source.compare(pos, 2, "(\"") != 0) continue;
      pos += 2;
      // The key runs to the next quote; with no closing quote nothing is recorded.
      const size_t close = source.find('"', pos);
      if (close != std::string::npos) found.emplace_back(at, source.substr(pos, close - pos));
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::string> keys;
  for (auto& [at, key] : found) keys.push_back(std::move(key));
  return keys;
}

// Every literal key handed to the language look-ups anywhere in the sources.
TEST(LanguageCatalogTest, HoldsEveryLiteralKeyInTheSources) {
  // Traced: DealerPot matches directly and HHSeat matches despite the plural s and a space before
  // the bracket; MyLangText is passed over because of the y in front, and LangFormat(key is passed
  // over because its argument is not a literal.
  EXPECT_EQ(LiteralKeys("x = LangText(\"DealerPot\", 1); LangFormats (\"HHSeat\", {});"
                        " MyLangText(\"No\"); LangFormat(key, 0);"),
            (std::vector<std::string>{"DealerPot", "HHSeat"}));
  int found = 0;
  for (const auto& item :
       std::filesystem::recursive_directory_iterator(std::string(Q7_SOURCE_DIR) + "/src")) {
    const auto extension = item.path().extension();
    // Only C++ sources and headers are read; other files are skipped.
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream in(item.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& key : LiteralKeys(text.str())) {
      ++found;
      EXPECT_NE(FindEntry(key), nullptr) << key << " in " << item.path().string();
    }
  }
  // Writes the number of literal keys checked into the test report.
  RecordProperty("LiteralKeys", found);
}

TEST(LanguageCatalogTest, RejectsMalformedFiles) {
  const std::string header = "Kind\tKey\tClient\tHelp\tText\tCaption\n";
  // A group row leaves Key, Client and Help empty and carries its description in Text and its name
  // in Caption.
  const std::string group = "Group\t\t\t\tSome texts\tSome Group\n";
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Error;
  };
  const TCase cases[] = {
      {"no header", group, "Language catalogue line 1: header is not"},
      {"unknown kind", header + group + "Txt\tA\tNo\t\tx\tc\n",
       "Language catalogue line 3: unknown kind \"Txt\""},
      {"key twice, other case", header + group + "Text\tAbc\tNo\t\tx\tc\nText\tABC\tNo\t\ty\tc\n",
       "Language catalogue line 4: key ABC given twice"},
      {"unknown help letter", header + group + "Text\tAbc\tNo\tz\tx\tc\n",
       "Language catalogue line 3: unknown help letter z of Abc"},
      {"text before a group", header + "Text\tAbc\tNo\t\tx\tc\n",
       "Language catalogue line 2: text Abc before the first group"},
      {"too many fields", header + group + "Text\tAbc\tNo\t\tx\tc\textra\n",
       "Language catalogue line 3: more than 6 fields"},
      {"bad key", header + group + "Text\tA b\tNo\t\tx\tc\n",
       "Language catalogue line 3: key \"A b\" is not letters and digits"},
      {"bad flag", header + group + "Text\tAbc\tyes\t\tx\tc\n",
       "Language catalogue line 3: client flag of Abc is not Yes or No"},
      {"no texts", header + group, "Language catalogue holds no texts"},
  };
  for (const TCase& c : cases) {
    TLangCatalog catalog;
    const TErrorText error = ParseLanguageCatalog(c.Text, catalog);
    EXPECT_TRUE(error.starts_with(c.Error)) << c.Name << ": " << error;
    // A refused file leaves the output catalogue empty, not partly filled.
    EXPECT_TRUE(catalog.Entries.empty()) << c.Name;
  }
}

TEST(LanguageCatalogTest, KeepsBlanksAndToleratesLineEndsAndShortRows) {
  // Mixes CRLF and bare LF endings, adds a blank line, and gives a Help row that omits its last
  // field; all of these must parse.
  const std::string text =
      "Kind\tKey\tClient\tHelp\tText\tCaption\r\n"
      "Help\tq\t\t\tSome help\r\n"  // trailing empty field left out
      "\n"
      "Group\t\t\t\tDescription\tName\r\n"
      "Text\tPadded\tYes\tq\t  two blanks, one after \tCaption\r\n"
      "Text\tEmpty\tNo\t\t\tEmpty one\n";
  TLangCatalog catalog;
  ASSERT_EQ(ParseLanguageCatalog(text, catalog), "");
  // Help rows and blank lines add no entries, which leaves one heading and two texts.
  ASSERT_EQ(catalog.Entries.size(), 3u);
  EXPECT_EQ(catalog.Entries[0].Caption, "Name");
  EXPECT_EQ(catalog.Entries[0].Help, "Description");
  // Blanks at both ends of a text are kept as they are.
  EXPECT_EQ(catalog.Entries[1].Text, "  two blanks, one after ");
  // The help letter q resolves to the text of the Help row that defines it.
  EXPECT_EQ(catalog.Entries[1].Help, "Some help");
  EXPECT_TRUE(catalog.Entries[1].Client);
  EXPECT_EQ(catalog.Entries[2].Text, "");
  EXPECT_EQ(catalog.Groups, 1);
  EXPECT_EQ(catalog.Texts, 2);
  EXPECT_EQ(catalog.ClientTexts, 1);
}

}  // namespace
}  // namespace q7
