/*
 * Drives the player session list through SessionFixture. Tests open fake connections, feed packets
 * through ProcessPacket, directly or via the Open, Login and Send helpers, and read what each
 * connection queued with Take and Pending. Time moves only when FClock is advanced, and held
 * logins run only when a connection's RunDue is called, so penalties and expiry happen at exact
 * ticks. The fixture also collects failure counts by address (FFailures), callback lines
 * (FCallbacks), diagnostics (FDebug) and per-session packet numbers (FPNum), which tests compare
 * against.
 */
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "core/DateTime.h"
#include "settings/RunState.h"

namespace q7::test {
namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using TConn = std::shared_ptr<TFakeConnection>;

// An empty subclass so that these TEST_F cases get their own suite name.
class PlayerSessionsTest : public SessionFixture {};

TEST_F(PlayerSessionsTest, OpeningExchangeSendsLanguageThenSession) {
  // Resetting the counter makes the first session ID "00000001".
  RunState().ResetSessionID();
  Set(vtSiteName, "Quillon Test Site");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = FSessions->CreateSession(conn);
  ASSERT_EQ(id, "00000001");
  TPacket p;
  // "abc" is not a language number and gives language 0. The empty SitePassword passes because no
  // site password is set. PNum 1 opens the packet count.
  p.Add("Response", "Session").Add("Language", "abc").Add("SitePassword", "");
  p.Add("PC", "machine-7").Add("Version", "7.30").Add("PNum", "1");
  EXPECT_TRUE(FSessions->ProcessPacket(id, p, conn));
  auto out = conn->Take();
  // Lurkers are allowed by default: the ring list (empty, no games here)
  // and the logins list follow.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[2].Value("Command"), "RingGameLobby");
  EXPECT_EQ(out[2].Value("Count"), "0");
  EXPECT_EQ(out[3].Value("Command"), "Logins");
  EXPECT_EQ(out[3].Value("Clear"), "Yes");
  EXPECT_EQ(out[0].Value("Command"), "Language");
  EXPECT_EQ(out[0].Value("Language"), "0");
  EXPECT_EQ(out[0].Value("FontFamily"), RunState().FontFamily(0));
  EXPECT_GT(out[0].Count(), 100u);  // the texts marked for the client
  const TPacket& session = out[1];
  EXPECT_EQ(session.Value("Command"), "Session");
  // The session ID must be the field right after Command, and BackgroundTile must be the last
  // field.
  EXPECT_EQ(session.NameAt(1), "ID");
  EXPECT_EQ(session.Value("ID"), id);
  EXPECT_EQ(session.Value("Site"), "Quillon Test Site");
  EXPECT_EQ(session.Value("ReconKey").size(), 20u);
  EXPECT_EQ(session.Value("BalanceResets2"), "No");
  EXPECT_EQ(session.Value("BackgroundTile"), "No");
  EXPECT_EQ(session.NameAt(session.Count() - 1), "BackgroundTile");
  EXPECT_FALSE(conn->Closing());
  EXPECT_NE(Events().find("Connection 00000001 accepted from IP 10.1.1.1, PC machine-7"),
            std::string::npos);
}

// One refusal case for OpeningRefusalsEndTheSession.
struct TRefusal {
  const char* Name;
  const char* SitePassword;
  const char* Version;
  const char* PNum;
  const char* Text;  // the farewell's language text, "" for none
};

// With a site password set, a wrong or missing one is refused, version 7.29 is a mismatch, and a
// first packet numbered 2 is dropped with no farewell. Every case closes the connection and
// removes the session.
TEST_F(PlayerSessionsTest, OpeningRefusalsEndTheSession) {
  Set(vtSitePassword, "secret");
  const TRefusal cases[] = {
      {"site password", "wrong", "7.30", "1", "SitePWIncorrect"},
      {"no site password", "", "7.30", "1", "SitePWIncorrect"},
      {"version", "secret", "7.29", "1", "MessageMismatch"},
      {"packet number", "secret", "7.30", "2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto conn = std::make_shared<TFakeConnection>();
    std::string id = FSessions->CreateSession(conn);
    TPacket p;
    p.Add("Response", "Session").Add("SitePassword", c.SitePassword);
    p.Add("Version", c.Version).Add("PNum", c.PNum);
    FSessions->ProcessPacket(id, p, conn);
    auto out = conn->Take();
    // A non-empty Text means a single farewell packet carrying that text and Disconnect=Yes.
    if (*c.Text) {
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].Value("Text"), LangText(c.Text, 0));
      EXPECT_EQ(out[0].Value("Disconnect"), "Yes");
    } else {
      EXPECT_TRUE(out.empty());
    }
    EXPECT_TRUE(conn->Closing());
    EXPECT_FALSE(FSessions->List().IsObject(id));
  }
}

// The clock moves a second between creations so the sessions have distinct ages. With the limit at
// 2, the third creation succeeds by evicting the first session, the oldest anonymous one.
TEST_F(PlayerSessionsTest, MaxSessionsKeepsTheListAtItsSize) {
  Set(vtMaxSessions, "2");
  auto conn = std::make_shared<TFakeConnection>();
  const std::string first = FSessions->CreateSession(conn);
  EXPECT_NE(first, "");
  FClock.Advance(std::chrono::seconds(1));
  EXPECT_NE(FSessions->CreateSession(conn), "");
  FClock.Advance(std::chrono::seconds(1));
  // Nobody is logged in: the oldest anonymous session makes room.
  EXPECT_NE(FSessions->CreateSession(conn), "");
  EXPECT_FALSE(FSessions->List().IsObject(first));
  EXPECT_EQ(FSessions->List().Count(), 2);
}

// A packet without an ID, one from another connection, and one with an unknown Response each
// return true, because the session exists, but send nothing. The unknown request still uses up
// PNum 7, so the next 7 is out of sequence and logged. Only an unknown session ID returns false.
TEST_F(PlayerSessionsTest, DispatchIgnoresRefusedPackets) {
  AddAccount("Alice", "pw");
  auto conn = std::make_shared<TFakeConnection>();
  auto other = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  TPacket request;
  request.Add("Response", "LoginRequest").Add("Player", "Alice");

  TPacket noID = request;
  noID.Add("PNum", 5);
  EXPECT_TRUE(FSessions->ProcessPacket(id, noID, conn));
  TPacket foreign = request;
  foreign.Add("ID", id).Add("PNum", 6);
  EXPECT_TRUE(FSessions->ProcessPacket(id, foreign, other));
  TPacket unknown;
  unknown.Add("Response", "NoSuchRequest").Add("ID", id).Add("PNum", 7);
  EXPECT_TRUE(FSessions->ProcessPacket(id, unknown, conn));
  EXPECT_EQ(conn->Pending(), 0u);
  EXPECT_EQ(other->Pending(), 0u);

  TPacket stale = request;
  stale.Add("ID", id).Add("PNum", 7);  // the unknown request took 7
  FSessions->ProcessPacket(id, stale, conn);
  EXPECT_EQ(conn->Pending(), 0u);
  EXPECT_NE(Errors().find("Out of sequence packet (7) received from IP 10.1.1.1"),
            std::string::npos);
  EXPECT_FALSE(FSessions->ProcessPacket("99999999", request, conn));  // no such session
}

// Login proves the password against the current salt and supplies NextHash under a new salt, which
// replaces the stored hash. Here "alice" finds Alice, whose salt moves from 0A1B2C3D to 11112222.
// A second browser is then offered 11112222, and a proof made with the old salt is refused,
// leaving the hash unchanged.
TEST_F(PlayerSessionsTest, LoginRotatesTheHashAndRefusesAReplay) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  ASSERT_EQ(Salt(id, conn, "alice"), "0A1B2C3D");
  TPacket ok = Login(id, conn, "alice", "pw", "0A1B2C3D", "11112222");
  EXPECT_EQ(ok.Value("Status"), "Ok");
  EXPECT_EQ(ok.Value("Player"), "Alice");  // as stored
  EXPECT_EQ(ok.Value("PlayerKey").size(), 20u);
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "11112222"));
  EXPECT_TRUE(FAccounts->GetAccount("Alice")->GetLoggedIn());
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetLogins(), 1);
  // From now on the network thread serving this session goes by the player's name.
  EXPECT_EQ(FSessions->List().GetKeyObject(id)->ThreadLabel(),
            "WebSocket Player (Alice - " + id + " - 10.1.1.1)");

  // The next browser gets the new salt; the old proof no longer works.
  auto conn2 = std::make_shared<TFakeConnection>("10.2.2.2");
  std::string id2 = Open(conn2);
  EXPECT_EQ(Salt(id2, conn2, "Alice"), "11112222");
  TPacket replay = Login(id2, conn2, "Alice", "pw", "0A1B2C3D", "33334444");
  EXPECT_EQ(replay.Value("Status"), "Error");
  EXPECT_EQ(replay.Value("Text"), LangText("AccountBadPW", 0));
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "11112222"));
}

// The Login reply is followed by the stored settings and then the notes, with the notes given as
// JSON arrays.
TEST_F(PlayerSessionsTest, LoginBringsTheStoredSettingsAndNotes) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  FPlayerData->SaveSettings("Alice", R"({"Deck":"3","Sound":"No"})");
  FPlayerData->SaveNote("Alice", "Bob", "4", "Yes", "calls too much", true);
  FPlayerData->Flush();
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  TPacket p;
  p.Add("Response", "Login").Add("Player", "Alice").Add("Hash", Proof("pw", "0A1B2C3D"));
  p.Add("NextHash", PasswordHashWithSalt("pw", "11112222"));
  Send(id, conn, p);
  auto out = conn->Take();
  ASSERT_GE(out.size(), 3u);
  EXPECT_EQ(out[0].Value("Command"), "Login");
  EXPECT_EQ(out[1].Value("Command"), "PlayerSettings");
  EXPECT_EQ(out[1].Value("Settings"), R"({"Deck":"3","Sound":"No"})");
  EXPECT_EQ(out[2].Value("Command"), "PlayerNotes");
  EXPECT_EQ(out[2].Value("Subject"), R"(["Bob"])");
  EXPECT_EQ(out[2].Value("Note"), R"(["calls too much"])");
  EXPECT_EQ(FSessions->List().GetKeyObject(id)->ClientSetting("Deck"), "3");

  // A damaged settings text is not passed on: the browser gets an empty object.
  FPlayerData->SaveSettings("Alice", "Deck=3");
  FPlayerData->Flush();
  auto conn2 = std::make_shared<TFakeConnection>("10.2.2.2");
  std::string id2 = Open(conn2);
  TPacket again;
  again.Add("Response", "Login").Add("Player", "Alice").Add("Hash", Proof("pw", "11112222"));
  again.Add("NextHash", PasswordHashWithSalt("pw", "33334444"));
  Send(id2, conn2, again);
  EXPECT_EQ(conn2->Take().at(1).Value("Settings"), "{}");
}

// Alice's second login uses the salt the first one set. That login closes and removes the first
// session, and the name lookup ignores case.
TEST_F(PlayerSessionsTest, SecondLoginEndsTheFirstSession) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto first = std::make_shared<TFakeConnection>("10.1.1.1");
  auto second = std::make_shared<TFakeConnection>("10.2.2.2");
  std::string id1 = Open(first);
  std::string id2 = Open(second);
  ASSERT_EQ(Login(id1, first, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  ASSERT_EQ(Login(id2, second, "Alice", "pw", "11112222", "33334444").Value("Status"), "Ok");
  EXPECT_TRUE(first->Closing());
  EXPECT_FALSE(FSessions->List().IsObject(id1));
  EXPECT_EQ(FSessions->FindPlayerSession("alice")->ID(), id2);
}

// Each wrong attempt is made a second apart, so none is held by the one-second penalty. After
// three, even the right password is answered at once with the lockout text, and the hash is not
// rotated.
TEST_F(PlayerSessionsTest, LockoutRefusesEvenTheRightPassword) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Login(id, conn, "Alice", "wrong", "0A1B2C3D", "11112222").Value("Text"),
              LangText("AccountBadPW", 0));
    FClock.Advance(seconds(1));
  }
  EXPECT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Text"),
            LangText("MessageMaxLoginAttempts", 0));
  EXPECT_EQ(conn->TimersPending(), 0u) << "a locked-out address is answered at once";
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "0A1B2C3D"));
  EXPECT_NE(Events().find("Login denied to Alice due to bad password max from IP 10.1.1.1"),
            std::string::npos);
}

// A wrong password costs a second; the right one sent meanwhile is held,
// not refused, and checked when the second has passed.
TEST_F(PlayerSessionsTest, RightPasswordHalfASecondAfterAWrongOneSucceedsAfterThePause) {
  // The wrong password at tick 0 holds the address until tick 1000. The right one sent at 500
  // returns an empty packet. At 999 RunDue sends nothing, and at 1000 the held login succeeds and
  // rotates the hash.
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  EXPECT_EQ(Login(id, conn, "Alice", "wrong", "0A1B2C3D", "11112222").Value("Text"),
            LangText("AccountBadPW", 0));
  FClock.Advance(milliseconds(500));
  EXPECT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Count(), 0u) << "held";
  FClock.Advance(milliseconds(499));
  conn->RunDue();
  EXPECT_EQ(conn->Pending(), 0u);
  FClock.Advance(milliseconds(1));
  conn->RunDue();
  auto out = conn->Take();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].Value("Command"), "Login");
  EXPECT_EQ(out[0].Value("Status"), "Ok");
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "11112222"));
  EXPECT_EQ(FSessions->FindPlayerSession("Alice")->ID(), id);
}

// New sessions do not buy new guesses: the address waits its turn, one
// check a second, while another address is served at once.
TEST_F(PlayerSessionsTest, WrongPasswordPenaltyIsPerAddressWhateverTheSession) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  AddAccount("Bob", "pw", "0B0B0B0B");
  std::vector<std::shared_ptr<TFakeConnection>> conns;
  std::vector<std::string> ids;
  for (int i = 0; i < 3; ++i) {
    conns.push_back(std::make_shared<TFakeConnection>("10.1.1.1"));
    ids.push_back(Open(conns.back()));
  }
  auto other = std::make_shared<TFakeConnection>("10.9.9.9");
  std::string otherID = Open(other);

  EXPECT_EQ(Login(ids[0], conns[0], "Alice", "wrong", "0A1B2C3D", "11111111").Value("Text"),
            LangText("AccountBadPW", 0));
  EXPECT_EQ(Login(ids[1], conns[1], "Alice", "wrong", "0A1B2C3D", "22222222").Count(), 0u);
  EXPECT_EQ(Login(ids[2], conns[2], "Alice", "wrong", "0A1B2C3D", "33333333").Count(), 0u);
  EXPECT_EQ(Login(otherID, other, "Bob", "pw", "0B0B0B0B", "44444444").Value("Status"), "Ok");
  EXPECT_EQ(FFailures["10.1.1.1"], 1);

  FClock.Advance(seconds(1));
  for (auto& conn : conns) conn->RunDue();
  EXPECT_EQ(FFailures["10.1.1.1"], 2);
  EXPECT_EQ(conns[1]->Take().at(0).Value("Text"), LangText("AccountBadPW", 0));
  EXPECT_EQ(conns[2]->Pending(), 0u);

  FClock.Advance(seconds(1));
  for (auto& conn : conns) conn->RunDue();
  EXPECT_EQ(FFailures["10.1.1.1"], 3);
  EXPECT_EQ(conns[2]->Take().at(0).Value("Text"), LangText("AccountBadPW", 0));
}

// Logging out while a login is held means that when its turn comes, nothing is sent and the
// account's hash stays as it was.
TEST_F(PlayerSessionsTest, HeldLoginOfASessionThatEndedIsDropped) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  Login(id, conn, "Alice", "wrong", "0A1B2C3D", "11112222");
  ASSERT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Count(), 0u);
  TPacket logout;
  logout.Add("Response", "Logout");
  Send(id, conn, logout);
  conn->Take();
  FClock.Advance(seconds(1));
  conn->RunDue();
  EXPECT_EQ(conn->Pending(), 0u);
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "0A1B2C3D"));
}

// An unknown name is echoed back HTML-escaped, and a 100000-character name gets an error. A
// NextHash that is empty, malformed or of the wrong length is refused with the bad-password text,
// but leaves the hash unchanged and is not counted as a failure.
TEST_F(PlayerSessionsTest, BadLoginInputIsRefused) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  // Unknown or oversized names: the escaped name in the text.
  TPacket p;
  p.Add("Response", "Login").Add("Player", "<b>x</b>");
  Send(id, conn, p);
  auto out = conn->Take();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NE(out[0].Value("Text").find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos);
  TPacket huge;
  huge.Add("Response", "Login").Add("Player", std::string(100000, 'A'));
  Send(id, conn, huge);
  EXPECT_EQ(conn->Take().at(0).Value("Status"), "Error");
  // A next hash that is not a stored hash is refused without touching the account.
  for (const std::string& next : std::vector<std::string>{"", "garbage", std::string(73, 'Z')}) {
    TPacket bad;
    bad.Add("Response", "Login").Add("Player", "Alice").Add("Hash", Proof("pw", "0A1B2C3D"));
    bad.Add("NextHash", next);
    Send(id, conn, bad);
    EXPECT_EQ(conn->Take().at(0).Value("Text"), LangText("AccountBadPW", 0));
  }
  EXPECT_EQ(FAccounts->GetAccount("Alice")->GetPasswordHash(),
            PasswordHashWithSalt("pw", "0A1B2C3D"));
  EXPECT_EQ(FFailures["10.1.1.1"], 0);  // none of these was a wrong password
}

// It is 12:00:30 and the suspension ends at 12:01. The remaining 30 seconds are shown with the
// arguments 0, 0 and 1, so the time is rounded up to one minute. A text that is not a valid date
// gives the suspension without an end date. A time already past lets the login through.
TEST_F(PlayerSessionsTest, SuspensionEndingWithinTheMinuteShowsOneMinute) {
  std::chrono::system_clock::time_point noon;
  ASSERT_TRUE(LocalToInstant(TextToDateTime("2030-06-01 12:00:30"), noon));
  FClock.SetNow(noon);
  AddAccount("Alice", "pw", "0A1B2C3D");
  FAccounts->GetAccount("Alice")->SetSuspend("2030-06-01 12:01");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  EXPECT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Text"),
            LangFormat("AccountSuspendedUntil", 0, {"2030-06-01 12:01", "0", "0", "1"}));
  FAccounts->GetAccount("Alice")->SetSuspend("9999-99-99 99:99");
  EXPECT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Text"),
            LangText("AccountSuspended", 0));
  FAccounts->GetAccount("Alice")->SetSuspend("2030-06-01 12:00");  // past
  EXPECT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
}

// After a disconnect, the reconnect proof is SHA256Hex of the NextHash stored at login followed by
// the session ID.
TEST_F(PlayerSessionsTest, ReconnectNeedsTheKeyAndTheSeedProof) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  ASSERT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  auto ref = FSessions->List().GetKeyObject(id);
  const std::string reconKey = ref->ReconKey();
  const std::string seed = PasswordHashWithSalt("pw", "11112222");
  FSessions->Disconnected(id, conn);
  EXPECT_EQ(ref->Status(), "Discon");

  // The right ReconKey with a wrong proof closes only the new connection. The session stays
  // "Discon", and the huge PNum must not be adopted.
  auto forged = std::make_shared<TFakeConnection>("10.9.9.9");
  ASSERT_TRUE(FSessions->RecordReconnection(id, forged));
  TPacket wrong;
  wrong.Add("Response", "Reconnect").Add("Player", "Alice").Add("ReconKey", reconKey);
  wrong.Add("PWHash", SHA256Hex("not the seed" + id)).Add("ID", id);
  wrong.Add("PNum", int64_t{1} << 62);  // must not move the real client's count
  FSessions->ProcessPacket(id, wrong, forged);
  EXPECT_TRUE(forged->Closing());
  EXPECT_EQ(forged->Take().at(0).Value("Text"), LangText("MessageConnectionError", 0));
  EXPECT_TRUE(FSessions->List().IsObject(id));  // the session itself stays
  EXPECT_EQ(ref->Status(), "Discon");

  // The correct proof reattaches the session to the new connection, and later packet numbers carry
  // on from the fixture's count, FPNum.
  auto back = std::make_shared<TFakeConnection>("10.1.1.1");
  ASSERT_TRUE(FSessions->RecordReconnection(id, back));
  TPacket right;
  right.Add("Response", "Reconnect").Add("Player", "Alice").Add("ReconKey", reconKey);
  right.Add("PWHash", SHA256Hex(seed + id));
  Send(id, back, right);
  EXPECT_FALSE(back->Closing());
  EXPECT_EQ(ref->Status(), "Ok");
  EXPECT_EQ(back->SessionID(), id);
  EXPECT_EQ(ref->Connection(), back);
  // The packets after the reconnection go on with their numbers.
  TPacket request;
  request.Add("Response", "LoginRequest").Add("Player", "Alice");
  Send(id, back, request);
  back->Take();
  EXPECT_EQ(ref->LastPNum(), FPNum[id]);
  EXPECT_FALSE(FSessions->RecordReconnection("99999999", back));
}

// A disconnected session survives 1 minute and is killed at 2, logging its player out. The
// connected idle session is killed after 1 + 1 + 8 = 10 minutes, with the expiry text sent as its
// last packet.
TEST_F(PlayerSessionsTest, InactiveSessionsExpire) {
  Set(vtMaxDisconMinutes, "2");
  Set(vtMaxIdleMinutes, "10");
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto gone = std::make_shared<TFakeConnection>("10.1.1.1");
  auto idle = std::make_shared<TFakeConnection>("10.2.2.2");
  std::string goneID = Open(gone);
  std::string idleID = Open(idle);
  ASSERT_EQ(Login(goneID, gone, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  FSessions->Disconnected(goneID, gone);
  FClock.Advance(minutes(1));
  EXPECT_EQ(FSessions->KillInactiveSessions(), 0);
  FClock.Advance(minutes(1));
  EXPECT_EQ(FSessions->KillInactiveSessions(), 1);
  EXPECT_FALSE(FSessions->List().IsObject(goneID));
  EXPECT_FALSE(FAccounts->GetAccount("Alice")->GetLoggedIn());
  EXPECT_NE(Events().find("Connection " + goneID + " expired for Alice"), std::string::npos);

  FClock.Advance(minutes(8));
  EXPECT_EQ(FSessions->KillInactiveSessions(), 1);
  EXPECT_TRUE(idle->Closing());
  EXPECT_EQ(idle->Take().back().Value("Text"), LangText("MessageSessionExpired", 0));
  EXPECT_EQ(FSessions->List().Count(), 0);
}

// Logout closes the connection, removes the session, clears the logged-in flag and writes an
// event.
TEST_F(PlayerSessionsTest, LogoutEndsTheSession) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  ASSERT_EQ(Login(id, conn, "Alice", "pw", "0A1B2C3D", "11112222").Value("Status"), "Ok");
  TPacket p;
  p.Add("Response", "Logout");
  Send(id, conn, p);
  EXPECT_TRUE(conn->Closing());
  EXPECT_FALSE(FSessions->List().IsObject(id));
  EXPECT_FALSE(FAccounts->GetAccount("Alice")->GetLoggedIn());
  EXPECT_NE(Events().find("Alice logged out session " + id), std::string::npos);
}

// Callbacks are off by default, so the first login reports nothing. With the switches on, each
// login first ends Alice's earlier session and reports that logout, then the login. The first
// entry is the logout of the session opened while callbacks were off.
TEST_F(PlayerSessionsTest, CallbacksFollowTheirSwitches) {
  AddAccount("Alice", "pw", "0A1B2C3D");
  auto login = [this](const std::string& next) {
    auto conn = std::make_shared<TFakeConnection>();
    std::string id = Open(conn);
    const std::string salt = FAccounts->GetAccount("Alice")->GetPasswordHash().substr(0, 8);
    EXPECT_EQ(Login(id, conn, "Alice", "pw", salt, next).Value("Status"), "Ok");
    return std::make_pair(id, conn);
  };
  login("11112222");  // callbacks off
  EXPECT_TRUE(FCallbacks.empty());

  Set(vtCallbackEnable, "Yes");
  Set(vtCallbackLogin, "Yes");
  Set(vtCallbackLogout, "Yes");
  auto [first, firstConn] = login("22223333");
  auto [second, secondConn] = login("33334444");
  TPacket logout;
  logout.Add("Response", "Logout");
  Send(second, secondConn, logout);
  // Each login ends the session before it, whose logout is reported first.
  EXPECT_EQ(FCallbacks, (std::vector<std::string>{
                            "Event=Logout|Player=Alice",
                            "Event=Login|Player=Alice|SessionID=" + first,
                            "Event=Logout|Player=Alice",
                            "Event=Login|Player=Alice|SessionID=" + second,
                            "Event=Logout|Player=Alice",
                        }));
}

// A Debug packet is recorded as "AdminID|Info|session ID", and nothing is sent back to the client.
TEST_F(PlayerSessionsTest, DiagnosticsGoToTheAskingConsole) {
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  TPacket p;
  p.Add("Response", "Debug").Add("AdminID", "A0001").Add("Info", "screen 1920x1080");
  Send(id, conn, p);
  EXPECT_EQ(FDebug, std::vector<std::string>{"A0001|screen 1920x1080|" + id});
  EXPECT_EQ(conn->Pending(), 0u);
}

// Up to kPlayerQueueLimit packets are queued and the next is refused. An empty packet is also
// refused, and so is any packet once the session is disconnected.
TEST_F(PlayerSessionsTest, QueueDropsBeyondItsLimit) {
  auto conn = std::make_shared<TFakeConnection>();
  std::string id = Open(conn);
  auto ref = FSessions->List().GetKeyObject(id);
  TPacket p;
  p.AddQuoted("Command", "Test");
  for (size_t i = 0; i < TWsConnection::kPlayerQueueLimit; ++i) EXPECT_TRUE(ref->SendPacket(p));
  EXPECT_FALSE(ref->SendPacket(p));
  EXPECT_EQ(conn->Pending(), TWsConnection::kPlayerQueueLimit);
  EXPECT_FALSE(ref->SendPacket(TPacket()));  // empty: nothing
  FSessions->Disconnected(id, conn);
  conn->Take();
  EXPECT_FALSE(ref->SendPacket(p));  // disconnected: nothing
}

}  // namespace
}  // namespace q7::test
