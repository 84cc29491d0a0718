// Decimal text of the coordinate real: the scene-file number, the fixed-point
// field and the integer, against exact decimal values and the C library.
#include "numeric/decimal_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "exact_reference.h"

namespace veltrix {
namespace {

struct TextCase {
  Wide value;
  std::string text;
};

constexpr int kMantissaDigits = kSoftwareReal ? 11 : 15;

// (-1)^negative * significand * 2^exponent in the evaluation type, exact
// wherever the type holds it, whatever long double is on the machine.
Wide WideOf(bool negative, std::uint64_t significand, int exponent) {
#if VELTRIX_SOFTWARE_REAL
  const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);  // 40 bits: a double
  return Wide(negative ? -magnitude : magnitude);
#elif VELTRIX_SOFT_EXTENDED
  return Extended::Scaled(negative, significand, exponent);
#else
  const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
  return negative ? -magnitude : magnitude;
#endif
}

// The exact value of a finite value of the evaluation type.
testing::Dyadic ExactOfWide(Wide value) {
#if VELTRIX_SOFTWARE_REAL
  return testing::ExactOf(value);
#elif VELTRIX_SOFT_EXTENDED
  const int biased = value.SignExponent() & 0x7FFF;
  return {(value.SignExponent() & 0x8000) != 0, testing::Natural(value.Significand()),
          std::max(biased, 1) - Extended::kBias - 63};
#else
  return testing::ExactOf(value);
#endif
}

// The scene layout's text of the exact value, rounded half up to the mantissa's digits.
std::string ReferenceSceneNumber(Wide value) {
  const testing::Dyadic exact = ExactOfWide(value);
  const testing::DecimalExpansion expansion = testing::ExactDecimal(exact);
  const bool zero = expansion.digits == "0";
  int exponent = static_cast<int>(expansion.digits.size()) - 1 - expansion.scale;
  std::string digits = (expansion.digits + std::string(kMantissaDigits, '0')).substr(0, kMantissaDigits + 1);
  const bool up = digits.back() >= '5';
  digits.pop_back();
  if (up) {
    std::size_t place = digits.size();
    while (place > 0 && digits[place - 1] == '9') digits[--place] = '0';
    if (place == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[place - 1];
    }
  }
  if (zero) exponent = 0;
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%0*d", exponent < 0 ? '-' : '+', kSoftwareReal ? 2 : 4,
                std::abs(exponent));
  return std::string(exact.negative && !zero ? "-" : " ") + digits[0] + "." + digits.substr(1) + exponentText;
}

long double Extended(Wide value) {
#if VELTRIX_SOFTWARE_REAL || VELTRIX_SOFT_EXTENDED
  return value.ToLongDouble();
#else
  return value;
#endif
}

// The exact value with `decimals` decimals, rounded half up.
std::string ReferenceFixedNumber(Wide value, int decimals) {
  const testing::Dyadic exact = ExactOfWide(value);
  const testing::DecimalExpansion expansion = testing::ExactDecimal(exact);
  // Digits of value * 10^(decimals + 1), truncated, at least decimals + 2 of them.
  std::string digits = expansion.digits;
  const int extra = decimals + 1 - expansion.scale;
  if (extra >= 0) {
    digits += std::string(static_cast<std::size_t>(extra), '0');
  } else {
    digits.resize(static_cast<std::size_t>(std::max<int>(0, static_cast<int>(digits.size()) + extra)));
  }
  const std::size_t width = static_cast<std::size_t>(decimals) + 2;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  const bool up = digits.back() >= '5';
  digits.pop_back();
  if (up) {
    std::size_t place = digits.size();
    while (place > 0 && digits[place - 1] == '9') digits[--place] = '0';
    if (place == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[place - 1];
    }
  }
  const std::size_t point = digits.size() - static_cast<std::size_t>(decimals);
  return (exact.negative ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
}

// Random values of the evaluation type, binary exponents from `lowest` on.
std::vector<Wide> RandomValues(int count, int lowest, int span) {
  std::mt19937_64 random(4711);
  std::vector<Wide> values;
  const int bits = kSoftwareReal ? 40 : 64;
  for (int index = 0; index < count; ++index) {
    std::uint64_t significand = (random() >> (64 - bits)) | (std::uint64_t{1} << (bits - 1));
    if (index % 4 == 0) {
      significand &= ~std::uint64_t{0} << (bits - 24);  // a widened float
    }
    const int exponent = lowest + static_cast<int>(random() % span);
    values.push_back(WideOf(random() % 2 != 0, significand, exponent));
  }
  return values;
}

std::vector<Wide> RandomSceneValues() {
  if (kSoftwareReal) {
    return RandomValues(20000, -167, 254);
  }
  std::vector<Wide> values = RandomValues(20000, -250, 500);
  const std::vector<Wide> extremes = RandomValues(100, -16000, 32000);
  values.insert(values.end(), extremes.begin(), extremes.end());
  return values;
}

TEST(SceneNumber, ExactReferences) {
#if !VELTRIX_SOFTWARE_REAL
  const std::vector<TextCase> cases = {
      {Wide(1.5L), " 1.50000000000000E+0000"},
      {Wide(-0.25L), "-2.50000000000000E-0001"},
      {Wide(0.0L), " 0.00000000000000E+0000"},
      {Wide(-0.0L), " 0.00000000000000E+0000"},
      {Wide(0.1F), " 1.00000001490116E-0001"},
      {Wide(1.0L + std::ldexp(1.0L, -15)), " 1.00003051757813E+0000"},  // ...8125: 5 at the cut
      {Wide(-1.0L - std::ldexp(1.0L, -15)), "-1.00003051757813E+0000"},
      {WideOf(false, (std::uint64_t{1} << 63) + (std::uint64_t{1} << 48) - 1, -63), " 1.00003051757812E+0000"},
      {Wide(1.0L - std::ldexp(1.0L, -53)), " 1.00000000000000E+0000"},  // 0.99...9888: carry
      {Wide(FLT_MAX), " 3.40282346638529E+0038"},
      {Wide(std::ldexp(1.0L, -149)), " 1.40129846432482E-0045"},
      // The x87 format's largest and smallest magnitudes, spelled out: long
      // double may be narrower (double, double-double) or wider (binary128).
      {WideOf(false, ~std::uint64_t{0}, 16384 - 64), " 1.18973149535723E+4932"},
      {WideOf(true, 1, -16445), "-3.64519953188247E-4951"},
      {Wide(12345.0L), " 1.23450000000000E+0004"},
  };
#else
  const std::vector<TextCase> cases = {
      {Wide(1.5L), " 1.5000000000E+00"},
      {Wide(-0.25L), "-2.5000000000E-01"},
      {Wide(0.0L), " 0.0000000000E+00"},
      {Wide(0.1F), " 1.0000000149E-01"},
      {Wide(1.0L + std::ldexp(1.0L, -11)), " 1.0004882813E+00"},  // ...28125: 5 at the cut
      {Wide(-1.0L - std::ldexp(1.0L, -11)), "-1.0004882813E+00"},
      {Wide(1.0L + std::ldexp(1.0L, -11) - std::ldexp(1.0L, -39)), " 1.0004882812E+00"},
      {Wide(1.0L - std::ldexp(1.0L, -39)), " 1.0000000000E+00"},  // 0.99999999999818: carry
      {Real48::MaxMagnitude(), " 1.7014118346E+38"},
      {-Real48::MaxMagnitude(), "-1.7014118346E+38"},
      {Wide(std::ldexp(1.0L, -128)), " 2.9387358771E-39"},
      {Wide(12345.0L), " 1.2345000000E+04"},
  };
#endif
  for (const TextCase& entry : cases) {
    EXPECT_EQ(SceneNumber(entry.value), entry.text);
  }
}

// Against the test's own exact decimal expansion, not the C library's: long
// double need not hold the evaluation type's values.
TEST(SceneNumber, AgreesWithTheExactDecimalValue) {
  for (const Wide value : RandomSceneValues()) {
    const std::string text = SceneNumber(value);
    ASSERT_EQ(text, ReferenceSceneNumber(value));
    ASSERT_EQ(text.size(), kSoftwareReal ? 17U : 23U);
  }
}

TEST(SceneNumber, ReadsBackAsTheStoredValue) {
  // Eleven significant digits survive a 40-bit significand; fifteen digits
  // determine a float; so text read, written and read again is unchanged.
  std::mt19937_64 random(1123);
  for (int round = 0; round < 5000; ++round) {
    const std::string text =
        std::to_string(1 + random() % 99999999999ULL) + "e" + std::to_string(static_cast<int>(random() % 66) - 38);
    const Real stored = ParseNumber(text).value();
    const std::string written = SceneNumber(Widen(stored));
    ASSERT_EQ(ParseNumber(written), stored) << text << " written as " << written;
    ASSERT_EQ(SceneNumber(-Widen(stored)), "-" + written.substr(1)) << text;
  }
}

// Values where a shortcut through integers slips first: small odd
// significands at every exponent (their expansions are short, so many end
// in a 5 just past the last kept digit: ties), powers of ten and their
// neighbours, carries into a new leading digit, and the ends of the range.
std::vector<Wide> EdgeSceneValues() {
  std::vector<Wide> values;
  const int bits = kSoftwareReal ? 40 : 24;
  for (int exponent = -160; exponent <= 130; ++exponent) {
    for (long double odd : {1.0L, 3.0L, 5.0L, 7.0L, 9.0L, 11.0L, 13.0L, 25.0L, 125.0L, 255.0L}) {
      values.emplace_back(std::ldexp(odd, exponent));
      values.emplace_back(-std::ldexp(odd, exponent));
    }
    // All ones: the largest significand below each power of two.
    values.emplace_back(std::ldexp(std::ldexp(1.0L, bits) - 1, exponent - bits));
  }
  for (int power = -38; power <= 38; ++power) {
    const Real ten = StoreReal(Constant(std::pow(10.0, power)));
    values.push_back(Widen(ten));
    values.push_back(Widen(ten) * Constant(1.0 + std::ldexp(1.0, 1 - bits)));
    values.push_back(Widen(ten) * Constant(1.0 - std::ldexp(1.0, -bits)));
  }
  // Integers of one digit more than the mantissa, ending in 5: ties in the
  // software build, whose 40 bits hold them exactly.
  std::mt19937_64 random(55);
  for (int count = 0; count < 2000; ++count) {
    const long long first = 10000000000LL + static_cast<long long>(random() % 89999999999ULL);
    values.push_back(WideFromInt(first * 10 + 5));
  }
#if VELTRIX_SOFTWARE_REAL
  values.push_back(Real48::MaxMagnitude());
  values.emplace_back(std::ldexp(1.0L, -128));
#else
  values.push_back(Wide(FLT_MAX));
  values.push_back(Wide(FLT_MIN));
  values.push_back(Wide(LDBL_MAX));
  values.push_back(Wide(LDBL_MIN));
#endif
  return values;
}

// The integer shortcut is only a faster way to the exact expansion's text.
TEST(SceneNumber, ShortcutAgreesWithTheExactExpansion) {
  std::vector<Wide> values = EdgeSceneValues();
  const std::vector<Wide> random = RandomSceneValues();
  values.insert(values.end(), random.begin(), random.end());
  for (const Wide value : values) {
    ASSERT_EQ(SceneNumber(value), SceneNumberExactly(value)) << static_cast<double>(Extended(value));
    // Stored coordinates take a path of their own in the coprocessor build.
    const Real stored = StoreReal(value);
    std::string text;
    AppendStoredSceneNumber(text, stored);
    ASSERT_EQ(text, SceneNumberExactly(Widen(stored))) << static_cast<double>(Extended(Widen(stored)));
    // And as the export writes a point, three to a vector.
    char vector[3 * (kSceneNumberRoom + 1)];
    const Real negated = -stored;
    const std::string written(vector, WriteSceneVector(vector, stored, negated, stored));
    ASSERT_EQ(written, text + ' ' + SceneNumberExactly(Widen(negated)) + ' ' + text);
  }
}

TEST(FixedNumber, ExactReferences) {
  const struct {
    Wide value;
    int decimals;
    std::string text;
  } cases[] = {
      {Wide(1.0L), 6, "1.000000"},
      {Wide(-0.25L), 6, "-0.250000"},
      {Wide(0.1F), 6, "0.100000"},
      {Wide(2.5L), 6, "2.500000"},
      {Wide(0.0L), 6, "0.000000"},
      {Wide(0.0078125L), 6, "0.007813"},  // 5 exactly at the cut rounds up
      {Wide(-0.0078125L), 6, "-0.007813"},
      {Wide(0.0078125L - std::ldexp(1.0L, -40)), 6, "0.007812"},
      {Wide(1.0L - std::ldexp(1.0L, -24)), 6, "1.000000"},  // 0.99999994: carry
      {Wide(-std::ldexp(1.0L, -30)), 6, "-0.000000"},
      {Wide(-0.0000004L), 6, "-0.000000"},
      {Wide(std::ldexp(1.0L, 100)), 6, "1267650600228229401496703205376.000000"},
      {Wide(0.125L), 2, "0.13"},
      {Wide(2.5L), 0, "3."},
      {Wide(-7.0L), 1, "-7.0"},
      {Wide(0.75L), 10, "0.7500000000"},
      {Wide(2.5L), -3, "3."},  // no negative count of decimals
  };
  for (const auto& entry : cases) {
    EXPECT_EQ(FixedNumber(entry.value, entry.decimals), entry.text);
  }
}

TEST(FixedNumber, LargestMagnitudeShowsAllItsDigits) {
  const std::string expected = kSoftwareReal ? "-170141183460314489226776631181521715200.000000"
                                             : "-340282346638528859811704183484516925440.000000";
  EXPECT_EQ(FixedNumber(Widen(StoreReal(-Constant(1e300))), 6), expected);
}

// Against the test's own exact decimal expansion, ties included.
TEST(FixedNumber, AgreesWithTheExactDecimalValue) {
  const int bits = kSoftwareReal ? 40 : 64;
  for (const Wide value : RandomValues(20000, -30 - bits, 160)) {
    ASSERT_EQ(FixedNumber(value, 6), ReferenceFixedNumber(value, 6));
  }
}

TEST(IntegerToText, Table) {
  const struct {
    std::int32_t value;
    std::string text;
  } cases[] = {{0, "0"}, {7, "7"}, {-5, "-5"}, {18, "18"}, {2147483647, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const auto& entry : cases) {
    EXPECT_EQ(IntegerToText(entry.value), entry.text);
  }
}

}  // namespace
}  // namespace veltrix
