// The 6-byte real held as the double of the same value, for long chains of
// arithmetic (the rotation and the projection of every point): each operation
// is the double's, rounded again to the 6-byte real's 40 bits and range, and
// gives the bits of Real48's own operation, several times faster.
//
// Why that is exact: a double result is the exact result rounded to 53 bits.
// Rounding that once more to 40 bits gives what rounding the exact result
// would, except where the 53-bit result lies on a boundary between two 40-bit
// roundings (a midpoint: the 13 bits dropped are 1 followed by zeros); there,
// and where the result leaves the 6-byte real's range or divides by zero,
// Real48's exact operation decides, but for a sum the double holds exactly,
// which is a tie. Doubles are rounded alike on every machine, so the results
// are the same everywhere.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "numeric/real48.h"
#include "numeric/rounded_double.h"

namespace veltrix {

// A double's bits and back, through memcpy: emscripten's C++ library has no
// std::bit_cast yet.
inline std::uint64_t BitsOfDouble(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline double DoubleOfBits(std::uint64_t bits) {
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class Real48Double {
 public:
  constexpr Real48Double() = default;
  explicit Real48Double(Real48 value) : value_(DoubleOfBits(DoubleBitsOf(value.Bits()))) {}

  Real48 ToReal48() const { return Real48::FromBits(Real48BitsOfDouble(BitsOfDouble(value_))); }
  // Exact: every 6-byte real is a double.
  double Value() const { return value_; }

  friend Real48Double operator+(Real48Double a, Real48Double b) {
    return RoundedSum(a.value_, b.value_, a, b, ExactSum);
  }
  friend Real48Double operator-(Real48Double a, Real48Double b) {
    return RoundedSum(a.value_, -b.value_, a, b, ExactDifference);
  }
  friend Real48Double operator*(Real48Double a, Real48Double b) {
    return Rounded(a.value_ * b.value_, a, b, ExactProduct);
  }
  friend Real48Double operator/(Real48Double a, Real48Double b) {
    if (b.value_ == 0) return ExactQuotient(a, b);
    return Rounded(a.value_ / b.value_, a, b, ExactQuotient);
  }
  friend Real48Double operator-(Real48Double a) { return FromDouble(a.value_ == 0 ? 0.0 : -a.value_); }

  friend bool operator==(Real48Double a, Real48Double b) { return a.value_ == b.value_; }
  friend bool operator<(Real48Double a, Real48Double b) { return a.value_ < b.value_; }
  friend bool operator<=(Real48Double a, Real48Double b) { return a.value_ <= b.value_; }

  friend Real48Double Abs(Real48Double a) { return FromDouble(a.value_ < 0 ? -a.value_ : a.value_); }

  // Halves away from zero; saturates at the int64 range, as Real48's does.
  friend std::int64_t RoundToInteger(Real48Double a) {
    if (!(a.value_ < 0x1p63 && a.value_ > -0x1p63)) {
      return a.value_ < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    auto integral = static_cast<std::int64_t>(a.value_);               // toward zero
    const double fraction = a.value_ - static_cast<double>(integral);  // exact
    if (fraction >= 0.5) ++integral;
    if (fraction <= -0.5) --integral;
    return integral;
  }

 private:
  static constexpr int kDroppedBits = 52 - kReal48FractionBits;  // 13
  static constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;
  static constexpr std::uint64_t kMidpoint = std::uint64_t{1} << (kDroppedBits - 1);
  static constexpr int kExponentShift = 52;
  static constexpr std::uint64_t kExponentField = 0x7FF;
  // A double's biased exponent less this is the 6-byte real's biased exponent.
  static constexpr int kExponentDifference = 1023 - kReal48Bias;

  static Real48Double FromDouble(double value) {
    Real48Double result;
    result.value_ = value;
    return result;
  }

  static constexpr std::uint64_t DoubleBitsOf(std::uint64_t bits) {
    const std::uint64_t exponent = bits & kReal48ExponentMask;
    if (exponent == 0) return 0;
    return ((bits & kReal48SignBit) << 16) | ((exponent + kExponentDifference) << kExponentShift) |
           (((bits >> kReal48FractionShift) & kReal48FractionMask) << kDroppedBits);
  }

  // Of a double on the 6-byte real's grid and in its range, or 0.
  static constexpr std::uint64_t Real48BitsOfDouble(std::uint64_t bits) {
    const std::uint64_t exponent = (bits >> kExponentShift) & kExponentField;
    if (exponent == 0) return 0;
    return (exponent - kExponentDifference) | (((bits >> kDroppedBits) & kReal48FractionMask) << kReal48FractionShift) |
           ((bits >> 16) & kReal48SignBit);
  }

  // Real48's own operations, for the rare cases; out of line, so that the
  // common path stays small enough to be inlined into every chain.
  using Exact = Real48Double (*)(Real48Double, Real48Double);
  [[gnu::noinline]] static Real48Double ExactSum(Real48Double a, Real48Double b) {
    return Real48Double(a.ToReal48() + b.ToReal48());
  }
  [[gnu::noinline]] static Real48Double ExactDifference(Real48Double a, Real48Double b) {
    return Real48Double(a.ToReal48() - b.ToReal48());
  }
  [[gnu::noinline]] static Real48Double ExactProduct(Real48Double a, Real48Double b) {
    return Real48Double(a.ToReal48() * b.ToReal48());
  }
  [[gnu::noinline]] static Real48Double ExactQuotient(Real48Double a, Real48Double b) {
    return Real48Double(a.ToReal48() / b.ToReal48());
  }

  // A sum on a midpoint that the double holds exactly is a tie of the exact
  // sum, and goes to the even neighbour, as Real48's own rounding does; such
  // ties are common, as sums of near exponents need few bits more than 40.
  // The test is on the double as stored, not on a wider register's value.
  static Real48Double RoundedSum(double x, double y, Real48Double a, Real48Double b, Exact exact) {
    const double sum = RoundedToDouble(x + y);
    std::uint64_t bits = BitsOfDouble(sum);
    if ((bits & kDroppedMask) == kMidpoint) {
      if (!IsExactSum(x, y, sum)) return exact(a, b);
      bits = (bits & (kMidpoint << 1)) != 0 ? bits + kMidpoint : bits - kMidpoint;
    }
    return RoundedBits(bits, a, b, exact);
  }

  static Real48Double Rounded(double value, Real48Double a, Real48Double b, Exact exact) {
    return RoundedBits(BitsOfDouble(value), a, b, exact);
  }

  static Real48Double RoundedBits(std::uint64_t bits, Real48Double a, Real48Double b, Exact exact) {
    if ((bits << 1) == 0) return Real48Double();  // either zero
    if ((bits & kDroppedMask) == kMidpoint) return exact(a, b);
    bits = (bits + kMidpoint) & ~kDroppedMask;  // to nearest; a carry moves the exponent on
    const auto exponent = static_cast<int>((bits >> kExponentShift) & kExponentField) - kExponentDifference;
    if (exponent < 1 || exponent > kReal48LargestBiasedExponent) return exact(a, b);
    return FromDouble(DoubleOfBits(bits));
  }

  double value_ = 0.0;
};

}  // namespace veltrix
