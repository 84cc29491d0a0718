// Sine and cosine against exact arithmetic: the constant bits of pi/2 they
// reduce by, and the reduction of the largest arguments of the extended format.
#include "numeric/trig.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "exact_reference.h"
#include "numeric/half_pi.h"

namespace veltrix {
namespace {

using testing::CompareMagnitudes;
using testing::Dyadic;
using testing::Natural;

// arctan(1/m) * 2^bits, less than `terms` + 1 units low or high: each term is
// truncated once, and the first term left out is below a unit.
Natural ArcTangentOfInverse(std::uint32_t m, int bits, int& terms) {
  Natural power = Natural(1).ShiftedLeft(bits);
  power.DivideInPlace(m);
  Natural positive = power;
  Natural negative;
  terms = 1;
  for (std::uint32_t n = 1; !power.IsZero(); ++n, ++terms) {
    power.DivideInPlace(m * m);
    Natural term = power;
    term.DivideInPlace(2 * n + 1);
    if (n % 2 == 0) {
      positive = positive.Plus(term);
    } else {
      negative = negative.Plus(term);
    }
  }
  return positive.Minus(negative);
}

TEST(HalfPi, IsTheTruncationOfMachinsFormula) {
  // pi/2 = 8 arctan(1/5) - 2 arctan(1/239), worked 64 bits wider than the table.
  constexpr int kGuardBits = 64;
  const int bits = kHalfPiFractionBits + kGuardBits;
  int fifthTerms = 0;
  int otherTerms = 0;
  const Natural fifth = ArcTangentOfInverse(5, bits, fifthTerms);
  const Natural other = ArcTangentOfInverse(239, bits, otherTerms);
  const Natural approximation = fifth.ShiftedLeft(3).Minus(other.ShiftedLeft(1));
  const Natural error(8 * (fifthTerms + 1) + 2 * (otherTerms + 1));

  Natural table;
  for (std::uint32_t limb : kHalfPiLimbs) table = table.ShiftedLeft(32).Plus(Natural(limb));
  // table * 2^64 <= pi/2 * 2^bits < (table + 1) * 2^64, whatever the error.
  EXPECT_LE(Compare(table.ShiftedLeft(kGuardBits).Plus(error), approximation), 0);
  EXPECT_LT(Compare(approximation.Plus(error), table.Plus(Natural(1)).ShiftedLeft(kGuardBits)), 0);
}

Dyadic DyadicOf(const RoundedValue& value) { return {value.negative, Natural(value.significand), value.exponent}; }

Dyadic Negated(Dyadic value) {
  value.negative = !value.negative;
  return value;
}

// Whether a and b are less than 2^-60 apart.
bool Close(const Dyadic& a, const Dyadic& b) {
  return CompareMagnitudes(testing::Sum(a, Negated(b)), Dyadic{false, Natural(1), -60}) < 0;
}

// sin 2x = 2 sin x cos x and cos 2x = cos^2 x - sin^2 x, each value rounded to
// 64 bits (less than 2^-64 off). They fail where x and 2x are not reduced by
// the same pi/2, as when the bits of the table are taken from the wrong place
// for arguments as large as these.
TEST(SineOrCosine, DoubleAnglesHoldUpToTheLargestExtendedArguments) {
  const std::uint64_t significands[] = {0xC90FDAA22168C234, 0xFFFFFFFFFFFFFFFF, 0x8000000000000001};
  const int exponents[] = {-70, -1, 0, 40, 300, 1000, 4093, 9001, 16318, 16319};
  for (std::uint64_t significand : significands) {
    for (int exponent : exponents) {
      const Dyadic sine = DyadicOf(SineOrCosine(false, false, significand, exponent, 64));
      const Dyadic cosine = DyadicOf(SineOrCosine(true, false, significand, exponent, 64));
      const Dyadic doubleSine = DyadicOf(SineOrCosine(false, false, significand, exponent + 1, 64));
      const Dyadic doubleCosine = DyadicOf(SineOrCosine(true, false, significand, exponent + 1, 64));
      const Dyadic two{false, Natural(2), 0};
      EXPECT_TRUE(Close(doubleSine, testing::Product(two, testing::Product(sine, cosine))))
          << std::hex << significand << std::dec << " * 2^" << exponent;
      EXPECT_TRUE(
          Close(doubleCosine, testing::Sum(testing::Product(cosine, cosine), Negated(testing::Product(sine, sine)))))
          << std::hex << significand << std::dec << " * 2^" << exponent;
    }
  }
}

TEST(SineOrCosine, RefusesArgumentsBeyondEveryFormat) {
  EXPECT_NO_THROW(SineOrCosine(false, false, 0xFFFFFFFFFFFFFFFF, kArgumentBitsBelow - 64, 64));
  EXPECT_THROW(SineOrCosine(false, false, 1, kArgumentBitsBelow, 64), std::out_of_range);
  EXPECT_THROW(SineOrCosine(true, true, 0xFFFFFFFFFFFFFFFF, kArgumentBitsBelow - 63, 64), std::out_of_range);
}

}  // namespace
}  // namespace veltrix
