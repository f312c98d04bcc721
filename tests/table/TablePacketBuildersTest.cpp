/*
 * Checks that the table packet builders turn table events into JSON packets and deliver each one
 * to the right sessions: every viewer with the table open, the first session of one named player,
 * or the sessions that selected a game. The fake directory answers for the ring table "Alpha" and
 * the tournament "Cup", and records history lines so tests can see what the builders write there.
 * Each test adds viewers with a name, a language index and open tables, calls the builders, then
 * compares what each connection took.
 */
#include "table/TablePacketBuilders.h"

#include <gtest/gtest.h>

#include "core/Hashes.h"
#include "core/Json.h"
#include "player/ViewerFixture.h"

namespace q7::test {
namespace {

// Games as the builders' directory knows them: one ring table "Alpha" and a
// tournament "Cup" with two tables.
class TFakeDirectory : public TTableDirectory {
 public:
  bool GameExists(const TTableAddress& t) override { return t.Table == "Alpha"; }
  // Supplies what opening a table sends after the OpenTable packet. The language index is appended
  // to Left, so ann at language 2 gets "NL Hold'em 2". Message is empty for a named player, and
  // Straddled is set only for "ann".
  bool OpenTableState(const TTableAddress& t, std::string_view player, int language,
                      TOpenTableState& state) override {
    if (t.Table != "Alpha") return false;
    state.Values.Game = "holdem";
    state.Values.Limit = "no";
    state.Values.Straddle = true;
    // Lines and Info use CR LF Key="Value" lines; the expected packets show them turned into JSON,
    // with the table's name and type after Command and a Target field added to the info.
    state.Lines = "Seats=6\r\nDealer=2\r\n";
    state.Info = "Command=\"TableInfo\"\r\nTable=\"Alpha\"\r\nType=\"R\"\r\nCount=0";
    state.Left = "NL Hold'em " + std::to_string(language);
    state.Right = "5/10";
    state.Message = player.empty() ? "Click an empty seat" : "";
    state.Hand = "1234";
    state.Straddled = player == "ann";
    return true;
  }
  int TournamentTableCount(std::string_view tournament) override {
    return tournament == "Cup" ? 2 : 0;
  }
  // The language index goes into Desc, so each recipient's TableInfo shows the language it was
  // built in: "L0" for language 0, "L5" for language 5.
  std::string TournamentInfo(std::string_view, int language) override {
    return "Command=\"TableInfo\"\r\nTable=\"Cup\"\r\nType=\"T\"\r\nDesc=\"L" +
           std::to_string(language) + "\"";
  }
  std::string PlayerPacket(std::string_view game, std::string_view type) override {
    return game == "Alpha" && type == "R" ? "Command=\"PlayerInfo\"\r\nCount=0" : "";
  }
  void AddHistoryLine(const TTableAddress& t, std::string_view line) override {
    History.push_back(t.Table + ": " + std::string(line));
  }
  void AddTournamentHistoryLine(std::string_view tournament, std::string_view line) override {
    History.push_back(std::string(tournament) + ": " + std::string(line));
  }
  std::vector<std::string> History;
};

class TablePacketBuildersTest : public TViewerFixture {
 protected:
  // The builders are built after the viewer fixture's setup because they take its context and
  // sessions, and the directory is set before any test sends.
  void SetUp() override {
    TViewerFixture::SetUp();
    FBuilders = std::make_unique<TTablePacketBuilders>(FContext, *FSessions);
    FBuilders->SetDirectory(&FGames);
  }
  void TearDown() override {
    FBuilders.reset();
    TViewerFixture::TearDown();
  }
  // Fills all six language slots with one text; tests then overwrite a single slot to see that a
  // recipient gets the slot of his own language index.
  static TLangTexts Same(const std::string& text) { return {text, text, text, text, text, text}; }

  const TTableAddress FAlpha = TTableAddress::Ring("Alpha");
  TFakeDirectory FGames;
  std::unique_ptr<TTablePacketBuilders> FBuilders;
};

using TStrings = std::vector<std::string>;

// A packet goes to every viewer whose open tables include "RAlpha", a type letter followed by the
// table name, whatever his name or language.
TEST_F(TablePacketBuildersTest, FixedPacketsToEveryViewerOfTheTable) {
  auto& ann = AddViewer("ann", 0, {"RAlpha"});
  auto& bob = AddViewer("", 2, {"RAlpha", "RBeta"});
  auto& cat = AddViewer("cat", 0, {"RBeta", "TAlpha"});
  FBuilders->SendDeal(FAlpha, std::array{1, 3, 10});
  // Amounts print in units: FromUnits(150) gives 150 and FromRaw(12500) gives 1.25, so a raw value
  // is ten-thousandths of a unit, printed with no decimals when whole and with two otherwise.
  const TSeatAmount winners[] = {{3, Amount::FromUnits(150)}, {10, Amount::FromRaw(12500)}};
  FBuilders->SendPotAward(FAlpha, 2, 1, winners);
  FBuilders->SendCards(FAlpha, {1, 2, 0, 0, 0, 0, 0}, 3);
  FBuilders->SendFlop(FAlpha, 0, false, 12, 25, 38);
  FBuilders->SendStreet(FAlpha, 3, {0, 5, 0, 0, 0, 0, 0, 0});
  FBuilders->SendTimeLeft(FAlpha, 4, 0, true);
  FBuilders->SendRunItTwice(FAlpha, std::array{true, false});
  // The body is Key=Value lines: Seats=2 becomes a number, the Player array passes with its
  // escaped quote kept, and the true flag adds "Closed":"Yes".
  FBuilders->SendTable(FAlpha, "Seats=2\r\nPlayer=[\"a\\\"b\",\"\"]", true);
  const TStrings expected = {
      R"J({"Command":"Deal","Table":"Alpha","Type":"R","Seats":"130"})J",
      R"J({"Command":"PotAward","Table":"Alpha","Type":"R","Pot":2,"Board":1,"Seat3":150,"Seat10":1.25})J",
      R"J({"Command":"Cards","Table":"Alpha","Type":"R","Card1":1,"Card2":2,"Card3":0,"Card4":0,"Card5":0,"Card6":0,"Card7":0,"Seat":3})J",
      R"J({"Command":"Flop","Table":"Alpha","Type":"R","Stage":0,"Courchevel":"No","Board1":12,"Board2":25,"Board3":38})J",
      R"J({"Command":"Street","Table":"Alpha","Type":"R","Street":3,"Cards":[0,5,0,0,0,0,0,0]})J",
      R"J({"Command":"TimeLeft","Table":"Alpha","Type":"R","Seat":4,"Time":0,"Beep":"Yes"})J",
      R"J({"Command":"RunItTwice","Table":"Alpha","Type":"R","Seats":["Yes","No"]})J",
      R"J({"Command":"Table","Table":"Alpha","Type":"R","Seats":2,"Player":["a\"b",""],"Closed":"Yes"})J",
  };
  EXPECT_EQ(ann.Conn->Take(), expected);
  EXPECT_EQ(bob.Conn->Take(), expected);
  EXPECT_TRUE(cat.Conn->Take().empty());  // "TAlpha" is not the ring table
}

TEST_F(TablePacketBuildersTest, NobodyWatchingSendsNothing) {
  auto& ann = AddViewer("ann", 0, {"RBeta"});
  FBuilders->SendTotal(FAlpha, Amount::FromUnits(5));
  FBuilders->SendChat(FAlpha, "Red", "", false, Same("ann"), Same("hi"));
  EXPECT_TRUE(ann.Conn->Take().empty());
}

TEST_F(TablePacketBuildersTest, EachRecipientGetsHisLanguage) {
  // Only language 3 gets these translations; ann at language 0 keeps "Call" and "All-in".
  SetText("PlayerActionCall", 3, "Appel");
  SetText("PlayerActionAllIn", 3, "Tapis");
  auto& en = AddViewer("ann", 0, {"RAlpha"});
  auto& fr = AddViewer("bob", 3, {"RAlpha"});
  // The two action codes are shown through the PlayerActionCall and PlayerActionAllIn texts of
  // each recipient's language.
  FBuilders->SendActionChips(FAlpha, "Bet", 2000, Amount::FromUnits(980), 4, 8, 2);
  TLangTexts left = Same("NL Hold'em");
  left[3] = "NL Hold'em (fr)";
  FBuilders->SendTableBanners(FAlpha, left, Same(""), Same("5/10"));
  // History text is split at CR LF into a JSON array. Language 3's slot is empty, so that viewer
  // gets [""] rather than another language's text.
  TLangTexts history = Same("Hand #1\r\nann calls 10");
  history[3] = "";
  FBuilders->SendHistory(FAlpha, "77", history);
  EXPECT_EQ(
      en.Conn->Take(),
      (TStrings{
          R"J({"Command":"ActionChips","Table":"Alpha","Type":"R","Sound":"Bet","Time":2000,"Chips":980,"Seat":4,"Action1":"Call","Action2":"All-in"})J",
          R"J({"Command":"TableBanners","Table":"Alpha","Type":"R","Left":"NL Hold'em","Middle":"","Right":"5\/10"})J",
          R"J({"Command":"History","Table":"Alpha","Type":"R","Hand":"77","Text":["Hand #1","ann calls 10"]})J",
      }));
  EXPECT_EQ(
      fr.Conn->Take(),
      (TStrings{
          R"J({"Command":"ActionChips","Table":"Alpha","Type":"R","Sound":"Bet","Time":2000,"Chips":980,"Seat":4,"Action1":"Appel","Action2":"Tapis"})J",
          R"J({"Command":"TableBanners","Table":"Alpha","Type":"R","Left":"NL Hold'em (fr)","Middle":"","Right":"5\/10"})J",
          R"J({"Command":"History","Table":"Alpha","Type":"R","Hand":"77","Text":[""]})J",
      }));
}

TEST_F(TablePacketBuildersTest, ChatEscapesWhatPlayersTypeAndGoesIntoTheHistory) {
  auto& ann = AddViewer("ann", 0, {"RAlpha"});
  TLangTexts dealer = Same("Dealer");
  dealer[1] = "Croupier";
  AddViewer("luc", 1, {"RAlpha"});
  // Name and text are escaped for JSON (quote, backslash, slash, newline) while "<b>" passes
  // unchanged; the history line keeps the text as typed, in quotes after the name.
  FBuilders->SendChat(FAlpha, "#FF0000", "Pro", true, Same("Bob\"<b>"), Same("a/b \\ \"q\"\nnext"));
  FBuilders->SendChat(FAlpha, "Gray", "", false, dealer, Same("Bob wins 10"));
  EXPECT_EQ(
      ann.Conn->Take(),
      (TStrings{
          R"J({"Command":"Chat","Table":"Alpha","Type":"R","Color":"#FF0000","Title":"Pro","Chips":"Yes","Player":"Bob\"<b>","Text":"a\/b \\ \"q\"\nnext"})J",
          R"J({"Command":"Chat","Table":"Alpha","Type":"R","Color":"Gray","Title":"","Chips":"No","Player":"Dealer","Text":"Bob wins 10"})J",
      }));
  EXPECT_EQ(
      FViewers[1]->Conn->Take()[1],
      R"J({"Command":"Chat","Table":"Alpha","Type":"R","Color":"Gray","Title":"","Chips":"No","Player":"Croupier","Text":"Bob wins 10"})J");
  // The dealer's lines stay out of the hand history.
  EXPECT_EQ(FGames.History, TStrings{"Alpha: Bob\"<b>: \"a/b \\ \"q\"\nnext\""});
}

// A seated player gets nothing, a waiting one gets Position with %1% set to his place in Waiting,
// and anyone else gets Other. Names match regardless of case: "Ann" is seated as "ann", and "bob"
// is second as "BOB", hence "#2".
TEST_F(TablePacketBuildersTest, TableMessagePerRecipient) {
  auto& seated = AddViewer("Ann", 0, {"RAlpha"});
  auto& waiting = AddViewer("bob", 0, {"RAlpha"});
  auto& other = AddViewer("", 0, {"RAlpha"});
  auto& blank = AddViewer("dan", 4, {"RAlpha"});
  TTableMessageTexts texts;
  texts.Seated = {"ann"};
  texts.Waiting = {"zed", "BOB"};
  texts.Position = Same("Your waiting list position is #%1%");
  texts.Other = Same("Click an empty seat to join this table");
  texts.Other[4] = "";
  FBuilders->SendTableMessage(FAlpha, texts);
  EXPECT_TRUE(seated.Conn->Take().empty());
  EXPECT_EQ(
      waiting.Conn->Take(),
      TStrings{
          R"J({"Command":"TableMessage","Table":"Alpha","Type":"R","Text":"Your waiting list position is #2"})J"});
  EXPECT_EQ(
      other.Conn->Take(),
      TStrings{
          R"J({"Command":"TableMessage","Table":"Alpha","Type":"R","Text":"Click an empty seat to join this table"})J"});
  // dan's language 4 has an empty Other text, so no packet is sent rather than an empty one.
  EXPECT_TRUE(blank.Conn->Take().empty());
}

// "ANN" reaches the first session, "Ann", because names match regardless of case; the second
// session of the same player gets none of these.
TEST_F(TablePacketBuildersTest, OnePlayerPacketsReachTheFirstSessionOfThatPlayer) {
  auto& first = AddViewer("Ann", 0, {"RAlpha"});
  auto& second = AddViewer("ann", 0, {"RAlpha"});
  TButtonsOffer offer;
  offer.Buttons = {"Fold", "Call", "Raise", ""};
  offer.Preflop = true;
  offer.Call = Amount::FromUnits(10);
  offer.MinRaise = Amount::FromUnits(20);
  // FromRaw(9755000) prints as 975.50; Buttons fields left unset go out as 0.
  offer.MaxRaise = Amount::FromRaw(9755000);
  offer.TimeBank = 30;
  FBuilders->SendButtons("ANN", FAlpha, offer);
  FBuilders->SendNextMove("ann", FAlpha, Amount::FromUnits(-1));
  FBuilders->SendMessage("ann", "Seat \"3\" is yours", FAlpha);
  FBuilders->SendMessageAddon("ann", "Add-on", "Take it", TTableAddress::Tourney("Cup - Table 1"));
  // Each TablesSitting or TablesWaiting packet carries the whole list after the change, so adding
  // "Cup" and then removing it sends ["TCup"] and then [].
  FBuilders->SendTablesSitting("ann", TTableAddress::Ring("Alpha"), TListChange::lcAdd);
  FBuilders->SendTablesWaiting("ann", TTableAddress::Tourney("Cup"), TListChange::lcAdd);
  FBuilders->SendTablesWaiting("ann", TTableAddress::Tourney("Cup"), TListChange::lcRemove);
  // Beta is not among ann's open tables, and no TableMessage for it appears in what she receives.
  FBuilders->SendPlayerTableMessage("ann", TTableAddress::Ring("Beta"), "not open");
  FBuilders->SendInvite("ann", "Alpha", 30, Amount(), Amount(), Amount(), true,
                        false);  // no accounts
  FBuilders->SendClear("nobody", FAlpha);
  EXPECT_EQ(
      first.Conn->Take(),
      (TStrings{
          R"J({"Command":"Buttons","Table":"Alpha","Type":"R","Button1":"Fold","Button2":"Call","Button3":"Raise","Button4":"","Preflop":"Yes","BringIn":0,"Call":10,"MinRaise":20,"MaxRaise":975.50,"IncRaise":0,"Multiple":0,"BB":0,"Bet":0,"Pot":0,"TimeBank":30})J",
          R"J({"Command":"NextMove","Table":"Alpha","Type":"R","Call":-1})J",
          R"J({"Command":"Message","Title":"Message","Text":"Seat \"3\" is yours","Table":"Alpha","Type":"R"})J",
          R"J({"Command":"MessageAddon","Title":"Add-on","Text":"Take it","Table":"Cup - Table 1","Type":"T"})J",
          R"J({"Command":"TablesSitting","Tables":["RAlpha"]})J",
          R"J({"Command":"TablesWaiting","Tables":["TCup"]})J",
          R"J({"Command":"TablesWaiting","Tables":[]})J",
      }));
  EXPECT_TRUE(second.Conn->Take().empty());
}

TEST_F(TablePacketBuildersTest, HoleCardsAreMaskedWithTheSessionSeed) {
  auto& ann = AddViewer("ann", 0, {"RAlpha"});
  // Each salt is printed as 16 hex digits; HandHelper takes separate salts for the high and the
  // low rank.
  FBuilders->SendECards("ann", FAlpha, "1234", {14, 51, 0, 0, 0, 0}, false);
  FBuilders->SendHandHelper("ann", FAlpha, 1234567, 16777215, true);
  const auto out = ann.Conn->Take();
  ASSERT_EQ(out.size(), 2u);
  // Session creation drew salt 1 (the reconnection key); these are 2, 3, 4.
  EXPECT_EQ(
      out[0],
      R"J({"Command":"ECards","Table":"Alpha","Type":"R","Salt":"0000000000000002","Hand":"1234","Card1":"9B","Card2":"FE","Card3":"A0","Card4":"3C","Card5":"CD","Card6":"C8","Show":"No"})J");
  // The browser's side: XOR with the bytes of SHA-256(seed + salt) gives the cards back.
  const TPacket ecards = JSONObjectParse(out[0]);
  const std::string hash = SHA256Hex("seed-ann" + ecards.Value("Salt"));
  const std::array<int, 6> dealt = {14, 51, 0, 0, 0, 0};
  // Card i is masked with hex digits 2i and 2i+1 of the hash, so the six cards use its first
  // twelve digits; XOR with the same byte undoes the mask.
  for (int i = 0; i < 6; ++i) {
    const int masked = std::stoi(ecards.Value("Card" + std::to_string(i + 1)), nullptr, 16);
    EXPECT_EQ(masked ^ std::stoi(hash.substr(2 * i, 2), nullptr, 16), dealt[i]) << i;
  }
  EXPECT_EQ(
      out[1],
      R"J({"Command":"HandHelper","Table":"Alpha","Type":"R","HSalt":"0000000000000003","LSalt":"0000000000000004","HRank":"24DFE7AD","LRank":"3E8DECD4","SixPlus":"Yes"})J");
  // Ranks come back the same way with the first 32-bit word; "no low" is sent as 0.
  const TPacket helper = JSONObjectParse(out[1]);
  auto unmask = [&](const char* rank, const char* salt) {
    // The key is the first 8 hex digits of the hash, the 32-bit word the rank was masked with.
    const uint32_t key = static_cast<uint32_t>(
        std::stoul(SHA256Hex("seed-ann" + helper.Value(salt)).substr(0, 8), nullptr, 16));
    return static_cast<uint32_t>(std::stoul(helper.Value(rank), nullptr, 16)) ^ key;
  };
  EXPECT_EQ(unmask("HRank", "HSalt"), 1234567u);
  EXPECT_EQ(unmask("LRank", "LSalt"), 0u);
}

// OpenTableForPlayer marks the table open in the session and sends seven packets in a fixed order:
// OpenTable from the caller's values ("omaha", where the directory says "holdem"), then Table,
// TableInfo, banners in language 2, message, header and Straddle from the directory. FromRaw(2500)
// prints as 0.25.
TEST_F(TablePacketBuildersTest, OpeningATableSendsItsWholeState) {
  auto& ann = AddViewer("ann", 2);
  TOpenTableValues values;
  values.Game = "omaha";
  values.Limit = "pot";
  values.Straddle = true;
  values.MinChip = Amount::FromRaw(2500);
  FBuilders->OpenTableForPlayer("ann", FAlpha, values);
  EXPECT_TRUE(ann.Session->IsTableOpen("Alpha", "R"));
  EXPECT_EQ(
      ann.Conn->Take(),
      (TStrings{
          R"J({"Command":"OpenTable","Table":"Alpha","Type":"R","Game":"omaha","Limit":"pot","Mix":"","Graphic":"","OnColor":"#FFFFFF","OffColor":")J" +
              FSettings->sValue(vtTableTextColorOff) +
              R"J(","Beep":"No","SnG":"No","Straddle":"Yes","Primary":"Yes","CanResign":"No","OnBreak":"No","RebuyFee":0,"MinChip":0.25})J",
          R"J({"Command":"Table","Table":"Alpha","Type":"R","Seats":6,"Dealer":2})J",
          R"J({"Command":"TableInfo","Table":"Alpha","Type":"R","Count":0,"Target":"Table"})J",
          R"J({"Command":"TableBanners","Table":"Alpha","Type":"R","Left":"NL Hold'em 2","Middle":"","Right":"5\/10"})J",
          R"J({"Command":"TableMessage","Table":"Alpha","Type":"R","Text":""})J",
          R"J({"Command":"TableHeader","Table":"Alpha","Type":"R","Hand":"1234"})J",
          R"J({"Command":"Straddle","Table":"Alpha","Type":"R","Check":"Yes"})J",
      }));
  // A table the directory does not know is not opened.
  auto& bob = AddViewer("", 0);
  // LoadTable returns false when the directory has no state for the table, and sends nothing then.
  EXPECT_FALSE(FBuilders->LoadTable(*bob.Session, TTableAddress::Ring("Gone")));
  EXPECT_TRUE(FBuilders->LoadTable(*bob.Session, FAlpha));
  const auto opened = bob.Conn->Take();  // the game's own values, straddle box unticked
  // Seven packets, as above; the last is Straddle, and the fake sets Straddled only for "ann".
  ASSERT_EQ(opened.size(), 7u);
  EXPECT_EQ(opened[6], R"J({"Command":"Straddle","Table":"Alpha","Type":"R","Check":"No"})J");
}

// Tournament packets go to every table of "Cup", each in the recipient's language. bob has both
// tables open and gets one packet per table, in table order rather than the order he opened them,
// with the chats before the info. Tournament chat has no Title or Chips fields.
TEST_F(TablePacketBuildersTest, TournamentWideChatAndInfoGoToEveryTable) {
  auto& one = AddViewer("ann", 0, {"TCup - Table 1"});
  auto& two = AddViewer("bob", 5, {"TCup - Table 2", "TCup - Table 1"});
  TLangTexts system = Same("System");
  system[5] = "Systeme";
  FBuilders->SendTournamentChat("Cup", "Blue", system, Same("Break in 5"), true);
  FBuilders->BroadcastTournamentInfo("Cup");
  EXPECT_EQ(
      one.Conn->Take(),
      (TStrings{
          R"J({"Command":"Chat","Table":"Cup - Table 1","Type":"T","Color":"Blue","Player":"System","Text":"Break in 5"})J",
          R"J({"Command":"TableInfo","Table":"Cup - Table 1","Type":"T","Desc":"L0"})J",
      }));
  EXPECT_EQ(
      two.Conn->Take(),
      (TStrings{
          R"J({"Command":"Chat","Table":"Cup - Table 1","Type":"T","Color":"Blue","Player":"Systeme","Text":"Break in 5"})J",
          R"J({"Command":"Chat","Table":"Cup - Table 2","Type":"T","Color":"Blue","Player":"Systeme","Text":"Break in 5"})J",
          R"J({"Command":"TableInfo","Table":"Cup - Table 1","Type":"T","Desc":"L5"})J",
          R"J({"Command":"TableInfo","Table":"Cup - Table 2","Type":"T","Desc":"L5"})J",
      }));
  // One history line for the tournament, not one per table, with the name "System" rather than
  // bob's "Systeme".
  EXPECT_EQ(FGames.History, TStrings{"Cup: System: \"Break in 5\""});
}

// Replay data is built in the recipient's language: luc's language 1 picks "NL Texas" and the row
// r.Action[1]. Per-seat arrays are padded to ten entries with 0 or "", Rabbit stays JSON booleans,
// and FromRaw(15000) prints as 1.50.
TEST_F(TablePacketBuildersTest, ReplayInTheRecipientsLanguage) {
  auto& fr = AddViewer("luc", 1, {"RAlpha"});
  TReplayRec r;
  r.Hand = "99";
  r.Game = Same("NL Hold'em");
  r.Game[1] = "NL Texas";
  r.Board = "Ah Kd 2c";
  r.Rabbit = {false, false, false, true, true};
  r.Dealer = 2;
  r.Pots = 1;
  r.Total = Amount::FromUnits(30);
  r.Rake = Amount::FromRaw(15000);
  r.Seat[0] = 1;
  r.Name[0] = "a\"b";
  r.Stack[0] = Amount::FromUnits(100);
  r.Avatar[0] = 7;
  r.AvatarCrc[0] = "0A0B0C0D";
  r.Cards[0] = "Ah Ad";
  r.Action[1][0] = "Gagne";
  FBuilders->SendReplay(FAlpha, r);
  EXPECT_EQ(
      fr.Conn->Take(),
      TStrings{
          R"J({"Command":"Replay","Table":"Alpha","Type":"R","Data":{"Hand":"99","Game":"NL Texas","Board":"Ah Kd 2c","Board2":"","Rabbit":[false,false,false,true,true],"Dealer":2,"BringIn":0,"Pots":1,"Total":30,"Rake":1.50,"Seat":[1,0,0,0,0,0,0,0,0,0],"Name":["a\"b","","","","","","","","",""],"Stack":[100,0,0,0,0,0,0,0,0,0],"Avatar":[7,0,0,0,0,0,0,0,0,0],"AvatarCrc":["0A0B0C0D","","","","","","","","",""],"Cards":["Ah Ad","","","","","","","","",""],"Action":["Gagne","","","","","","","","",""]}})J"});
}

// Player lists go only to sessions whose current game has that name and type, so ann ("R") gets
// one and bob ("T") does not. Type "X" gets an empty packet from the directory, and nothing is
// sent.
TEST_F(TablePacketBuildersTest, GameListsGoToTheSessionsThatSelectedTheGame) {
  auto& ann = AddViewer("ann", 0);
  auto& bob = AddViewer("bob", 0);
  ann.Session->SetCurrentGame("R", false, "Alpha");
  bob.Session->SetCurrentGame("T", false, "Alpha");
  FBuilders->SendCurrentGamePlayers("Alpha", "R");
  FBuilders->SendCurrentGamePlayers("Alpha", "X");
  EXPECT_EQ(ann.Conn->Take(), TStrings{R"J({"Command":"PlayerInfo","Count":0})J"});
  EXPECT_TRUE(bob.Conn->Take().empty());
}

// A header is sent only while GameExists says yes; ann has "RGone" open, yet gets no header for
// it.
TEST_F(TablePacketBuildersTest, HeaderOnlyWhileTheGameExists) {
  auto& ann = AddViewer("ann", 0, {"RAlpha", "RGone"});
  FBuilders->SendTableHeader(TTableAddress::Ring("Gone"), "5");
  FBuilders->SendTableHeader(FAlpha, "6");
  EXPECT_EQ(ann.Conn->Take(),
            TStrings{R"J({"Command":"TableHeader","Table":"Alpha","Type":"R","Hand":"6"})J"});
}

}  // namespace
}  // namespace q7::test
