// Stored amount texts: exact both ways, refusing anything that is not a plain
// decimal within the range, never rounding.
#include <gtest/gtest.h>

#include <limits>

#include "accounts/AmountStore.h"

namespace q7 {
namespace {

// One raw unit is 0.0001, so these limits are about ±922337203685477.58.
constexpr int64_t kMaxRaw = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinRaw = std::numeric_limits<int64_t>::min();

// Whole units are written with no decimals ("20") and whole cents with two ("12.50"). Finer
// amounts keep all four digits ("123.4567"). Each text must read back to the same raw value.
TEST(AmountStoreTest, WritesWholeCentsAsUsualAndKeepsSubCentDigits) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {200000, "20"},
      {125000, "12.50"},
      {-5000, "-0.50"},
      {1, "0.0001"},
      {-1, "-0.0001"},
      {1234567, "123.4567"},
      {kMaxRaw, "922337203685477.5807"},
      {kMinRaw, "-922337203685477.5808"},
  };
  for (const auto& [raw, text] : cases) {
    EXPECT_EQ(AmountToStoreText(Amount::FromRaw(raw)), text) << raw;
    EXPECT_EQ(StoreTextToAmount(text), Amount::FromRaw(raw)) << text;
  }
}

TEST(AmountStoreTest, ReadsPlainDecimalsOnly) {
  // Surrounding spaces, a plus sign, no digits on one side of the point, leading zeros and
  // trailing zeros past four places are all accepted.
  const std::pair<const char*, int64_t> good[] = {
      {" 12 ", 120000},      {"+3", 30000}, {".75", 7500},  {"5.", 50000},
      {"1.23450000", 12345}, {"-0", 0},     {"007", 70000},
  };
  for (const auto& [text, raw] : good)
    EXPECT_EQ(StoreTextToAmount(text), Amount::FromRaw(raw)) << text;
  // A nonzero fifth decimal is refused, not rounded. Values one unit past either raw limit are
  // refused too.
  for (const char* bad :
       {"", " ", "-", ".", "abc", "12abc", "1.2.3", "1,000", "1e5", "0x10", "1.00001", "--1", "1 2",
        "922337203685477.5808", "-922337203685477.5809", "99999999999999999999"}) {
    EXPECT_FALSE(StoreTextToAmount(bad).has_value()) << bad;
  }
}

TEST(AmountStoreTest, LogFormIsShortAndValid) {
  // The log form is cut to 40 bytes, and an invalid UTF-8 byte becomes U+FFFD.
  EXPECT_EQ(StoredTextForLog(std::string(100, 'x')).size(), 40u);
  EXPECT_EQ(StoredTextForLog("ok\xff"), "ok\xEF\xBF\xBD");
}

}  // namespace
}  // namespace q7
