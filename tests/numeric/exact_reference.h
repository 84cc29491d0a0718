// Exact arithmetic for the tests: unbounded naturals and dyadic rationals, the
// exact value of a 6-byte real, and the check that a result is the nearest one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "numeric/natural128.h"
#include "numeric/real48.h"

namespace veltrix::testing {

// An unbounded natural number, 32-bit limbs, lowest first, no leading zero limbs.
class Natural {
 public:
  Natural() = default;
  explicit Natural(Natural128 value);

  bool IsZero() const { return limbs_.empty(); }
  Natural ShiftedLeft(int bits) const;
  Natural Times(const Natural& other) const;
  Natural Plus(const Natural& other) const;
  Natural Minus(const Natural& smaller) const;  // requires smaller <= *this
  // Divides by a small divisor in place and returns the remainder.
  std::uint32_t DivideInPlace(std::uint32_t divisor);
  std::string Decimal() const;
  friend int Compare(const Natural& a, const Natural& b);

 private:
  void Trim();
  std::vector<std::uint32_t> limbs_;
};

// The natural number written in decimal digits, and 10^exponent.
Natural NaturalOfDecimal(const std::string& digits);
Natural PowerOfTen(int exponent);

// (-1)^negative * magnitude * 2^exponent.
struct Dyadic {
  bool negative = false;
  Natural magnitude;
  int exponent = 0;
};

Dyadic ExactOf(Real48 value);
Dyadic ExactOf(long double value);
Dyadic Sum(const Dyadic& a, const Dyadic& b);
Dyadic Product(const Dyadic& a, const Dyadic& b);
int CompareMagnitudes(const Dyadic& a, const Dyadic& b);

// Exact decimal expansion: digits without leading zeros (at least one digit)
// and a point placed `scale` digits from the right.
struct DecimalExpansion {
  std::string digits;
  int scale = 0;
};
DecimalExpansion ExactDecimal(const Dyadic& value);

// Checks that `result` is the value numerator / denominator rounded to the
// 6-byte format: nearest, ties to even, 0 below the smallest normal, saturated
// above the largest magnitude.
::testing::AssertionResult IsRoundedQuotient(Real48 result, const Dyadic& numerator, const Dyadic& denominator);
::testing::AssertionResult IsRounded(Real48 result, const Dyadic& exact);

}  // namespace veltrix::testing
