// The number reader of the field editor: its grammar, saturation, and correct
// rounding of decimal text to the build's storage format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "exact_reference.h"
#include "numeric/decimal_text.h"

namespace veltrix {
namespace {

// Both build formats fit in long double with bits to spare, which lets the halfway test add two
// neighbours without rounding.
long double Extended(Real value) {
#if VELTRIX_SOFTWARE_REAL
  return value.ToLongDouble();
#else
  return value;
#endif
}

// 1e300 lies beyond either storage format, so this is what StoreReal yields on overflow. The tests
// expect ParseNumber to saturate to the same value.
Real Largest() { return StoreReal(WideFromDouble(1e300)); }

// The next stored value above a positive one, and whether a value's last
// significand bit is 0.
#if VELTRIX_SOFTWARE_REAL
Real NextAbove(Real value) {
  // Byte 0 is the exponent and bytes 1 to 5 hold the fraction, lowest byte first, with the sign in
  // the top bit of byte 5. The loop adds one and carries while a byte wraps: FF 03 in bytes 1 and
  // 2 becomes 00 04. In byte 5, 7F turning into 80 counts as a wrap too, since it would otherwise
  // set the sign.
  Real48::Bytes bytes = value.ToBytes();
  for (int index = 1; index <= 5; ++index) {
    if (++bytes[index] != 0 && !(index == 5 && bytes[5] == 0x80)) {
      return Real48::FromBytes(bytes);
    }
  }
  // Bytes 1 to 4 are already 0 here. The exponent must be below 255, or the increment would wrap
  // it to 0.
  bytes[5] = 0;  // the fraction wrapped: next power of two
  ++bytes[0];
  return Real48::FromBytes(bytes);
}
bool IsEven(Real value) { return (value.ToBytes()[1] & 1) == 0; }
#else
// FLT_MAX itself would come back unchanged, so the argument must lie below it.
Real NextAbove(Real value) { return std::nextafter(value, FLT_MAX); }
bool IsEven(Real value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits % 2 == 0;
}
#endif

// A positive stored value with a random significand and an exponent over the
// whole range, the largest excepted (it has no finite neighbour above).
Real RandomPositive(std::mt19937_64& random) {
#if VELTRIX_SOFTWARE_REAL
  Real48::Bytes bytes{};
  // The exponent runs from 1 to 254: 0 is kept for zero, and 255 would leave NextAbove no room for
  // a carry.
  bytes[0] = static_cast<std::uint8_t>(1 + random() % 254);
  for (int index = 1; index <= 5; ++index) {
    bytes[index] = static_cast<std::uint8_t>(random());
  }
  // Clears the sign bit and keeps the seven fraction bits of this byte.
  bytes[5] &= 0x7F;
  return Real48::FromBytes(bytes);
#else
  // 0x7F7FFFFF is the pattern of FLT_MAX, so the modulus draws finite, non-negative floats below
  // it, subnormals included.
  const auto bits = static_cast<std::uint32_t>(random() % 0x7F7FFFFF);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
#endif
}

// Exact decimal digits of a value, with 10 zeros more and the matching scale.
testing::DecimalExpansion WidenedExpansion(long double value) {
  // The value is digits * 10^-scale, so the zeros and the larger scale cancel out: 25 with scale 1
  // becomes 250000000000 with scale 11. The zeros give TextAbove and TextBelow places far below
  // the last exact digit.
  testing::DecimalExpansion exact = testing::ExactDecimal(testing::ExactOf(value));
  exact.digits += "0000000000";
  exact.scale += 10;
  return exact;
}

// The scale must not be negative, as the text would then contain "e--", which the grammar refuses.
std::string TextOf(const testing::DecimalExpansion& expansion) {
  return expansion.digits + "e-" + std::to_string(expansion.scale);
}

// The expansion moved by one unit of its last digit.
std::string TextAbove(testing::DecimalExpansion expansion) {
  // The last digit is one of the padding zeros, so 250000000000 becomes 250000000001.
  expansion.digits.back() = '1';
  return TextOf(expansion);
}

std::string TextBelow(testing::DecimalExpansion expansion) {
  // Subtracts one with a borrow: 250000000000 becomes 249999999999. At least one digit must be
  // nonzero, which holds for a midpoint above zero.
  const std::size_t last = expansion.digits.find_last_not_of('0');
  --expansion.digits[last];
  std::fill(expansion.digits.begin() + static_cast<std::ptrdiff_t>(last) + 1, expansion.digits.end(), '9');
  return TextOf(expansion);
}

TEST(ParseNumber, Grammar) {
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {" 2.5", 2.5},
      {"2.5 ", std::nullopt},
      {"abc", std::nullopt},
      {"-.5", -0.5},
      {"1e2", 100.0},
      {"", std::nullopt},
      {".", std::nullopt},
      {"+3", 3.0},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"5.", 5.0},
      {"   -3.E+1", -30.0},
      {"25E-1", 2.5},
      {"-0", 0.0},
      {" ", std::nullopt},
      {"e5", std::nullopt},
      {".e1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1e--2", std::nullopt},
      {"1e2.5", std::nullopt},
      {"1 e2", std::nullopt},
      {"- 1", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1,5", std::nullopt},
      {"00012.50", 12.5},
      {"1e0000000000000000000000002", 100.0},
  };
  for (const auto& entry : cases) {
    const std::optional<Real> parsed = ParseNumber(entry.text);
    // Has to stop the test on a mismatch, because the expected value is dereferenced below
    // whenever the parse succeeds.
    ASSERT_EQ(parsed.has_value(), entry.value.has_value()) << '"' << entry.text << '"';
    if (parsed) {
      EXPECT_EQ(parsed, StoreReal(WideFromDouble(*entry.value))) << '"' << entry.text << '"';
    }
  }
}

TEST(ParseNumber, BeyondTheRangeSaturatesOrVanishes) {
  // As an exponent this overflows any built-in integer type. The cases that give 1 pair a long run
  // of zeros with an opposite exponent, so the exponent may be judged only together with the
  // position of the digits.
  const std::string manyNines(5000, '9');
  const struct {
    std::string text;
    Real expected;
  } cases[] = {
      {"1e400", Largest()},
      {"-1e400", -Largest()},
      {"1e-400", Real(0)},
      {"-1e-400", Real(0)},
      {"1e" + manyNines, Largest()},
      {"-1e" + manyNines, -Largest()},
      {"1e-" + manyNines, Real(0)},
      {"0e" + manyNines, Real(0)},
      {manyNines, Largest()},
      {"0." + std::string(5000, '0') + "1e5001", Real(1)},
      {"1" + std::string(5000, '0') + "e-5000", Real(1)},
      {"999999999999999999999999999999999999999", Largest()},
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(ParseNumber(entry.text), entry.expected) << entry.text.substr(0, 40);
  }
}

TEST(ParseNumber, HalfwayTextsRoundToEven) {
  std::mt19937_64 random(99);
  for (int round = 0; round < 5000; ++round) {
    const Real lower = RandomPositive(random);
    const Real upper = NextAbove(lower);
    const long double halfway = (Extended(lower) + Extended(upper)) / 2;  // exact
    const testing::DecimalExpansion expansion = WidenedExpansion(halfway);
    const std::string text = TextOf(expansion);
    const std::string above = TextAbove(expansion);
    const std::string below = TextBelow(expansion);
    // Neighbours differ in their last bit, so exactly one of them is even, also when the upper one
    // starts a new power of two.
    ASSERT_EQ(ParseNumber(text), IsEven(lower) ? lower : upper) << text;
    // The text differs from the tie only in its last digit, so a reader that drops trailing digits
    // would fail here.
    ASSERT_EQ(ParseNumber(above), upper) << above;
    ASSERT_EQ(ParseNumber(below), lower) << below;
    ASSERT_EQ(ParseNumber("-" + text), IsEven(lower) ? -lower : -upper) << text;
  }
}

// Random decimal texts: digits, perhaps a point, an exponent.
std::string RandomText(std::mt19937_64& random, std::string& digits, int& exponent) {
  const int length = 1 + static_cast<int>(random() % 30);
  digits.clear();
  for (int index = 0; index < length; ++index) {
    digits += static_cast<char>('0' + random() % 10);
  }
  exponent = static_cast<int>(random() % 100) - 60;
  const auto point = static_cast<std::size_t>(random() % (digits.size() + 1));
  // Makes up for the digits moved behind the point: 1234 with exponent -2 and the point after the
  // first digit is written 1.234e1, which is 12.34 either way.
  const int written = exponent + static_cast<int>(digits.size() - point);
  return digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(written);
}

TEST(ParseNumber, RandomTextsAreRoundedCorrectly) {
  std::mt19937_64 random(2718);
  std::string digits;
  int exponent = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random, digits, exponent);
    const std::optional<Real> parsed = ParseNumber(text);
    ASSERT_TRUE(parsed.has_value()) << text;
#if VELTRIX_SOFTWARE_REAL
    // value = digits * 10^exponent, checked against its exact neighbours.
    const testing::Natural ten = testing::PowerOfTen(std::abs(exponent));
    // The power of ten goes to the numerator or, for a negative exponent, to the denominator, so
    // both stay whole numbers: 25 with exponent -1 is 25 / 10.
    testing::Dyadic numerator{false, testing::NaturalOfDecimal(digits), 0};
    testing::Dyadic denominator{false, testing::Natural(1), 0};
    (exponent >= 0 ? numerator : denominator).magnitude =
        (exponent >= 0 ? numerator : denominator).magnitude.Times(ten);
    ASSERT_TRUE(testing::IsRoundedQuotient(*parsed, numerator, denominator)) << text;
#else
    const float reference = std::strtof(text.c_str(), nullptr);
    // strtof overflows to infinity where ParseNumber saturates. The texts carry no minus sign, so
    // FLT_MAX is the only bound needed.
    ASSERT_EQ(*parsed, std::isinf(reference) ? FLT_MAX : reference) << text;
#endif
  }
}

}  // namespace
}  // namespace veltrix
