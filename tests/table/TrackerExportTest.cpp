// Reading a hand's history back and exporting it for hand trackers: the
// line matcher, texts a site changed, what an export must not show, a board
// run twice, and the errors of a history that cannot be read.
#include "table/TrackerExport.h"

#include <gtest/gtest.h>

#include "language/LanguageStrings.h"
#include "support/TempDir.h"
#include "table/HistoryReader.h"

namespace q7 {
namespace {

// Golden hands are read from the source tree, so the tests find them wherever the build runs.
std::string Golden(const std::string& name) {
  return test::ReadFile(std::filesystem::path(Q7_SOURCE_DIR) / "tests" / "table" / "golden" / name);
}

// Lines joined by CR LF, as the hand cache keeps them.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  // Every line, the last one included, ends in CR LF.
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

// A %n% placeholder captures text, and the result is indexed by the placeholder's number, so "%2%
// gives %1%" yields {"bob", "10"}. Literal text must match to the end of the line, which is why a
// pattern ending in "(All-in)" fails where the line lacks it, while a trailing placeholder takes
// it in. Captures may be empty, a % that forms no placeholder is literal, and a pattern with no
// placeholders matches with an empty vector.
TEST(TrackerExportTest, PatternMatchTable) {
  struct TCase {
    const char* Pattern;
    const char* Line;
    std::optional<std::vector<std::string>> Expected;
  };
  const TCase cases[] = {
      {"%1% raises to %2%", "ann raises to 6", std::vector<std::string>{"ann", "6"}},
      {"%1% raises to %2% (All-in)", "ann raises to 6", std::nullopt},
      {"%1% calls %2%", "ann calls 5 (All-in)", std::vector<std::string>{"ann", "5 (All-in)"}},
      {"Seat %1%: %2% (%3%)", "Seat 4: dan (50) - sitting out", std::nullopt},
      {"Seat %1%: %2% (%3%) - sitting out", "Seat 4: dan (50) - sitting out",
       std::vector<std::string>{"4", "dan", "50"}},
      {"** River ** [%1%]", "** River ** []", std::vector<std::string>{""}},
      {"** Summary **", "** Summary **", std::vector<std::string>{}},
      {"%2% gives %1%", "10 gives bob", std::vector<std::string>{"bob", "10"}},
      {"100% sure: %1%", "100% sure: yes", std::vector<std::string>{"yes"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    EXPECT_EQ(MatchPattern(c.Pattern, c.Line), c.Expected);
  }
}

// The hero sees his own down cards; a folded player's cards, which the
// history keeps, never leave the house.
TEST(TrackerExportTest, OnlyTheHeroAndShownCardsAreExported) {
  const std::string history = Golden("stud.txt").substr(3);  // without the byte-order mark
  // Checks that the golden hand keeps bob's folded cards, so their absence below shows the export
  // dropped them.
  ASSERT_NE(history.find("[2c 7d 2h] Folded on 3rd Street"), std::string::npos);
  TTrackerOptions options;
  options.Hero = "ann";
  // With ann as hero, her down cards are dealt to her by name and no card of bob's appears
  // anywhere.
  const TTrackerHand hero = ExportTrackerHand(history, LangText, options);
  ASSERT_EQ(hero.Error, "");
  EXPECT_NE(hero.Text.find("Dealt to ann [Ah Ad Kc]"), std::string::npos);
  EXPECT_EQ(hero.Text.find("2c"), std::string::npos);
  EXPECT_EQ(hero.Text.find("7d"), std::string::npos);

  // bob as hero gets his own folded cards but not ann's down cards.
  options.Hero = "bob";
  const TTrackerHand folded = ExportTrackerHand(history, LangText, options);
  EXPECT_NE(folded.Text.find("Dealt to bob [2c 7d 2h]"), std::string::npos);
  EXPECT_EQ(folded.Text.find("Dealt to ann [Ah"), std::string::npos);

  // Without a hero, no down cards are dealt by name; ann's cards appear only in the showdown line,
  // since she showed them.
  options.Hero.clear();
  const TTrackerHand observer = ExportTrackerHand(history, LangText, options);
  EXPECT_EQ(observer.Text.find("Dealt to ann [Ah"), std::string::npos);
  EXPECT_NE(observer.Text.find("ann: shows [Ah Ad Kc 5c 5d 6h 8c]"), std::string::npos);
}

// A site that rewrote its history texts still exports its hands.
TEST(TrackerExportTest, ReadsTheTextsTheHistoryWasWrittenWith) {
  const std::string history = Golden("holdem.txt").substr(3);
  // The reader takes a text key and a language; this one overrides the fold and raise texts and
  // leaves every other key to the defaults.
  const auto french = [](std::string_view key, int language) -> std::string {
    if (key == "HHFolds") return "%1% passe";
    if (key == "HHRaises") return "%1% relance à %2%";
    return LangText(key, language);
  };
  std::string rewritten = history;
  // The second pair leaves the all-in raise in its default text, which still reads under the
  // overridden texts.
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"ann raises to 6", "ann relance à 6"},
                                {"cat raises to 30 (All-in)", "cat raises to 30 (All-in)"}})
    rewritten.replace(rewritten.find(from), from.size(), to);
  const TTrackerHand exported = ExportTrackerHand(rewritten, french, {});
  ASSERT_EQ(exported.Error, "");
  EXPECT_NE(exported.Text.find("ann: raises 4 to 6\r\n"), std::string::npos);
  // The default texts no longer read the rewritten line.
  const TTrackerHand plain = ExportTrackerHand(rewritten, LangText, {});
  // The error quotes the line that could not be read.
  EXPECT_EQ(plain.Error, "The hand cannot be exported: cannot read the line \"ann relance à 6\"");
}

// A site's game line without the buy-in range and the stakes still reads.
TEST(TrackerExportTest, ATextThatLeavesValuesOut) {
  std::string history = Golden("holdem.txt").substr(3);
  const std::string game = "Game: NL Hold'em (40 - 200) - Blinds 1/2";
  // The line drops the buy-in range and stakes, and HHGame becomes "Game: %1%" to match it; the
  // missing stakes then appear as (0/0) in the export's header.
  history.replace(history.find(game), game.size(), "Game: NL Hold'em");
  const auto shortGame = [](std::string_view key, int language) -> std::string {
    return key == "HHGame" ? "Game: %1%" : LangText(key, language);
  };
  const TTrackerHand exported = ExportTrackerHand(history, shortGame, {});
  ASSERT_EQ(exported.Error, "");
  EXPECT_TRUE(exported.Text.starts_with("PokerStars Hand #1001: Hold'em No Limit (0/0) - ")) << exported.Text;
}

// Each error starts with "The hand cannot be exported: " and then names what failed: no hand in an
// empty text, a game name the reader does not know, or a summary line that matches no summary
// text.
TEST(TrackerExportTest, ErrorsNameWhatCannotBeRead) {
  EXPECT_EQ(ExportTrackerHand("", LangText, {}).Error,
            "The hand cannot be exported: no hand in the text");
  const std::string unknownGame = Lines({"Hand #5-1 - 2026-12-13 12:00:00",
                                         "Game: Pinochle (1 - 2) - Blinds 1/2", "** Summary **"});
  EXPECT_EQ(ExportTrackerHand(unknownGame, LangText, {}).Error,
            "The hand cannot be exported: unknown game \"Pinochle\"");
  const std::string badSummary =
      Lines({"Hand #5-1 - 2026-12-13 12:00:00", "Game: NL Hold'em (1 - 2) - Blinds 1/2",
             "** Summary **", "Seat 1: ann"});
  EXPECT_EQ(ExportTrackerHand(badSummary, LangText, {}).Error,
            "The hand cannot be exported: cannot read the summary line \"Seat 1: ann\"");
}

// Two players all in on the flop ran it twice: the turn and river of each
// board, a showdown for each, a split second board.
TEST(TrackerExportTest, ABoardRunTwice) {
  const std::string history = Lines({
      "Hand #77-3 - 2026-12-13 12:00:00",
      "Game: NL Hold'em (40 - 200) - Blinds 1/2",
      "Site: Test Site",
      "Table: Beta",
      "Seat 1: ann (50)",
      "Seat 2: bob (50)",
      "ann has the dealer button",
      "ann posts small blind 1",
      "bob posts big blind 2",
      "** Hole Cards ** [2 players]",
      "ann raises to 50 (All-in)",
      "bob calls 48 (All-in)",
      "** Flop ** [3h 8c 9s]",
      "** Turn ** [3h 8c 9s Jd]",
      "** River ** [3h 8c 9s Jd 4c]",
      "** Run It Twice **",
      "** Turn ** [3h 8c 9s 2d]",
      "** River ** [3h 8c 9s 2d 2h]",
      "** Pot Show Down ** [3h 8c 9s Jd 4c]",
      "ann wins Pot (50) with a Pair of Queens +J98",
      "Rake (0) Pot (50) Players (ann: 25, bob: 25)",
      "** Pot Show Down ** [3h 8c 9s 2d 2h]",
      "bob splits Pot (25) with Two Pair, Queens and Twos +9",
      "ann splits Pot (25) with Two Pair, Queens and Twos +9",
      "Rake (0) Pot (50) Players (ann: 25, bob: 25)",
      "** Summary **",
      "Board: [3h 8c 9s Jd 4c][3h 8c 9s 2d 2h], Rabbit: [], Players: 2, Pots: 1, Total: 100, "
      "Rake: 0, End: Showdown",
      "Seat 1: ann (+25) [Qh Qd] Showdown with a Pair of Queens +J98 | Two Pair, Queens and Twos +9",
      "Seat 2: bob (-25) [Qs Qc] Showdown with a Pair of Queens +J98 | Two Pair, Queens and Twos +9",
  });
  const TTrackerHand exported = ExportTrackerHand(history, LangText, {});
  ASSERT_EQ(exported.Error, "");
  // Each board's turn and river go out as FIRST or SECOND TURN and RIVER, with the earlier cards
  // in one bracket and the new card in another. ann's 50 from the first board plus her 25 from the
  // split second board make the (75) in her summary line, and her raise reads 48 to 50 because 50
  // less bob's big blind of 2 is 48. As dealer heads-up she is both button and small blind.
  for (const char* line :
       {"*** FLOP *** [3h 8c 9s]\r\n", "*** FIRST TURN *** [3h 8c 9s] [Jd]\r\n",
        "*** FIRST RIVER *** [3h 8c 9s Jd] [4c]\r\n", "*** SECOND TURN *** [3h 8c 9s] [2d]\r\n",
        "*** SECOND RIVER *** [3h 8c 9s 2d] [2h]\r\n", "*** FIRST SHOW DOWN ***\r\n",
        "*** SECOND SHOW DOWN ***\r\n", "ann collected 50 from pot\r\n",
        "bob collected 25 from pot\r\n", "Hand was run twice\r\n",
        "FIRST Board [3h 8c 9s Jd 4c]\r\n", "SECOND Board [3h 8c 9s 2d 2h]\r\n",
        "Seat 1: ann (button) (small blind) showed [Qh Qd] and won (75) with",
        "Seat 2: bob (big blind) showed [Qs Qc] and won (25) with",
        "ann: raises 48 to 50 and is all-in\r\n", "Table 'Beta' 2-max Seat #1 is the button\r\n"})
    EXPECT_NE(exported.Text.find(line), std::string::npos) << line;
  // With two boards there is no plain SHOW DOWN line, only the FIRST and SECOND ones.
  EXPECT_EQ(exported.Text.find("*** SHOW DOWN ***"), std::string::npos);
}

}  // namespace
}  // namespace q7
