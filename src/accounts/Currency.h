#pragma once
// The two currencies every account holds, and how a withdrawal treats a
// balance that cannot cover it.
#include <cstdint>
#include <string_view>

namespace q7 {

// Primary ("Balance") and secondary ("Balance2"). Values index per-currency arrays.
enum TCurrency : uint8_t { curPrimary = 0, curSecondary = 1 };
inline constexpr int kCurrencyCount = 2;

// DecBalance: negAllow may take the balance below zero; negZero takes at most
// what is there (a negative balance is brought back to exactly 0); negSkip
// takes the whole amount or nothing.
enum TAllowNegative : uint8_t { negAllow, negZero, negSkip };

// "Primary" / "Secondary": the transaction currency texts.
inline std::string_view CurrencyText(TCurrency currency) {
  return currency == curPrimary ? "Primary" : "Secondary";
}
// "" / "2": the suffix of field, row and event names of the secondary currency.
inline std::string_view CurrencySuffix(TCurrency currency) {
  return currency == curPrimary ? "" : "2";
}

}  // namespace q7
