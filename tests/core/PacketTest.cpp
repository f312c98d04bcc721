/*
 * Exercises TPacket, an ordered list of name/value fields, and the text forms it is written to and
 * read from. Lookups take the first field whose name matches regardless of case, and the typed
 * readers fall back on a default when the text does not parse. Commands are written as
 * "|"-separated fields and events as "\r"-separated ones; in both, the writer turns a separator
 * found inside a value into a space, so the parser sees the same fields that were added.
 * JSONObject copies each value unchanged, so JSON strings must be added with AddQuoted.
 */
#include "core/Packet.h"

#include <gtest/gtest.h>

#include "core/AmountText.h"

namespace q7 {
namespace {

// Find is zero-based, and the first "player" field at index 1 hides "Bob" from every lookup by
// name. A value holding "=" keeps it, as LineAt shows.
TEST(PacketTest, LookUpIsFirstMatchIgnoringCase) {
  TPacket packet;
  packet.Add("Command", "Seat").Add("player", "Ann").Add("Player", "Bob").Add("Note", "a=b");
  EXPECT_EQ(packet.Count(), 4u);
  EXPECT_EQ(packet.Value("PLAYER"), "Ann");
  EXPECT_EQ(packet.Find("Player"), 1);
  EXPECT_EQ(packet.Value("Note"), "a=b");
  EXPECT_EQ(packet.Value("Missing"), "");
  EXPECT_FALSE(packet.Has("Missing"));
  EXPECT_EQ(packet.NameAt(2), "Player");
  EXPECT_EQ(packet.LineAt(3), "Note=a=b");
}

// Integer gives the default for trailing junk, a missing name or a number too large, but it trims
// surrounding spaces. AmountValue keeps two decimals, so 12.345 reads as 12.34. Bool accepts only
// yes and no, in any case, and gives the fallback for anything else.
TEST(PacketTest, TypedReadersUseDefaults) {
  TPacket packet;
  packet.Add("Seat", "7").Add("Bad", "7x").Add("Neg", " -3 ").Add("Huge", "99999999999999999999");
  packet.Add("Chips", "12.345").Add("Flag", "YES").Add("Off", "no").Add("Odd", "maybe");
  EXPECT_EQ(packet.Integer("Seat"), 7);
  EXPECT_EQ(packet.Integer("Bad"), 0);
  EXPECT_EQ(packet.Integer("Bad", -1), -1);
  EXPECT_EQ(packet.Integer("Missing", 5), 5);
  EXPECT_EQ(packet.Integer("Neg"), -3);
  EXPECT_EQ(packet.Integer("Huge", 9), 9);
  EXPECT_EQ(packet.AmountValue("Chips"), StrToAmount("12.34"));
  EXPECT_EQ(packet.AmountValue("Bad", Amount::FromUnits(2)), Amount::FromUnits(2));
  EXPECT_TRUE(packet.Bool("Flag"));
  EXPECT_FALSE(packet.Bool("Off", true));
  EXPECT_TRUE(packet.Bool("Odd", true));
  EXPECT_FALSE(packet.Bool("Missing"));
}

// FromRaw(125000) is written as 12.50, and the int64 minimum is written exactly.
TEST(PacketTest, NumberAmountAndQuotedAdders) {
  TPacket packet;
  packet.Add("Seat", 3).Add("Big", int64_t{-9223372036854775807 - 1}).Add("Size", size_t{12});
  packet.Add("Chips", Amount::FromRaw(125000)).AddQuoted("Name", "A \"B\"");
  EXPECT_EQ(packet.Join("|"),
            "Seat=3|Big=-9223372036854775808|Size=12|Chips=12.50|Name=\"A \\\"B\\\"\"");
}

// Set keeps the stored spelling "Table" and leaves the later "table" untouched.
TEST(PacketTest, SetReplacesFirstOrAppends) {
  TPacket packet;
  packet.Add("Table", "").Add("Type", "T").Add("table", "second");
  packet.Set("TABLE", "Main - Table 1").Set("Desc", "x");
  EXPECT_EQ(packet.Join(","), "Table=Main - Table 1,Type=T,table=second,Desc=x");
}

TEST(PacketTest, JSONObjectCopiesValuesVerbatim) {
  TPacket packet;
  EXPECT_EQ(JSONObject(packet), "{}");
  packet.AddQuoted("Command", "ActionChips").Add("Seat", 2).Add("Cards", "[1,2]");
  packet.Add("Show", "true");
  EXPECT_EQ(JSONObject(packet), R"({"Command":"ActionChips","Seat":2,"Cards":[1,2],"Show":true})");
}

TEST(PacketTest, CommandTextRoundTrip) {
  TPacket packet;
  packet.Add("Command", "SeatPlayer").Add("Player", "Ann").Add("BuyIn", "100").Add("Lang", 2);
  const std::string text = CommandText(packet);
  EXPECT_EQ(text, "Command=SeatPlayer|Player=Ann|BuyIn=100|Lang=2");
  const TPacket back = ParseCommand(text);
  EXPECT_EQ(back.Join("|"), text);
  EXPECT_EQ(back.Integer("Lang"), 2);
}

// A "|" sent by a client inside a value must not become a field of its own.
TEST(PacketTest, CommandTextCannotBeSplitByAValue) {
  // The "|" inside the value becomes a space, so Count stays 4 and the embedded Lang=5 cannot
  // override Lang=1.
  TPacket packet;
  packet.Add("Command", "SeatPlayer").Add("Player", "Ann").Add("AutoRebuy", "Yes|Lang=5");
  packet.Add("Lang", 1);
  const TPacket back = ParseCommand(CommandText(packet));
  EXPECT_EQ(back.Count(), 4u);
  EXPECT_EQ(back.Integer("Lang"), 1);
  EXPECT_EQ(back.Value("AutoRebuy"), "Yes Lang=5");
}

// A bare name is kept with an empty value and is written back without "=".
TEST(PacketTest, ParseCommandSkipsEmptyPiecesAndKeepsBareNames) {
  const TPacket packet = ParseCommand("Command=X||Player=Ann|Flag|");
  EXPECT_EQ(packet.Count(), 3u);
  EXPECT_EQ(packet.Value("Player"), "Ann");
  EXPECT_EQ(packet.LineAt(2), "Flag");
  EXPECT_EQ(packet.Value("Flag"), "");
  EXPECT_TRUE(packet.Has("Flag"));
}

// Only "\r" separates event fields, so a "\n" stays inside the value.
TEST(PacketTest, EventTextUsesCarriageReturns) {
  TPacket packet;
  packet.Add("Event", "LobbyChat").Add("Player", "Ann").Add("Chat", "hi\rPassword=x\nthere");
  const std::string text = EventText(packet);
  EXPECT_EQ(text, "Event=LobbyChat\rPlayer=Ann\rChat=hi Password=x\nthere");
  const TPacket back = ParseEvent(text);
  EXPECT_EQ(back.Count(), 3u);
  EXPECT_EQ(back.Value("Chat"), "hi Password=x\nthere");
  EXPECT_FALSE(back.Has("Password"));
}

// "\r\n" counts as one line end, and the empty line from "\n\n" gives no field.
TEST(PacketTest, ParseLinesAcceptsEveryLineEnd) {
  const TPacket packet = ParseLines("Ann=12.50\r\nBob=3\n\nCid=4\rDee=");
  EXPECT_EQ(packet.Join(";"), "Ann=12.50;Bob=3;Cid=4;Dee=");
}

TEST(PacketTest, ClearEmpties) {
  TPacket packet;
  packet.Add("A", "1");
  packet.Clear();
  EXPECT_TRUE(packet.Empty());
  EXPECT_EQ(JSONObject(packet), "{}");
}

}  // namespace
}  // namespace q7
