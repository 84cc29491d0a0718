// The x87 extended format computed in integers, for machines whose long double
// is another format: 64-bit significand with an explicit leading one, 15-bit
// exponent of bias 16383, subnormals, infinities and NaN; every operation is
// exact, then rounded once to nearest, ties to even, as the x87 does with its
// precision set to 64 bits. The same values as a native x87 long double, bit
// for bit, on any machine.
#pragma once

#include <cstdint>

namespace veltrix {

class Extended {
 public:
  constexpr Extended() = default;
  // Exact: every float, double and 64-bit integer fits.
  explicit Extended(float value);
  explicit Extended(double value);
  explicit Extended(long long value);
  explicit Extended(int value) : Extended(static_cast<long long>(value)) {}
  // Rounded to nearest where long double is wider; for tests and tools,
  // never on the program's paths.
  explicit Extended(long double value);

  // The two fields of the x87 layout: sign and biased exponent, significand.
  static constexpr Extended FromFields(std::uint16_t signExponent, std::uint64_t significand) {
    Extended value;
    value.significand_ = significand;
    value.signExponent_ = signExponent;
    return value;
  }
  // (-1)^negative * significand * 2^exponent, rounded once.
  static Extended Scaled(bool negative, std::uint64_t significand, int exponent);
  std::uint16_t SignExponent() const { return signExponent_; }
  std::uint64_t Significand() const { return significand_; }

  // Rounded to nearest, ties to even, with the subnormals of the target;
  // beyond its range an infinity.
  float ToFloat() const;
  double ToDouble() const;
  // Exact where long double has at least 64 significand bits (x87, binary128);
  // for tests and tools, never on the program's paths.
  long double ToLongDouble() const;
  explicit operator double() const { return ToDouble(); }
  explicit operator long double() const { return ToLongDouble(); }

  bool IsNan() const { return BiasedExponent() == kInfinityExponent && significand_ != kLeadingBit; }
  bool IsInf() const { return BiasedExponent() == kInfinityExponent && significand_ == kLeadingBit; }
  bool IsZero() const { return BiasedExponent() == 0 && significand_ == 0; }
  bool SignBit() const { return (signExponent_ & 0x8000) != 0; }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b) { return a + (-b); }
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend Extended operator-(Extended a) { return FromFields(a.signExponent_ ^ 0x8000, a.significand_); }
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  // IEEE comparisons: NaN is unordered, -0 equals +0.
  friend bool operator==(Extended a, Extended b);
  friend bool operator!=(Extended a, Extended b) { return !(a == b); }
  friend bool operator<(Extended a, Extended b);
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator<=(Extended a, Extended b) { return a < b || a == b; }
  friend bool operator>=(Extended a, Extended b) { return b < a || a == b; }

  static constexpr int kBias = 16383;
  static constexpr std::uint16_t kInfinityExponent = 0x7FFF;
  static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

 private:
  int BiasedExponent() const { return signExponent_ & 0x7FFF; }

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

Extended Abs(Extended value);
// IEEE square root, correctly rounded: of -0 it is -0, of other negative
// values NaN.
Extended SquareRoot(Extended value);
// Nearest integer, ties to even; saturates at the int64 range; NaN gives 0.
std::int64_t RoundToInteger(Extended value);

}  // namespace veltrix
