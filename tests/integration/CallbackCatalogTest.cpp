// The catalogue of event records: every kind with its switch and fields,
// records built and checked against it, and the switches that let a kind out.
#include "integration/CallbackCatalog.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace q7 {
namespace {

// Pins the whole catalogue: each kind's event name, switch setting and field order.
TEST(CallbackCatalogTest, EveryKindWithItsSwitchAndFields) {
  struct TCase {
    const char* Event;
    const char* Switch;
    std::vector<std::string_view> Fields;
  };
  // Timer is the one kind with an empty switch and no fields, which the record and switch tests
  // below rely on.
  const std::vector<TCase> cases{
      {"Balance", "CallbackBalance", {"Player", "Change", "Balance", "Source"}},
      {"Balance2", "CallbackBalance2", {"Player", "Change", "Balance2", "Source"}},
      {"Hand", "CallbackHand", {"Hand", "Type", "Name", "Table"}},
      {"LobbyChat", "CallbackLobbyChat", {"Player", "Title", "Chat"}},
      {"Login", "CallbackLogin", {"Player", "SessionID"}},
      {"Logout", "CallbackLogout", {"Player"}},
      {"NewAccount", "CallbackNewAccount", {"Player", "Source"}},
      {"RingGameError", "CallbackRingGameError", {"Name", "Error"}},
      {"RingGameJoin", "CallbackRingGameJoin", {"Name", "Player", "Amount"}},
      {"RingGameLeave", "CallbackRingGameLeave", {"Name", "Player", "Amount", "Net", "Expired"}},
      {"RingGameStart", "CallbackRingGameStart", {"Name", "Hand"}},
      {"RingGameStop", "CallbackRingGameStop", {"Name"}},
      {"RingGameWait", "CallbackRingGameWait", {"Name", "Player", "Action"}},
      {"Timer", "", {}},
      {"TourneyCancel", "CallbackTourneyCancel", {"Name", "Players"}},
      {"TourneyError", "CallbackTourneyError", {"Name", "Table", "Error"}},
      {"TourneyFinish", "CallbackTourneyFinish", {"Name", "Number"}},
      {"TourneyKnockout",
       "CallbackTourneyKnockout",
       {"Name", "Table", "Player", "Place", "Bounty", "Hand"}},
      {"TourneyRegister", "CallbackTourneyRegister", {"Name", "Player", "Amount", "Late"}},
      {"TourneyStart", "CallbackTourneyStart", {"Name", "Number"}},
      {"TourneyTimer", "CallbackTourneyTimer", {"Name", "Number", "Timer", "Count"}},
      {"TourneyUnregister", "CallbackTourneyUnregister", {"Name", "Player", "Amount"}},
  };
  // The counts must match as well. The loop only looks up listed kinds, so a kind added to the
  // catalogue but not here fails only on this check.
  EXPECT_EQ(CallbackKinds().size(), cases.size());
  for (const auto& c : cases) {
    const TCallbackKind* kind = FindCallbackKind(c.Event);
    // FindCallbackKind returns a pointer that is null when the name is unknown. ASSERT stops
    // before it is dereferenced.
    ASSERT_TRUE(kind) << c.Event;
    EXPECT_EQ(kind->Switch, c.Switch) << c.Event;
    // Fields are compared as ordered sequences, so a reordering fails even when the same names
    // remain.
    EXPECT_EQ(kind->Fields, c.Fields) << c.Event;
  }
  // Lookup is case-sensitive: "login" is not "Login". An empty name finds nothing either.
  EXPECT_FALSE(FindCallbackKind("login"));
  EXPECT_FALSE(FindCallbackKind(""));
}

TEST(CallbackCatalogTest, ARecordIsItsLinesJoinedByCarriageReturns) {
  const std::vector<std::string> values{"Alice", "00000003"};
  // The record begins "Event=<name>", then pairs each catalogue field with the value at the same
  // position. Here Player gets the first value and SessionID the second.
  EXPECT_EQ(CallbackRecord(*FindCallbackKind("Login"), values),
            "Event=Login\rPlayer=Alice\rSessionID=00000003");
  // A line break inside a value would forge a field.
  const std::vector<std::string> chat{"Bob", "", "hi\rPassword=x\nthere"};
  // Both carriage return and line feed inside a value become a space. An empty value still yields
  // its "Title=" line.
  EXPECT_EQ(CallbackRecord(*FindCallbackKind("LobbyChat"), chat),
            "Event=LobbyChat\rPlayer=Bob\rTitle=\rChat=hi Password=x there");
  // A kind with no fields gives just its Event line, with no trailing separator.
  EXPECT_EQ(CallbackRecord(*FindCallbackKind("Timer"), {}), "Event=Timer");
}

TEST(CallbackCatalogTest, RecordsAreCheckedAgainstTheCatalogue) {
  struct TCase {
    const char* Record;
    bool Ok;
  };
  const TCase cases[] = {
      {"Event=Login\rPlayer=Alice\rSessionID=1", true},
      {"Event=Balance\rPlayer=A\rChange=-1.50\rBalance=3.00\rSource=Ring", true},
      {"Event=Timer", true},
      {"Event=Login\rSessionID=1\rPlayer=Alice", false},  // order
      {"Event=Login\rPlayer=Alice", false},               // missing
      {"Event=Logout\rPlayer=Alice\rExtra=1", false},     // extra
      {"Event=Balance\rPlayer=A\rChange=1\rBalance2=3\rSource=x", false},
      {"Event=Nothing\rPlayer=Alice", false},
      {"Player=Alice\rEvent=Logout", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // CheckCallbackRecord yields an empty result only for a valid record. The cases refuse wrong
    // field order, a missing field, an extra field, a field from another kind, an unknown event,
    // Event not first, and empty input.
    EXPECT_EQ(CheckCallbackRecord(ParseEvent(c.Record)).empty(), c.Ok) << c.Record;
  }
}

// The Login kind needs both CallbackEnable and CallbackLogin on. Timer has no switch, so only
// CallbackEnable decides for it.
TEST(CallbackCatalogTest, AKindGoesOutWhenCallbacksAndItsSwitchAreOn) {
  struct TCase {
    const char* Enable;
    const char* Switch;
    bool Login;
    bool Timer;
  };
  const TCase cases[] = {
      {"Yes", "Yes", true, true}, {"Yes", "No", false, true}, {"No", "Yes", false, false},
      {"yes", "YES", true, true}, {"", "Yes", false, false},
  };
  for (const auto& c : cases) {
    const std::map<std::string, std::string> settings{{"CallbackEnable", c.Enable},
                                                      {"CallbackLogin", c.Switch}};
    // An unset key reads as an empty string, the same as a setting left blank.
    const TSettingReader reader = [&](std::string_view key) {
      auto it = settings.find(std::string(key));
      return it == settings.end() ? std::string() : it->second;
    };
    EXPECT_EQ(CallbackWanted(reader, *FindCallbackKind("Login")), c.Login) << c.Enable << c.Switch;
    EXPECT_EQ(CallbackWanted(reader, *FindCallbackKind("Timer")), c.Timer) << c.Enable << c.Switch;
  }
  // A default-constructed reader is accepted and means nothing is wanted, even for Timer.
  EXPECT_FALSE(CallbackWanted({}, *FindCallbackKind("Timer")));
}

}  // namespace
}  // namespace q7
