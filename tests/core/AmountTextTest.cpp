/*
 * Checks the Amount text functions against tables of raw values, which these cases show to be
 * ten-thousandths of a unit: 125000 reads as 12.50. Formatting rounds to the cent, with a tie
 * going to the even cent. AmountToStr drops the decimals only for whole values, AmountToNumber
 * always shows two decimals and groups thousands, and AmountToShortStr scales by K, M and B.
 * StrToAmount rounds the same way and returns its fallback for text it cannot read or that rounds
 * out of range.
 */
#include "core/AmountText.h"

#include <gtest/gtest.h>

#include <limits>

namespace q7 {
namespace {

// The two ends of the raw range, where formatting must not overflow; kMin also serves in the parse
// table as the marker for "gave the fallback".
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct TFormatCase {
  int64_t Raw;
  const char* Str;
  const char* Number;
};

TEST(AmountTextTest, AmountToStrAndNumber) {
  // Decimals stay whenever the value is not whole: raw 1 is 0.0001, which rounds to 0.00 and still
  // prints "0.00". Raw -1 loses its sign because it rounds to zero. kMax is 922337203685477.5807,
  // which rounds down to .58.
  const TFormatCase cases[] = {
      {125000, "12.50", "12.50"},
      {200000, "20", "20.00"},
      {1, "0.00", "0.00"},
      {-1, "0.00", "0.00"},
      {-5000, "-0.50", "-0.50"},
      {10000000000, "1000000", "1,000,000.00"},
      {12005000, "1200.50", "1,200.50"},
      {0, "0", "0.00"},
      {50, "0.00", "0.00"},   // half a cent, 0 is even
      {150, "0.02", "0.02"},  // one and a half cents, 2 is even
      {151, "0.02", "0.02"},
      {199999, "20.00", "20.00"},
      {-9999999999, "-1000000.00", "-1,000,000.00"},
      {kMax, "922337203685477.58", "922,337,203,685,477.58"},
      {kMin, "-922337203685477.58", "-922,337,203,685,477.58"},
      {-9223372036854770000, "-922337203685477", "-922,337,203,685,477.00"},
  };
  for (const TFormatCase& c : cases) {
    SCOPED_TRACE(c.Raw);
    EXPECT_EQ(AmountToStr(Amount::FromRaw(c.Raw)), c.Str);
    EXPECT_EQ(AmountToNumber(Amount::FromRaw(c.Raw)), c.Number);
  }
}

TEST(AmountTextTest, AmountToShortStr) {
  // Values under 10000 units are written out in full; larger ones are divided by a thousand, a
  // million or a billion and keep two decimals unless whole. 999999 units stays at K as 1000.00K,
  // and -50000 is not scaled.
  const std::pair<int64_t, const char*> cases[] =
      {
          {9999 * 10000LL, "9999"},     {99995000, "9999.50"},
          {10000 * 10000LL, "10K"},     {25000 * 10000LL, "25K"},
          {12345 * 10000LL, "12.34K"},  // 12.345: the half cent rounds to the even cent
          {1500000 * 10000LL, "1.50M"}, {999999 * 10000LL, "1000.00K"},
          {1000000000 * 10000LL, "1B"}, {2500000000 * 10000LL, "2.50B"},
          {-50000 * 10000LL, "-50000"}, {kMax, "922337.20B"},
      };
  for (const auto& [raw, text] : cases) {
    SCOPED_TRACE(raw);
    EXPECT_EQ(AmountToShortStr(Amount::FromRaw(raw)), text);
  }
}

struct TParseCase {
  const char* Text;
  int64_t Raw;  // kMin marks "gives the default"
};

TEST(AmountTextTest, StrToAmount) {
  const TParseCase cases[] = {
      {"12", 120000},
      {" 12 ", 120000},
      {"+3.5", 35000},
      {"-3.5", -35000},
      {".75", 7500},
      {"5.", 50000},
      {"1.005", 10000},  // half a cent rounds to the even cent
      {"1.015", 10200},
      {"1.025", 10200},
      {"2.675", 26800},
      {"1.0050001", 10100},
      {"1.0049999", 10000},
      {"-1.005", -10000},
      {"-1.015", -10200},
      {"0.995", 10000},
      {"1.999", 20000},
      {"007.10", 71000},
      {"0.0001", 0},
      {"-0", 0},
      {"922337203685477.58", 9223372036854775800},
      {"-922337203685477.58", -9223372036854775800},
      {"922337203685477.584", 9223372036854775800},
      {"922337203685477.585", 9223372036854775800},  // half: 58 is even
      {"922337203685477.586", kMin},                 // rounds up past the range
      {"922337203685477.59", kMin},
      {"922337203685478", kMin},
      {"99999999999999999999999999", kMin},
      {"0.000000000000000000000000001", 0},
      {"", kMin},
      {"-", kMin},
      {".", kMin},
      {"abc", kMin},
      {"1,000", kMin},
      {"1e3", kMin},
      {"0x10", kMin},
      {"1.2.3", kMin},
      {"--1", kMin},
      {"1 2", kMin},
      {"12a", kMin},
      {"NaN", kMin},
  };
  // Every unreadable case returns this fallback rather than 0, so kMin in the table tells a
  // failure apart from text that parses to zero.
  const Amount fallback = Amount::FromRaw(kMin);
  for (const TParseCase& c : cases) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(StrToAmount(c.Text, fallback).Raw(), c.Raw);
  }
  // With no fallback argument, unreadable text gives 0.
  EXPECT_EQ(StrToAmount("junk").Raw(), 0);
}

TEST(AmountTextTest, Currency) {
  EXPECT_EQ(AmountToCurrency(Amount::FromRaw(125000), "$%1%"), "$12.50");
  EXPECT_EQ(AmountToCurrency(Amount::FromRaw(200000), "%1% EUR"), "20 EUR");
  EXPECT_EQ(TextToCurrency("10+1", "%1% chips"), "10+1 chips");
  EXPECT_EQ(TextToCurrency("10+1", "chips"), "10+1");
  EXPECT_EQ(AmountToCurrency(Amount::FromUnits(5), "no placeholder"), "5");
  EXPECT_EQ(TextToCurrency("7", "%1%/%1%"), "7/7");
}

TEST(AmountTextTest, StrToAmountReadsWhatAmountToStrWrites) {
  // Each value is a whole number of cents, since StrToAmount rounds to cents and could not give
  // back a raw value such as 125001.
  for (int64_t raw : {int64_t{0}, int64_t{125000}, int64_t{-5000}, int64_t{9223372036854775800},
                      int64_t{-9223372036854775800}, int64_t{100}}) {
    SCOPED_TRACE(raw);
    EXPECT_EQ(StrToAmount(AmountToStr(Amount::FromRaw(raw))).Raw(), raw);
  }
}

}  // namespace
}  // namespace q7
