#pragma once
// Money and chips: a signed 64-bit fixed-point number with four decimal places
// (stored value = amount x 10000). No floating point ever touches an Amount.
// Text forms live in core/AmountText.h.
#include <compare>
#include <cstdint>
#include <optional>

namespace q7 {

class Amount {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Amount() = default;
  static constexpr Amount FromRaw(int64_t raw) { return Amount(raw); }
  // Whole units (1 -> 1.0000); the caller keeps the value inside the range.
  static constexpr Amount FromUnits(int64_t units) { return Amount(units * kScale); }

  constexpr int64_t Raw() const { return FRaw; }
  constexpr bool IsZero() const { return FRaw == 0; }
  constexpr bool IsNegative() const { return FRaw < 0; }

  constexpr auto operator<=>(const Amount&) const = default;
  constexpr Amount operator-() const { return Amount(-FRaw); }
  constexpr Amount operator+(Amount other) const { return Amount(FRaw + other.FRaw); }
  constexpr Amount operator-(Amount other) const { return Amount(FRaw - other.FRaw); }
  constexpr Amount& operator+=(Amount other) { FRaw += other.FRaw; return *this; }
  constexpr Amount& operator-=(Amount other) { FRaw -= other.FRaw; return *this; }
  constexpr Amount operator*(int64_t n) const { return Amount(FRaw * n); }

  // Overflow-checked forms for sums built from outside input: nothing when the
  // result would leave the 64-bit range.
  std::optional<Amount> CheckedAdd(Amount other) const {
    int64_t r;
    if (__builtin_add_overflow(FRaw, other.FRaw, &r)) return std::nullopt;
    return Amount(r);
  }
  std::optional<Amount> CheckedSub(Amount other) const {
    int64_t r;
    if (__builtin_sub_overflow(FRaw, other.FRaw, &r)) return std::nullopt;
    return Amount(r);
  }
  std::optional<Amount> CheckedMul(int64_t n) const {
    int64_t r;
    if (__builtin_mul_overflow(FRaw, n, &r)) return std::nullopt;
    return Amount(r);
  }

 private:
  constexpr explicit Amount(int64_t raw) : FRaw(raw) {}
  int64_t FRaw = 0;
};

}  // namespace q7
