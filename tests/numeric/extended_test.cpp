// The software extended type against the x87 itself, bit for bit, over
// millions of operands chosen to break a software format: cancellations, ties,
// float-like significands, subnormals, the range's ends, zeros, infinities.
// Where long double is not the x87 format the native comparison cannot run;
// the cases that need no reference run everywhere.
#include "numeric/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "exact_reference.h"
#include "numeric/natural128.h"
#include "numeric/x87_layout.h"

namespace veltrix {
namespace {

std::string Show(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, "%04x:%016llx", value.SignExponent(),
                static_cast<unsigned long long>(value.Significand()));
  return text;
}

// Same value and same encoding; any NaN matches any NaN, since the x87 keeps
// operand payloads the program never looks at.
::testing::AssertionResult Same(Extended actual, Extended expected) {
  if (actual.IsNan() && expected.IsNan()) return ::testing::AssertionSuccess();
  if (actual.SignExponent() == expected.SignExponent() && actual.Significand() == expected.Significand()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << Show(actual) << " instead of " << Show(expected);
}

TEST(Extended, ExactConversionsInfinitiesAndNaN) {
  EXPECT_TRUE(Same(Extended(1.0), Extended::FromFields(0x3FFF, Extended::kLeadingBit)));
  EXPECT_TRUE(Same(Extended(-2.0F), Extended::FromFields(0xC000, Extended::kLeadingBit)));
  EXPECT_TRUE(Same(Extended(3), Extended::FromFields(0x4000, 0xC000000000000000u)));
  EXPECT_TRUE(
      Same(Extended(std::numeric_limits<long long>::min()), Extended::FromFields(0xC03E, Extended::kLeadingBit)));
  EXPECT_TRUE(Extended(std::numeric_limits<double>::infinity()).IsInf());
  EXPECT_TRUE(Extended(std::numeric_limits<double>::quiet_NaN()).IsNan());
  // The smallest double subnormal is a normal extended value.
  EXPECT_TRUE(Same(Extended(std::numeric_limits<double>::denorm_min()),
                   Extended::FromFields(0x3FFF - 1074, Extended::kLeadingBit)));
  EXPECT_EQ(Extended(0.1).ToDouble(), 0.1);
  EXPECT_EQ(Extended(0.1F).ToFloat(), 0.1F);
}

TEST(Extended, RoundsTiesToEvenOnSixtyFourBits) {
  const Extended big = Extended::Scaled(false, Extended::kLeadingBit, 0);  // 2^63
  // 2^63 + 0.5 ties to the even 2^63; 2^63 + 1.5 to 2^63 + 2.
  EXPECT_TRUE(Same(big + Extended(0.5), big));
  EXPECT_TRUE(Same(big + Extended(1.5), big + Extended(2)));
  EXPECT_TRUE(Same(Extended::Scaled(false, 3, -1) + big, big + Extended(2)));
  EXPECT_TRUE(Same(big - Extended(0.25), big));
  EXPECT_TRUE(Same(big - Extended(0.75), big - Extended(1)));
}

// (2r - 1)^2 < 4 * value / ulp^2 < (2r + 1)^2 for the root r in units of its
// lowest bit: the value lies strictly between the squares of the halfway
// points around r, so r is the nearest (no halfway point has a rational square).
TEST(Extended, SquareRootIsCorrectlyRounded) {
  std::mt19937_64 random(5);
  for (int trial = 0; trial < 100000; ++trial) {
    std::uint64_t significand = random() | Extended::kLeadingBit;
    if (trial % 4 == 1) significand = Extended::kLeadingBit | (random() % 1024);  // near powers of 2
    if (trial % 4 == 2) significand = ~std::uint64_t{0} - random() % 1024;
    const int exponent = static_cast<int>(random() % 400) - 200;
    const Extended value = Extended::Scaled(false, significand, exponent);
    const Extended root = SquareRoot(value);
    const Natural128 r = root.Significand();
    ASSERT_NE(r & Extended::kLeadingBit, 0u);
    const int rootExponent = (root.SignExponent() & 0x7FFF) - Extended::kBias - 63;
    const int shift = exponent - 2 * rootExponent + 2;
    ASSERT_TRUE(shift >= 0 && shift < 100) << shift;
    const testing::Natural scaled = testing::Natural(significand).ShiftedLeft(shift);
    const testing::Natural lower(2 * r - 1);
    const testing::Natural upper(2 * r + 1);
    ASSERT_LT(Compare(lower.Times(lower), scaled), 0) << Show(value);
    ASSERT_LT(Compare(scaled, upper.Times(upper)), 0) << Show(value);
  }
  EXPECT_TRUE(Same(SquareRoot(Extended(4)), Extended(2)));
  EXPECT_TRUE(Same(SquareRoot(-Extended()), -Extended()));
  EXPECT_TRUE(SquareRoot(Extended(-1)).IsNan());
  EXPECT_TRUE(SquareRoot(Extended(std::numeric_limits<double>::infinity())).IsInf());
}

#if VELTRIX_NATIVE_X87

Extended FromNative(long double value) {
  const X87Fields fields = X87FieldsOf(value);
  return Extended::FromFields(fields.signExponent, fields.significand);
}

long double ToNative(Extended value) { return LongDoubleOf({value.Significand(), value.SignExponent()}); }

// Operands weighted towards what breaks software formats.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  Extended Next() { return Make(RandomExponent()); }
  // Near `other`'s exponent, so that cancellations, ties and carries are common.
  Extended NextNear(Extended other) {
    if (Pick(2) == 0) return Next();
    const int exponent = (other.SignExponent() & 0x7FFF) + static_cast<int>(Pick(131)) - 65;
    return Make(std::clamp(exponent, 0, 0x7FFE));
  }

 private:
  std::uint64_t Pick(std::uint64_t count) { return random_() % count; }

  int RandomExponent() {
    switch (Pick(8)) {
      case 0: return static_cast<int>(Pick(0x7FFF));
      case 1: return static_cast<int>(Pick(70));                  // subnormal results
      case 2: return 0x7FFE - static_cast<int>(Pick(70));         // overflow
      case 3: return Pick(16) == 0 ? 0x7FFF : 0;                  // infinities, NaN, zeros, subnormals
      default: return 0x3FFF + static_cast<int>(Pick(161)) - 80;  // the program's range
    }
  }

  std::uint64_t RandomSignificand() {
    switch (Pick(8)) {
      case 0: return ~std::uint64_t{0};
      case 1: return Extended::kLeadingBit | Pick(256);
      case 2: return ~std::uint64_t{0} - Pick(256);
      case 3: return Extended::kLeadingBit | (random_() & 0x7FFFFF0000000000u);  // float-like
      case 4: return Extended::kLeadingBit | (random_() & 0x7FFFFFFFFFFFF800u);  // double-like
      case 5: return Extended::kLeadingBit | (std::uint64_t{1} << Pick(63));
      default: return random_() | Extended::kLeadingBit;
    }
  }

  Extended Make(int biased) {
    std::uint64_t significand = RandomSignificand();
    if (biased == 0x7FFF) significand = Pick(2) == 0 ? Extended::kLeadingBit : significand | (std::uint64_t{1} << 62);
    if (biased == 0) significand = Pick(3) == 0 ? 0 : significand & ~Extended::kLeadingBit;
    const auto sign = static_cast<std::uint16_t>(Pick(2) == 0 ? 0 : 0x8000);
    return Extended::FromFields(static_cast<std::uint16_t>(biased | sign), significand);
  }

  std::mt19937_64 random_;
};

TEST(Extended, SameBitsAsTheX87) {
  Operands operands(2026);
  constexpr int kTrials = 2000000;
  for (int trial = 0; trial < kTrials; ++trial) {
    const Extended a = operands.Next();
    const Extended b = operands.NextNear(a);
    const volatile long double x = ToNative(a);
    const volatile long double y = ToNative(b);
    ASSERT_TRUE(Same(a + b, FromNative(x + y))) << Show(a) << " + " << Show(b);
    ASSERT_TRUE(Same(a - b, FromNative(x - y))) << Show(a) << " - " << Show(b);
    ASSERT_TRUE(Same(a * b, FromNative(x * y))) << Show(a) << " * " << Show(b);
    ASSERT_TRUE(Same(a / b, FromNative(x / y))) << Show(a) << " / " << Show(b);
    ASSERT_EQ(a < b, x < y) << Show(a) << " < " << Show(b);
    ASSERT_EQ(a == b, x == y) << Show(a) << " == " << Show(b);
    ASSERT_EQ(a <= b, x <= y) << Show(a) << " <= " << Show(b);
    ASSERT_TRUE(Same(SquareRoot(a), FromNative(std::sqrt(x)))) << "sqrt " << Show(a);
    const float single = a.ToFloat();
    const float nativeSingle = static_cast<float>(x);
    if (!std::isnan(nativeSingle)) {
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are meant, -0 is not +0
      ASSERT_EQ(std::memcmp(&single, &nativeSingle, sizeof single), 0) << "float " << Show(a);
    }
    ASSERT_TRUE(std::isnan(single) == std::isnan(nativeSingle));
    const double wide = a.ToDouble();
    const double nativeWide = static_cast<double>(x);
    if (!std::isnan(nativeWide)) {
      // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are meant, -0 is not +0
      ASSERT_EQ(std::memcmp(&wide, &nativeWide, sizeof wide), 0) << "double " << Show(a);
    }
    ASSERT_TRUE(Same(Extended(single), FromNative(static_cast<long double>(single))));
    ASSERT_TRUE(Same(Extended(wide), FromNative(static_cast<long double>(wide))));
    if (!a.IsNan()) {
      const long double rounded = std::nearbyint(x);
      const std::int64_t expected = rounded >= 0x1p63L   ? std::numeric_limits<std::int64_t>::max()
                                    : rounded < -0x1p63L ? std::numeric_limits<std::int64_t>::min()
                                                         : static_cast<std::int64_t>(rounded);
      ASSERT_EQ(RoundToInteger(a), expected) << "round " << Show(a);
    }
    const auto integer = static_cast<long long>(operands.Next().Significand() >> (trial % 64));
    ASSERT_TRUE(Same(Extended(trial % 2 == 0 ? integer : -integer),
                     FromNative(static_cast<long double>(trial % 2 == 0 ? integer : -integer))));
  }
}

#endif

}  // namespace
}  // namespace veltrix
