// The coordinate real of the build in force: storing with saturation,
// constants rounded to storage, and the build's rule for rounding halves.
#include "numeric/real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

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

}  // namespace
}  // namespace veltrix
