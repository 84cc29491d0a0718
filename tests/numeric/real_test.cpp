// The coordinate real of the build in force: storing with saturation,
// constants rounded to storage, and the build's rule for rounding halves.
#include "numeric/real.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

namespace veltrix {
namespace {

constexpr std::int64_t kLargestInteger = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallestInteger = std::numeric_limits<std::int64_t>::min();

// The largest stored magnitude of the build.
double LargestStored() { return kSoftwareReal ? std::ldexp(std::ldexp(1.0, 40) - 1, 87) : FLT_MAX; }

TEST(RoundToInteger, HalvesFollowTheBuildRule) {
  const struct {
    double value;
    std::int64_t coprocessor;  // ties to even
    std::int64_t software;     // ties away from zero
  } cases[] = {
      {0.5, 0, 1},  {1.5, 2, 2},     {2.5, 2, 3}, {-0.5, 0, -1}, {-2.5, -2, -3},
      {0.49, 0, 0}, {-1.75, -2, -2}, {7.0, 7, 7}, {0.0, 0, 0},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(RoundToInteger(WideFromDouble(entry.value)), kSoftwareReal ? entry.software : entry.coprocessor)
        << entry.value;
  }
}

TEST(RoundToInteger, SaturatesAtTheIntegerRange) {
  EXPECT_EQ(RoundToInteger(WideFromDouble(1e30)), kLargestInteger);
  EXPECT_EQ(RoundToInteger(WideFromDouble(-1e30)), kSmallestInteger);
  EXPECT_EQ(RoundToInteger(WideFromDouble(std::ldexp(1.0, 63))), kLargestInteger);
  EXPECT_EQ(RoundToInteger(WideFromDouble(-std::ldexp(1.0, 63))), kSmallestInteger);
  EXPECT_EQ(RoundToInteger(WideFromDouble(std::ldexp(1.0, 62))), std::int64_t{1} << 62);
}

TEST(StoreReal, BeyondTheFormatSaturatesWithItsSign) {
  const Wide huge = WideFromDouble(1e300);
  EXPECT_EQ(ToDouble(Widen(StoreReal(huge))), LargestStored());
  EXPECT_EQ(ToDouble(Widen(StoreReal(-huge))), -LargestStored());
  EXPECT_EQ(ToDouble(Widen(StoreReal(WideFromDouble(std::numeric_limits<double>::infinity())))), LargestStored());
  EXPECT_EQ(ToDouble(Widen(StoreReal(WideFromDouble(std::numeric_limits<double>::quiet_NaN())))), 0.0);
}

TEST(StoreReal, RoundsToTheStoredPrecision) {
  // 1 + 2^-30 keeps its low bit in 40 bits but not in 24.
  const double value = 1.0 + std::ldexp(1.0, -30);
  EXPECT_EQ(ToDouble(Widen(StoreReal(WideFromDouble(value)))), kSoftwareReal ? value : 1.0);
}

TEST(Constant, IsRoundedToStorageThenWidened) {
  // 1/3 to 24 bits is 0.3333333432674407958984375; to 40 bits 733007751851 / 2^41.
  const double expected = kSoftwareReal ? std::ldexp(733007751851.0, -41) : 0.3333333432674407958984375;
  EXPECT_EQ(ToDouble(Constant(1.0 / 3)), expected);
  EXPECT_EQ(ToDouble(Constant(1e300)), LargestStored());
  EXPECT_EQ(ToDouble(Constant(-0.25)), -0.25);
}

TEST(WideFromInt, KeepsWhatTheEvaluationTypeHolds) {
  // 2^40 + 1 is exact in long double; in 40 bits the tie goes to the even 2^40.
  const long long value = (1LL << 40) + 1;
  EXPECT_EQ(ToDouble(WideFromInt(value)), kSoftwareReal ? std::ldexp(1.0, 40) : static_cast<double>(value));
  EXPECT_EQ(ToDouble(WideFromInt(-3)), -3.0);
}

TEST(WideFunctions, AbsSqrtSinCos) {
  EXPECT_EQ(ToDouble(Abs(WideFromDouble(-2.5))), 2.5);
  EXPECT_EQ(ToDouble(Sqrt(WideFromDouble(6.25))), 2.5);
  EXPECT_EQ(ToDouble(Sqrt(WideFromDouble(-6.25))), 0.0);
  EXPECT_EQ(ToDouble(Cos(WideFromDouble(0.0))), 1.0);
  EXPECT_NEAR(ToDouble(Sin(WideFromDouble(M_PI / 6))), 0.5, 1e-11);
}

// The rotation's sum of products is the build's own expression bit for bit:
// over random stored values of every size and sign, and, in the coprocessor
// build, at sums just beside a midpoint between two singles, where a double
// rounded to a single would round the other way.
std::uint64_t Bits(Real value) {
#if VELTRIX_SOFTWARE_REAL
  return value.Bits();
#else
  return std::bit_cast<std::uint32_t>(value);
#endif
}

Real StoredSumReference(Real a, Real b, Real c, Real d) { return StoreReal(Widen(a) * Widen(b) + Widen(c) * Widen(d)); }

Real StoredSum(Real a, Real b, Real c, Real d) {
  return StoredSumOfProducts(RotationValueOf(a), RotationValueOf(b), RotationValueOf(c), RotationValueOf(d));
}

TEST(StoredSumOfProducts, IsTheBuildsExpressionForRandomValues) {
  std::mt19937_64 random(4711);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  auto stored = [&] {
    const int exponent = static_cast<int>(random() % 5) == 0 ? static_cast<int>(random() % 250) - 125
                                                             : static_cast<int>(random() % 21) - 10;
    return StoreReal(WideFromDouble(std::ldexp(unit(random), exponent)));
  };
  for (int round = 0; round < 1000000; ++round) {
    const Real a = stored(), b = stored(), c = stored();
    // Every fourth d cancels the first product nearly or wholly.
    const Real d = round % 4 == 0 ? StoreReal(-Widen(a) * Widen(b) / Widen(c)) : stored();
    ASSERT_EQ(Bits(StoredSum(a, b, c, d)), Bits(StoredSumReference(a, b, c, d)))
        << ToDouble(Widen(a)) << ' ' << ToDouble(Widen(b)) << ' ' << ToDouble(Widen(c)) << ' ' << ToDouble(Widen(d));
  }
}

#if !VELTRIX_SOFTWARE_REAL
TEST(StoredSumOfProducts, SumsBesideAMidpointAndAtTheEndsOfTheRange) {
  const float near = std::ldexp(1.0F, -30);            // squared, far below a double's last bit at 1
  const float leaning = 1.0F + std::ldexp(1.0F, -12);  // squared: 1 + 2^-11 + 2^-24, a midpoint
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float a, b, c, d;
  } cases[] = {
      {leaning, leaning, near, near},                               // just above the midpoint: up
      {leaning, leaning, near, -near},                              // just below: down
      {leaning, leaning, 0.0F, 1.0F},                               // on it: to even
      {-leaning, leaning, -near, near}, {1.0F, 1.0F, -1.0F, 1.0F},  // exact zero
      {-0.0F, 1.0F, 0.0F, -1.0F},                                   // negative zero
      {FLT_MAX, 2.0F, 1.0F, 1.0F},                                  // beyond the singles: saturates
      {FLT_MIN, 0.5F, 0.0F, 0.0F},                                  // below the normal singles
      {inf, 1.0F, 1.0F, 1.0F},          {std::nanf(""), 1.0F, 1.0F, 1.0F},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Bits(StoredSum(c.a, c.b, c.c, c.d)), Bits(StoredSumReference(c.a, c.b, c.c, c.d)))
        << c.a << ' ' << c.b << ' ' << c.c << ' ' << c.d;
  }
  // The first case is one the double alone gets wrong: it lands on the midpoint and rounds to even.
  const double doubleSum = static_cast<double>(leaning) * leaning + static_cast<double>(near) * near;
  EXPECT_NE(Bits(static_cast<float>(doubleSum)), Bits(StoredSum(leaning, leaning, near, near)));
}
#endif

}  // namespace
}  // namespace veltrix
