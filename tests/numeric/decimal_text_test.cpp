// Decimal text of the coordinate real: the scene-file number, the fixed-point
// field and the integer, against exact decimal values and the C library.
#include "numeric/decimal_text.h"

#include <gtest/gtest.h>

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

// True when the exact digits after the first `kept` ones are a single 5 followed
// by zeros, the one case where the C library's rounding (to even) differs.
bool IsTie(const std::string& printed, std::size_t kept) {
  const std::string tail = printed.substr(kept);
  return tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
}

// The significant digits of |value| with 60 more than the mantissa keeps.
std::string LongMantissa(long double value) {
  char printed[128];
  std::snprintf(printed, sizeof printed, "%.*Le", kMantissaDigits + 59, std::fabs(value));
  std::string digits(printed, std::strchr(printed, 'e'));
  digits.erase(1, 1);
  return digits;
}

// The C library's text in the scene layout.
std::string PrintedSceneNumber(long double value) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%.*Le", kMantissaDigits - 1, std::fabs(value));
  const std::string text(printed);
  const std::size_t mark = text.find('e');
  const int exponent = std::stoi(text.substr(mark + 1));
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%0*d", exponent < 0 ? '-' : '+', kSoftwareReal ? 2 : 4,
                std::abs(exponent));
  return (value < 0 ? "-" : " ") + text.substr(0, mark) + exponentText;
}

std::string PrintedFixedNumber(long double value, int decimals) {
  char printed[256];
  std::snprintf(printed, sizeof printed, "%.*Lf", decimals, value);
  return printed;
}

long double Extended(Wide value) {
#if VELTRIX_SOFTWARE_REAL || VELTRIX_SOFT_EXTENDED
  return value.ToLongDouble();
#else
  return value;
#endif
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
    const long double value = std::ldexp(static_cast<long double>(significand), exponent);
    values.emplace_back(random() % 2 == 0 ? value : -value);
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
      {Wide(1.0L + std::ldexp(1.0L, -15) - std::ldexp(1.0L, -63)), " 1.00003051757812E+0000"},
      {Wide(1.0L - std::ldexp(1.0L, -53)), " 1.00000000000000E+0000"},  // 0.99...9888: carry
      {Wide(FLT_MAX), " 3.40282346638529E+0038"},
      {Wide(std::ldexp(1.0L, -149)), " 1.40129846432482E-0045"},
      // The x87 format's largest and smallest magnitudes, spelled out: where
      // long double is binary128, LDBL_MAX and LDBL_TRUE_MIN are not x87 values.
      {Wide(std::ldexp(2.0L - std::ldexp(1.0L, -63), 16383)), " 1.18973149535723E+4932"},
      {Wide(-std::ldexp(1.0L, -16445)), "-3.64519953188247E-4951"},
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

TEST(SceneNumber, AgreesWithTheCLibraryAwayFromTies) {
  for (const Wide value : RandomSceneValues()) {
    const std::string text = SceneNumber(value);
    if (IsTie(LongMantissa(Extended(value)), kMantissaDigits)) {
      continue;
    }
    ASSERT_EQ(text, PrintedSceneNumber(Extended(value)));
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

TEST(FixedNumber, AgreesWithTheCLibraryAwayFromTies) {
  const int bits = kSoftwareReal ? 40 : 64;
  for (const Wide value : RandomValues(20000, -30 - bits, 160)) {
    const std::string printed = PrintedFixedNumber(Extended(value), 66);
    if (IsTie(printed, printed.find('.') + 7)) {
      continue;
    }
    ASSERT_EQ(FixedNumber(value, 6), PrintedFixedNumber(Extended(value), 6));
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
