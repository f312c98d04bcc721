// Whole hands through THandPlay on a fake table: a stacked deck, the manual
// clock and scripted clicks.
#include <gtest/gtest.h>

#include <cstdio>

#include "table/HandPlay.h"
#include "table/support/FakeTableHost.h"

namespace q7 {
namespace {

using test::TClick;
using test::TFakeTableHost;

Amount A(int64_t units) {
  return Amount::FromUnits(units);
}

[[maybe_unused]] std::vector<TCardCode> Codes(std::initializer_list<const char*> texts) {
  std::vector<TCardCode> codes;
  for (const char* text : texts) codes.push_back(CardFromText(text));
  return codes;
}

TEST(HandPlayTest, Explore) {
  TFakeTableHost host;
  host.Sit(1, "ann", 100);
  host.Sit(2, "bob", 100);
  host.Sit(3, "cat", 100);
  THandPlay play;
  EXPECT_EQ(play.PlayHand(host), hoPlayed);
  for (const std::string& line : host.Recorder.Snapshot()) std::printf("%s\n", line.c_str());
  EXPECT_EQ(host.TotalChips(), A(300));
}

}  // namespace
}  // namespace q7
