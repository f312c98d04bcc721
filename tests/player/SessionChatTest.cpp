/*
 * Tests the "Chat" and "LobbyChat" requests of a logged-in session: how table text is trimmed,
 * filtered, escaped and coloured before it reaches the games, which refusals come back as
 * messages, how a flood becomes a system line and a suspension, and that lobby chat reaches only
 * logged-in sessions while the log keeps the raw text. Each test reads what the games recorded
 * through FGames.Chats(), which also empties it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RequestFixture.h"
#include "core/DateTime.h"
#include "language/LanguageStrings.h"

namespace q7::test {
namespace {

class SessionChatTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    // Alice is seated at "Holdem 1", so her lines there carry the player colour until the seats
    // are cleared.
    FGames.Add("Holdem 1").Players["Alice"] = {1, Amount(), false, 0};
    // "Members" needs "Talk" from players and "Watch" from observers, and Alice starts with
    // neither.
    auto& members = FGames.Add("Members");
    members.Facts.PermPlayerChat = "Talk";
    members.Facts.PermObserverChat = "Watch";
    FConn = std::make_shared<TFakeConnection>();
    FID = LogIn("Alice", FConn);
  }
  std::vector<TPacket> Chat(const std::string& text, const std::string& table = "Holdem 1") {
    return Request(FID, FConn, "Chat", {{"Table", table}, {"Type", "R"}, {"Text", text}});
  }

  TConn FConn;
  std::string FID;
};

TEST_F(SessionChatTest, TableChatIsCleanedAndEscaped) {
  // Filter terms are separated by CRLF; "DARN it" shows that matching ignores case.
  Set(vtChatFilter, "darn\r\nheck");
  const std::string player = Settings().sValue(vtChatColorPlayer);
  const std::string observer = Settings().sValue(vtChatColorObserver);
  struct TCase {
    std::string Text, Shown;
  };
  // Runs are collapsed and trimmed, each filtered term becomes stars of its own length, ":)"
  // becomes an emoji, HTML is escaped, and 300 characters are cut to 250.
  const std::vector<TCase> cases = {
      {"  hello   there  ", "hello there"},
      {"DARN it", "**** it"},
      {"darn heck", "**** ****"},  // only filtered terms: still sent
      {"nice :)", "nice \xF0\x9F\x98\x8A"},
      {"<b>bold</b> & co", "&lt;b&gt;bold&lt;/b&gt; &amp; co"},
      {std::string(300, 'x'), std::string(250, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // An empty reply means accepted; since Chats() empties the record, each case sees exactly its
    // own line.
    EXPECT_TRUE(Chat(c.Text).empty());
    EXPECT_EQ(FGames.Chats(),
              std::vector<std::string>{"Holdem 1/R " + player + " [] Alice: " + c.Shown});
  }
  // Text of whitespace only records nothing.
  Chat("   ");
  EXPECT_TRUE(FGames.Chats().empty());
  // Not seated: the observer colour.
  FGames.Add("Holdem 1").Players.clear();
  Chat("hi");
  EXPECT_EQ(FGames.Chats(), std::vector<std::string>{"Holdem 1/R " + observer + " [] Alice: hi"});
}

TEST_F(SessionChatTest, Refusals) {
  auto alice = FAccounts->GetAccount("Alice");
  // Unseated at "Members", Alice gets the observer refusal; once seated, the player refusal; with
  // "Talk", none.
  EXPECT_EQ(MessageText(Chat("hi", "Members")), LangText("MessageObserverChatPerm", 0));
  FGames.Add("Members").Players["Alice"] = {2, Amount(), false, 0};
  EXPECT_EQ(MessageText(Chat("hi", "Members")), LangText("MessagePlayerChatPerm", 0));
  alice->AddPermission("Talk", "Test");
  EXPECT_EQ(MessageText(Chat("hi", "Members")), "");
  // A far-off date disables chat outright, while one 90 seconds ahead gives the suspension text.
  alice->SetChat("9999-99-99 99:99");
  EXPECT_EQ(MessageText(Chat("hi")), LangText("MessageChatDisabled", 0));
  const std::string until = DateTimeToText(16, ToLocal(FClock.Now() + std::chrono::seconds(90)));
  alice->SetChat(until);
  EXPECT_EQ(MessageText(Chat("hi")),
            LangFormat("MessageChatSuspended", 0, {LocalToUTCText(until, 16), "0", "0", "1"}));
  // The all-zero date lifts the ban.
  alice->SetChat("0000-00-00 00:00");
  Set(vtTableChat, "No");
  auto out = Chat("hi");
  EXPECT_EQ(MessageText(out), LangText("MessageTableChatDisabled", 0));
  EXPECT_EQ(out[0].Value("Table"), "Holdem 1");  // at the table: the table's address
  // Empties the record before the unknown table is tried.
  FGames.Chats();
  Set(vtTableChat, "Yes");
  Chat("hi", "Nowhere");
  EXPECT_TRUE(FGames.Chats().empty());
}

TEST_F(SessionChatTest, FloodSendsTheSystemLine) {
  Set(vtChatFloodMax, "2");
  Set(vtChatFloodPeriod, "60");
  Set(vtChatFloodPenalty, "5");
  Chat("one");
  Chat("two");
  // Drains the two accepted lines so only the flood line remains.
  FGames.Chats();
  Chat("three");
  EXPECT_EQ(FGames.Chats(),
            std::vector<std::string>{"Holdem 1/R " + Settings().sValue(vtChatColorSystem) + " [] " +
                                     LangText("ReservedSystem", 0) + ": " +
                                     LangFormat("MessageChatFlood", 0, {"Alice"})});
  // The flood banned the chat for the penalty.
  EXPECT_EQ(MessageText(Chat("four")).substr(0, 10),
            LangText("MessageChatSuspended", 0).substr(0, 10));
}

TEST_F(SessionChatTest, LobbyChatReachesLoggedInSessions) {
  auto bobConn = std::make_shared<TFakeConnection>("10.2.2.2");
  LogIn("Bob", bobConn);
  auto anonConn = std::make_shared<TFakeConnection>("10.3.3.3");
  Open(anonConn);
  // Bob is logged in, but the other connection only opened a session, so only Bob's connection
  // receives the line.
  EXPECT_EQ(Request(FID, FConn, "LobbyChat", {{"Text", "hello <all>"}}).size(), 1u);
  auto out = bobConn->Take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].Value("Command"), "LobbyChat");
  EXPECT_EQ(out[0].Value("Player"), "Alice");
  EXPECT_EQ(out[0].Value("Text"), "hello &lt;all&gt;");
  EXPECT_TRUE(anonConn->Take().empty());
  // The flush is forced so the log files exist before they are read.
  FLog->FlushChatLog(true);
  std::string chatLog;
  for (const auto& file : std::filesystem::directory_iterator(FDir.File("Logs")))
    if (file.path().filename().string().starts_with("LobbyChat")) chatLog += ReadFile(file.path());
  EXPECT_NE(chatLog.find("Alice: hello <all>"), std::string::npos);  // the log keeps the text
  // With a permission required, Alice is refused and nothing reaches Bob.
  Set(vtLobbyChatPermission, "Lobby");
  EXPECT_EQ(MessageText(Request(FID, FConn, "LobbyChat", {{"Text", "hi"}})),
            LangText("MessageLobbyChatPerm", 0));
  EXPECT_TRUE(bobConn->Take().empty());
}

}  // namespace
}  // namespace q7::test
