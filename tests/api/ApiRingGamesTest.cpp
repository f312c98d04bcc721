// The RingGames family through the front door: a game made, read, renamed,
// taken on and off line and deleted with the operations' texts.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "core/Json.h"
#include "ring/RingGame.h"

namespace q7::test {
namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class ApiRingGamesTest : public ApiFixture {};

TEST_F(ApiRingGamesTest, AGameFromAddToDelete) {
  // The second add differs from "Oak" only in case and is refused, so ring game names are compared
  // without regard to case.
  EXPECT_EQ(Text({{"Command", "RingGamesAdd"}, {"Name", "Oak"}, {"Seats", "6"}}), "Result=Ok");
  EXPECT_EQ(Text({{"Command", "RingGamesAdd"}, {"Name", "oak"}}),
            "Result=Error\r\nError=Ring game already exists");
  // Get with "OAK" still finds the game, and the JSON answer, parsed back into a packet, keeps the
  // name as stored; Creator "*API*" marks a game made through the API.
  const TPacket game = JSONObjectParse(Text({{"Command", "RingGamesGet"}, {"Name", "OAK"},
                                             {"JSON", "yes"}}));
  EXPECT_EQ(game.Value("Name"), "Oak");
  EXPECT_EQ(game.Value("Seats"), "6");
  EXPECT_EQ(game.Value("Creator"), "*API*");
  // Fields picks the columns; each row's values carry the row number, counting from 1, after the
  // field name.
  EXPECT_EQ(Text({{"Command", "RingGamesList"}, {"Fields", "name,seats"}}),
            "Result=Ok\r\nRingGames=1\r\nName1=Oak\r\nSeats1=6\r\n");
  EXPECT_EQ(Text({{"Command", "RingGamesEdit"}, {"Name", "Oak"}, {"NewName", "Ash"}}), "Result=Ok");
  // The rename is logged as a new game created from the old one, with the API as its maker.
  EXPECT_NE(FLog->GetAllEvents().find("Ash created from Oak (*API*)"), std::string::npos);
  EXPECT_EQ(Text({{"Command", "RingGamesOnline"}, {"Name", "Ash"}}), "Result=Ok");
  EXPECT_EQ(Text({{"Command", "RingGamesOnline"}, {"Name", "Ash"}}),
            "Result=Error\r\nError=Ring game is already running");
  // Deleting a game that is online is refused; the game must be taken off line first.
  EXPECT_EQ(Text({{"Command", "RingGamesDelete"}, {"Name", "Ash"}}),
            "Result=Error\r\nError=Ring game is online");
  EXPECT_EQ(Text({{"Command", "RingGamesPlaying"}, {"Name", "Ash"}, {"JSON", "yes"}}),
            "{\"Result\":\"Ok\",\"Count\":0,\"Player\":[],\"Seat\":[],\"Chips\":[],\"Net\":[],"
            "\"Away\":[]}");
  EXPECT_EQ(Text({{"Command", "RingGamesWaiting"}, {"Name", "Ash"}}), "Result=Ok\r\nCount=0\r\n");
  // With Now=YES the game goes off line at once; WaitClosed waits until it has finished closing,
  // so the delete below finds it off line.
  EXPECT_EQ(Text({{"Command", "RingGamesOffline"}, {"Name", "Ash"}, {"Now", "YES"}}), "Result=Ok");
  FindRingGame(FOps, "Ash")->WaitClosed();
  EXPECT_EQ(Text({{"Command", "RingGamesDelete"}, {"Name", "Ash"}}), "Result=Ok");
  EXPECT_EQ(Text({{"Command", "RingGamesGet"}, {"Name", "Ash"}}),
            "Result=Error\r\nError=Ring game not found");
  // A message of only spaces counts as missing, even when "*" names every game.
  EXPECT_EQ(Text({{"Command", "RingGamesMessage"}, {"Name", "*"}, {"Message", "  "}}),
            "Result=Error\r\nError=Message parameter missing");
}

}  // namespace
}  // namespace q7::test
