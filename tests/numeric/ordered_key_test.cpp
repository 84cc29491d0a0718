// The integer keys of the evaluation type: they order and equate every pair
// of finite values exactly as the type's own comparisons do.
#include "numeric/ordered_key.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace veltrix {
namespace {

// Values that probe the layout: signs, zeros of both signs, neighbours one
// unit apart, binade edges, the extremes of the build's format.
std::vector<Wide> ProbeValues() {
  const double unit = kSoftwareReal ? 0x1p-39 : 0x1p-63;
  std::vector<Wide> values;
  for (double magnitude :
       {0.0, 1e-30, 0.25, 0.5, 0.5 + unit / 2, 1.0 - unit / 2, 1.0, 1.0 + unit, 1.5, 2.0, 3.0, 1e10, 1e30, 1e37}) {
    values.push_back(WideFromDouble(magnitude));
    values.push_back(-WideFromDouble(magnitude));
  }
#if VELTRIX_SOFTWARE_REAL
  values.push_back(Real48::MaxMagnitude());
  values.push_back(-Real48::MaxMagnitude());
#else
  // Only the x87 format tells this from 1 (the sum is exact in it).
  const Wide aboveOne = WideFromDouble(1.0) + WideFromDouble(0x1p-63);
  values.push_back(aboveOne);
  values.push_back(-aboveOne);
  values.push_back(WideFromDouble(0x1p1000));
#endif
  std::mt19937 engine(14);
  std::uniform_real_distribution<double> fraction(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-60, 60);
  for (int k = 0; k < 300; ++k) values.push_back(WideFromDouble(std::ldexp(fraction(engine), exponent(engine))));
  return values;
}

TEST(OrderedKey, OrdersAndEquatesEveryPairAsTheValues) {
  const std::vector<Wide> values = ProbeValues();
  for (const Wide& a : values) {
    for (const Wide& b : values) {
      ASSERT_EQ(a < b, OrderedKeyOf(a) < OrderedKeyOf(b)) << ToDouble(a) << " " << ToDouble(b);
      ASSERT_EQ(a == b, OrderedKeyOf(a) == OrderedKeyOf(b)) << ToDouble(a) << " " << ToDouble(b);
    }
  }
}

TEST(OrderedKey, BothZerosShareOneKey) {
  const Wide zero = WideFromDouble(0.0);
  EXPECT_EQ(OrderedKeyOf(zero), OrderedKeyOf(-zero));
  EXPECT_EQ(OrderedKeyOf(zero), OrderedKeyOf(WideFromDouble(-0.0)));
}

#if !VELTRIX_SOFTWARE_REAL
// The key taken from a double's bits is the evaluation type's key of the same value.
TEST(OrderedKey, OfADoubleIsTheKeyOfTheSameExtendedValue) {
  std::vector<double> values = {0.0,    -0.0,    1.0, -1.0,          0x1p-149,      -0x1p-149, 0x1p-126,
                                3.4e38, -3.4e38, 1.5, 1.0 + 0x1p-52, 1.0 - 0x1p-53, 1e-300,    -1e300};
  std::mt19937_64 random(5);
  for (int round = 0; round < 100000; ++round) {
    const std::uint64_t bits = random();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (std::isfinite(value) && std::fpclassify(value) != FP_SUBNORMAL) values.push_back(value);
  }
  for (const double value : values) {
    ASSERT_TRUE(OrderedKeyOfDouble(value) == OrderedKeyOf(WideFromDouble(value))) << value;
  }
}
#endif

}  // namespace
}  // namespace veltrix
