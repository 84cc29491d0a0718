// The 6-byte real against exact references: its byte layout, the four
// operations over a large table of operands, conversions and comparisons.
#include "numeric/real48.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <type_traits>

#include "exact_reference.h"
#include "real48_operands.h"

namespace veltrix {
namespace {

using testing::Dyadic;
using testing::ExactOf;
using testing::IsRounded;
using testing::IsRoundedQuotient;
using testing::OperandSource;

// Checks the 6-byte real from its bytes up to arithmetic, conversions and functions. Fixed tables
// pin down byte patterns, ties, saturation and underflow, while random loops judge results against
// exact values computed outside Real48. The loops start from fixed seeds, so a failing operand
// pair comes back on the next run. Many results are compared as bytes, because a comparison of
// values could miss a sign or fraction bits left on a zero. The comparison test takes double as
// its reference and so relies on widening being exact, which the conversion tests establish.
static_assert(std::is_trivially_copyable_v<Real48>);

constexpr Real48::Bytes kZeroBytes{};

constexpr int kRandomPairs = 200000;

// Negating the exact operand lets Sum serve as the reference for a - b without using Real48's own
// minus.
Dyadic Negated(Dyadic value) {
  value.negative = !value.negative;
  return value;
}

// The first byte is the exponent plus 129, the next five hold 39 fraction bits from low to high,
// and the top bit of the last is the sign. So -3.0 = -1.5 x 2^1 gives 130 = 0x82, and 0x40 for the
// half with 0x80 for the sign gives 0xC0.
TEST(Real48Layout, KnownValuesHaveTheirBytes) {
  const struct {
    double value;
    Real48::Bytes bytes;
  } cases[] = {
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {2.0, {0x82, 0, 0, 0, 0, 0}},
      {1.5, {0x81, 0, 0, 0, 0, 0x40}},
      {-3.0, {0x82, 0, 0, 0, 0, 0xC0}},
      {0.0, kZeroBytes},
      {-0.0, kZeroBytes},
      {std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0}},
      {1.0 + std::ldexp(1.0, -39), {0x81, 1, 0, 0, 0, 0}},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(Real48(entry.value).ToBytes(), entry.bytes) << entry.value;
    EXPECT_EQ(Real48::FromBytes(entry.bytes).ToDouble(), entry.value) << entry.value;
  }
}

TEST(Real48Layout, LargestMagnitudeIsAllOnes) {
  const Real48 largest = Real48::MaxMagnitude();
  EXPECT_EQ(largest.ToBytes(), (Real48::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_EQ(largest.ToDouble(), std::ldexp(std::ldexp(1.0, 40) - 1, 87));
}

TEST(Real48Layout, ZeroExponentByteMeansZero) {
  const Real48 zero = Real48::FromBytes({0, 0x12, 0x34, 0, 0, 0x80});
  EXPECT_TRUE(zero.IsZero());
  EXPECT_FALSE(zero.IsNegative());
  EXPECT_EQ(zero, Real48());
  EXPECT_EQ(zero.ToDouble(), 0.0);
}

TEST(Real48Arithmetic, ExactCasesAroundTiesAndLimits) {
  // The step between neighbours from 1 to 2; just below 1 it is half as large. Hence ulp / 2 is a
  // tie when added to 1.0 but a whole step when subtracted from it, where ulp / 4 is the tie.
  const double ulp = std::ldexp(1.0, -39);
  const Real48 largest = Real48::MaxMagnitude();
  const Real48 smallest(std::ldexp(1.0, -128));
  const struct {
    Real48 result;
    Real48 expected;
  } cases[] = {
      {Real48(1.0) + Real48(ulp / 2), Real48(1.0)},                  // tie, stays even
      {Real48(1.0 + ulp) + Real48(ulp / 2), Real48(1.0 + 2 * ulp)},  // tie, up to even
      {Real48(1.0) - Real48(ulp / 4), Real48(1.0)},                  // tie below a power of 2
      {Real48(1.0) - Real48(ulp / 2), Real48(1.0 - ulp / 2)},
      // Bits far below the larger addend break what would be a tie.
      {Real48(1.0) + Real48(ulp / 2 * (1 + ulp)), Real48(1.0 + ulp)},
      {Real48(1.0) - Real48(ulp / 4 * (1 + ulp)), Real48(1.0 - ulp / 2)},
      {Real48(2.0 - ulp) + Real48(ulp), Real48(2.0)},  // carry into the exponent
      {Real48(1.0) / Real48(3.0), Real48(std::ldexp(733007751851.0, -41))},
      {largest + largest, largest},
      {-largest - largest, -largest},
      {largest * Real48(2.0), largest},
      {largest / Real48(0.5), largest},
      {smallest * Real48(0.5), Real48()},
      {smallest / Real48(-2.0), Real48()},
      {smallest * Real48(1.0 - ulp / 2), Real48()},
      {Real48(3.0) / Real48(0), largest},
      {Real48(-3.0) / Real48(0), -largest},
      {Real48(0) / Real48(0), Real48()},
      {Real48(0) / Real48(-5.0), Real48()},
  };
  // A nonzero value divided by zero gives the largest magnitude with the dividend's sign, but zero
  // divided by zero gives zero. The product smallest * (1 - ulp / 2) fits 40 bits without
  // rounding, yet would need an exponent byte of 0, so it becomes zero.
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    EXPECT_EQ(cases[index].result.ToBytes(), cases[index].expected.ToBytes()) << "case " << index;
  }
}

TEST(Real48Arithmetic, ZeroResultsArePlainZero) {
  const Real48 results[] = {Real48(1.5) - Real48(1.5),
                            Real48(-2.0) + Real48(2.0),
                            Real48(-1.0) * Real48(0),
                            Real48(0) * Real48(-7.0),
                            -Real48(0),
                            Real48(0) / Real48(-1.0)};
  for (const Real48 result : results) {
    EXPECT_EQ(result.ToBytes(), kZeroBytes);
  }
}

TEST(Real48Arithmetic, SumIsRoundedExactSum) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 a = source.Next();
    // About half the time b is independent of a; otherwise its exponent is at most 45 away. That
    // spans the 40 significant bits and a little more, so the smaller operand may overlap the
    // larger or affect only its rounding.
    const Real48 b = source.NextNear(a);
    ASSERT_TRUE(IsRounded(a + b, Sum(ExactOf(a), ExactOf(b))))
        << ::testing::PrintToString(a) << " + " << ::testing::PrintToString(b);
  }
}

TEST(Real48Arithmetic, DifferenceIsRoundedExactDifference) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 a = source.Next();
    const Real48 b = source.NextNear(a);
    ASSERT_TRUE(IsRounded(a - b, Sum(ExactOf(a), Negated(ExactOf(b)))))
        << ::testing::PrintToString(a) << " - " << ::testing::PrintToString(b);
  }
}

TEST(Real48Arithmetic, ProductIsRoundedExactProduct) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 a = source.Next();
    const Real48 b = source.Next();
    ASSERT_TRUE(IsRounded(a * b, Product(ExactOf(a), ExactOf(b))))
        << ::testing::PrintToString(a) << " * " << ::testing::PrintToString(b);
  }
}

TEST(Real48Arithmetic, QuotientIsRoundedExactQuotient) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 a = source.Next();
    const Real48 b = source.Next();
    // About one operand in twenty is zero, and a quotient by zero has no exact value to compare
    // with; the fixed cases cover it.
    if (b.IsZero()) {
      continue;
    }
    ASSERT_TRUE(IsRoundedQuotient(a / b, ExactOf(a), ExactOf(b)))
        << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
  }
}

TEST(Real48Conversion, EveryValueSurvivesDoubleAndLongDouble) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 value = source.Next();
    ASSERT_EQ(Real48(value.ToDouble()).ToBytes(), value.ToBytes());
    ASSERT_EQ(Real48(value.ToLongDouble()).ToBytes(), value.ToBytes());
    // Two errors that cancel would pass the round trips above, so the double itself is compared
    // with the exact value. The sign is left to the next check.
    ASSERT_EQ(testing::CompareMagnitudes(ExactOf(static_cast<long double>(value.ToDouble())), ExactOf(value)), 0);
    ASSERT_EQ(value.ToDouble() < 0, value.IsNegative());
  }
}

TEST(Real48Conversion, WiderValuesAreRoundedToNearest) {
  std::mt19937_64 random(77);
  for (int round = 0; round < kRandomPairs; ++round) {
    // Significands of 64 bits, with runs of zeros that make ties likely.
    std::uint64_t significand = random() | (std::uint64_t{1} << 63);
    if (round % 3 == 0) {
      significand &= ~((std::uint64_t{1} << 24) - 1) | 1;
      significand &= ~(std::uint64_t{0xFFFF} << 2);
    }
    if (round % 3 == 1) {
      significand &= ~((std::uint64_t{1} << 24) - 1);
    }
    // The exponent runs from -200 to 39 and the significand from 2^63 to below 2^64, so magnitudes
    // go from 2^-137 to below 2^103. The low end passes under the smallest value 2^-128; the upper
    // limit is not reached.
    const int exponent = static_cast<int>(random() % 240) - 200;
    long double value = std::ldexp(static_cast<long double>(significand), exponent);
    if (round % 2 == 0) {
      value = -value;
    }
    ASSERT_TRUE(IsRounded(Real48(value), ExactOf(value))) << static_cast<double>(value);
    // Narrowing has already rounded once, so the reference is taken from the double; against the
    // wider value a correct conversion could look wrong.
    const auto asDouble = static_cast<double>(value);
    ASSERT_TRUE(IsRounded(Real48(asDouble), ExactOf(static_cast<long double>(asDouble))));
  }
}

TEST(Real48Conversion, IntegersAreRoundedToNearest) {
  const long long cases[] = {0,
                             1,
                             -1,
                             1099511627775LL,
                             1099511627777LL,
                             3298534883331LL,
                             -3298534883330LL,
                             std::numeric_limits<long long>::max(),
                             std::numeric_limits<long long>::min()};
  for (const long long value : cases) {
    EXPECT_TRUE(IsRounded(Real48(value), ExactOf(static_cast<long double>(value)))) << value;
  }
  EXPECT_EQ(Real48(1099511627777LL).ToDouble(), 1099511627776.0);  // tie to even
  EXPECT_EQ(Real48(3298534883331LL).ToDouble(), 3298534883332.0);  // tie to even, upwards
  EXPECT_EQ(Real48(-12).ToDouble(), -12.0);
}

TEST(Real48Conversion, OutOfRangeAndNonFiniteValues) {
  const Real48 largest = Real48::MaxMagnitude();
  const struct {
    long double value;
    Real48 expected;
  } cases[] = {
      {std::numeric_limits<long double>::quiet_NaN(), Real48()},
      {std::numeric_limits<long double>::infinity(), largest},
      {-std::numeric_limits<long double>::infinity(), -largest},
      {1e300L, largest},
      {-1e39L, -largest},
      {1e-300L, Real48()},
      {-std::ldexp(1.0L, -129), Real48()},
      {std::ldexp(1.0L, -128) * (1 - std::ldexp(1.0L, -41)), Real48(std::ldexp(1.0, -128))},
  };
  // NaN becomes zero and infinities saturate. At the low end rounding comes before the range
  // check: 2^-128 x (1 - 2^-41) is a tie that goes up to 2^-128 and survives, whereas 2^-129 needs
  // no rounding and becomes zero instead of being lifted to the smallest value.
  for (const auto& entry : cases) {
    EXPECT_EQ(Real48(entry.value).ToBytes(), entry.expected.ToBytes()) << static_cast<double>(entry.value);
  }
}

TEST(Real48Comparison, OrderMatchesTheExactValues) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 a = source.Next();
    // Equal pairs hardly arise by chance, so one round in four forces them to exercise the
    // equality side of all six operators.
    const Real48 b = round % 4 == 0 ? a : source.NextNear(a);
    const double x = a.ToDouble();
    const double y = b.ToDouble();
    ASSERT_EQ(a == b, x == y);
    ASSERT_EQ(a != b, x != y);
    ASSERT_EQ(a < b, x < y);
    ASSERT_EQ(a <= b, x <= y);
    ASSERT_EQ(a > b, x > y);
    ASSERT_EQ(a >= b, x >= y);
  }
}

TEST(Real48Functions, AbsAndNegation) {
  EXPECT_EQ(Abs(Real48(-2.5)).ToDouble(), 2.5);
  EXPECT_EQ(Abs(Real48(2.5)).ToDouble(), 2.5);
  EXPECT_EQ((-Real48(2.5)).ToDouble(), -2.5);
  EXPECT_EQ((-Real48::MaxMagnitude()).ToBytes(), (Real48::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(Real48Functions, SquareRootSineAndCosine) {
  const struct {
    Real48 result;
    double expected;
  } exact[] = {
      {Sqrt(Real48(4.0)), 2.0},  {Sqrt(Real48(2.25)), 1.5}, {Sqrt(Real48(0)), 0.0},
      {Sqrt(Real48(-4.0)), 0.0}, {Sin(Real48(0)), 0.0},     {Cos(Real48(0)), 1.0},
  };
  for (const auto& entry : exact) {
    EXPECT_EQ(entry.result.ToDouble(), entry.expected);
  }
  // sqrt 2 = 1.41421356237309504880..., rounded to 40 bits.
  EXPECT_EQ(Sqrt(Real48(2.0)).ToBytes(), Real48(1.41421356237309504880L).ToBytes());
  // Argument and result are both rounded to 40 bits. The step is 2^-40, about 9.1e-13, just above
  // 0.5 and half that just below, so 1e-12 allows about one step of error.
  EXPECT_NEAR(Sin(Real48(0.52359877559829887308L)).ToDouble(), 0.5, 1e-12);  // pi / 6
  EXPECT_NEAR(Cos(Real48(1.04719755119659774615L)).ToDouble(), 0.5, 1e-12);  // pi / 3
}

}  // namespace
}  // namespace veltrix
