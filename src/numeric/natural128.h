// The unsigned 128-bit integer of the software formats: the compiler's own
// where the machine has one, elsewhere (32-bit machines) two 64-bit halves.
#pragma once

#include <compare>
#include <cstdint>
#include <type_traits>

namespace veltrix {

// Only the operations the formats use, each as the compiler's would give it:
// shifts by 0 to 127 bits, arithmetic modulo 2^128, division by any nonzero value.
class Natural128Halves {
 public:
  constexpr Natural128Halves() = default;
  // Implicit, as a built-in integer widens: Natural128{root} * root.
  constexpr Natural128Halves(std::uint64_t value) : low_(value) {}  // NOLINT(google-explicit-constructor)
  static constexpr Natural128Halves FromHalves(std::uint64_t high, std::uint64_t low) {
    Natural128Halves value;
    value.high_ = high;
    value.low_ = low;
    return value;
  }

  constexpr std::uint64_t High() const { return high_; }
  constexpr std::uint64_t Low() const { return low_; }

  // A narrowing cast keeps the low bits and drops the high half, as a built-in unsigned conversion
  // would. bool is excluded because testing low_ alone would turn 2^64 into false; the operator
  // below looks at both halves.
  template <typename Integer>
  requires(std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>) explicit constexpr operator Integer() const {
    return static_cast<Integer>(low_);
  }
  explicit constexpr operator bool() const { return (high_ | low_) != 0; }
  // Near the value, not always the nearest double: enough for an estimate.
  explicit constexpr operator double() const { return static_cast<double>(high_) * 0x1p64 + static_cast<double>(low_); }

  // Needed beside the ordering: a hand-written <=> does not supply ==, while != follows from this
  // one.
  friend constexpr bool operator==(const Natural128Halves&, const Natural128Halves&) = default;
  friend constexpr std::strong_ordering operator<=>(const Natural128Halves& a, const Natural128Halves& b) {
    return a.high_ != b.high_ ? a.high_ <=> b.high_ : a.low_ <=> b.low_;
  }

  // Shift 0 returns early because the last line would otherwise shift a 64-bit half by 64, which
  // is undefined. From 64 up only the low half survives, moved into the high one: 1 << 68 gives
  // high 16, low 0.
  friend constexpr Natural128Halves operator<<(Natural128Halves value, int shift) {
    if (shift == 0) return value;
    if (shift >= 64) return FromHalves(value.low_ << (shift - 64), 0);
    return FromHalves((value.high_ << shift) | (value.low_ >> (64 - shift)), value.low_ << shift);
  }
  friend constexpr Natural128Halves operator>>(Natural128Halves value, int shift) {
    if (shift == 0) return value;
    if (shift >= 64) return FromHalves(0, value.high_ >> (shift - 64));
    return FromHalves(value.high_ >> shift, (value.low_ >> shift) | (value.high_ << (64 - shift)));
  }
  friend constexpr Natural128Halves operator&(Natural128Halves a, Natural128Halves b) {
    return FromHalves(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr Natural128Halves operator|(Natural128Halves a, Natural128Halves b) {
    return FromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  // An unsigned sum wrapped exactly when it is smaller than an operand, and that is the carry: low
  // halves 2^64-1 and 1 give 0, so 1 goes into the high half.
  friend constexpr Natural128Halves operator+(Natural128Halves a, Natural128Halves b) {
    const std::uint64_t low = a.low_ + b.low_;
    return FromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr Natural128Halves operator-(Natural128Halves a, Natural128Halves b) {
    return FromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  // The product of the two high halves has weight 2^128 and vanishes from the result. The cross
  // products land in the high half, where their own overflow is lost for the same reason.
  friend constexpr Natural128Halves operator*(Natural128Halves a, Natural128Halves b) {
    const Natural128Halves low = ProductOf(a.low_, b.low_);
    return FromHalves(low.high_ + a.high_ * b.low_ + a.low_ * b.high_, low.low_);
  }
  friend constexpr Natural128Halves operator/(Natural128Halves a, Natural128Halves b);
  friend constexpr Natural128Halves operator%(Natural128Halves a, Natural128Halves b);

  constexpr Natural128Halves& operator<<=(int shift) { return *this = *this << shift; }
  constexpr Natural128Halves& operator>>=(int shift) { return *this = *this >> shift; }
  constexpr Natural128Halves& operator++() { return *this = *this + 1; }
  constexpr Natural128Halves& operator--() { return *this = *this - 1; }

 private:
  // Only declared here, since it holds two values of this class, which is still incomplete;
  // Divide, / and % are therefore defined after it.
  struct Division;

  // The full 128-bit product of two 64-bit halves, from four 32-bit products.
  static constexpr Natural128Halves ProductOf(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLowWord = 0xFFFFFFFFu;
    const std::uint64_t lowLow = (a & kLowWord) * (b & kLowWord);
    const std::uint64_t lowHigh = (a & kLowWord) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & kLowWord);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    // Three terms below 2^32 cannot overflow 64 bits; what exceeds 32 bits is the carry into the
    // high half. With both factors 2^64-1 this is 0xFFFFFFFE + 1 + 1 = 2^32, so the carry is 1.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLowWord) + (highLow & kLowWord);
    return FromHalves(highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
                      (middle << 32) | (lowLow & kLowWord));
  }

  // Zero has length 0 and is tested first, because __builtin_clzll is undefined for 0.
  static constexpr int BitLength(Natural128Halves value) {
    if (value.high_ != 0) return 128 - __builtin_clzll(value.high_);
    return value.low_ != 0 ? 64 - __builtin_clzll(value.low_) : 0;
  }

  static constexpr Division Divide(Natural128Halves dividend, Natural128Halves divisor);

  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

// Holds dividend = quotient * divisor + remainder, with remainder < divisor.
struct Natural128Halves::Division {
  Natural128Halves quotient;
  Natural128Halves remainder;
};

// Long division one bit at a time, from the divisor lined up under the
// dividend's highest bit; 64-bit operands use the machine's own division.
constexpr Natural128Halves::Division Natural128Halves::Divide(Natural128Halves dividend, Natural128Halves divisor) {
  if (dividend.high_ == 0 && divisor.high_ == 0) return {dividend.low_ / divisor.low_, dividend.low_ % divisor.low_};
  // Past this line the dividend is at least the divisor, so the shift below cannot be negative.
  if (dividend < divisor) return {0, dividend};
  const int shift = BitLength(dividend) - BitLength(divisor);
  Natural128Halves quotient;
  Natural128Halves remainder = dividend;
  // Before each step the remainder is below divisor << (bit + 1), so one subtraction at most is
  // enough. For 2^64 / 3 the lengths are 65 and 2, so bit starts at 63: 3 << 63 is too large, then
  // 3 << 62 fits and leaves 2^62.
  for (int bit = shift; bit >= 0; --bit) {
    const Natural128Halves part = divisor << bit;
    if (remainder >= part) {
      remainder = remainder - part;
      quotient = quotient | (Natural128Halves{1} << bit);
    }
  }
  return {quotient, remainder};
}

constexpr Natural128Halves operator/(Natural128Halves a, Natural128Halves b) {
  return Natural128Halves::Divide(a, b).quotient;
}
constexpr Natural128Halves operator%(Natural128Halves a, Natural128Halves b) {
  return Natural128Halves::Divide(a, b).remainder;
}

#if defined(__SIZEOF_INT128__)
// The __extension__ keeps pedantic builds from warning about the non-standard __int128.
__extension__ typedef unsigned __int128 Natural128;
#else
using Natural128 = Natural128Halves;
#endif

}  // namespace veltrix
