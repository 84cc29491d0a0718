// Fuzzes the number reader of the triangle factor against a grammar of its own
// and a correctly rounded, saturating reference (strtof in the coprocessor
// build, exact rationals for the 6-byte real), the fixed-point and scene-file
// texts against the exact decimal expansion that printf gives, and rounding to
// screen integers against the C library's.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>

#include "exact_reference.h"
#include "fuzz_support.h"
#include "numeric/decimal_text.h"

namespace veltrix::fuzz {
namespace {

// The console reads lines of at most 255 characters, so nothing longer ever
// reaches the reader; the bound also keeps the regex shallow.
constexpr std::size_t kLongestLine = 255;

// Blanks, a sign, digits with an optional point and fraction, an optional
// exponent. Groups: sign, integer digits, fraction digits, exponent sign, exponent digits.
const std::regex kNumberGrammar(R"(^ *([+-]?)([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?)([0-9]+))?$)");

struct Reading {
  bool negative = false;
  std::string integer;
  std::string fraction;
  bool negativeExponent = false;
  std::string exponent;
};

std::optional<Reading> ReadByGrammar(const std::string& text) {
  std::smatch match;
  if (!std::regex_match(text, match, kNumberGrammar)) return std::nullopt;
  Reading reading{match[1] == "-", match[2], match[3], match[4] == "-", match[5]};
  if (reading.integer.empty() && reading.fraction.empty()) return std::nullopt;
  return reading;
}

long double Extended(Wide value) {
#if VELTRIX_SOFTWARE_REAL || VELTRIX_SOFT_EXTENDED
  return value.ToLongDouble();
#else
  return value;
#endif
}

#if VELTRIX_SOFTWARE_REAL

// Beyond these decimal exponents of the leading digit the value lies above the
// largest magnitude (1.7e38) or below the smallest normal (2.9e-39).
constexpr long long kSaturatingLeadingExponent = 39;
constexpr long long kVanishingLeadingExponent = -40;

long long ExponentOf(const Reading& reading) {
  const std::size_t first = reading.exponent.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  const std::string digits = reading.exponent.substr(first);
  const long long magnitude = digits.size() > 7 ? 10'000'000 : std::stoll(digits);
  return reading.negativeExponent ? -magnitude : magnitude;
}

void CheckValue(Real result, const Reading& reading, const std::string& text) {
  const std::string all = reading.integer + reading.fraction;
  const std::size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) {
    Require(result.IsZero(), "zero text read as nonzero: " + text);
    return;
  }
  const std::string significant = all.substr(first);
  const long long scale = ExponentOf(reading) - static_cast<long long>(reading.fraction.size());
  const long long leading = scale + static_cast<long long>(significant.size()) - 1;
  if (leading >= kSaturatingLeadingExponent) {
    const Real48 largest = reading.negative ? -Real48::MaxMagnitude() : Real48::MaxMagnitude();
    Require(result == largest, "no saturation: " + text);
    return;
  }
  if (leading <= kVanishingLeadingExponent) {
    Require(result.IsZero(), "tiny value not 0: " + text);
    return;
  }
  testing::Dyadic numerator{reading.negative, testing::NaturalOfDecimal(significant), 0};
  testing::Dyadic denominator{false, testing::Natural(1), 0};
  if (scale >= 0) {
    numerator.magnitude = numerator.magnitude.Times(testing::PowerOfTen(static_cast<int>(scale)));
  } else {
    denominator.magnitude = testing::PowerOfTen(static_cast<int>(-scale));
  }
  const ::testing::AssertionResult verdict = testing::IsRoundedQuotient(result, numerator, denominator);
  Require(static_cast<bool>(verdict), std::string(verdict.message()) + ": " + text);
}

Real RealOfBytes(const std::uint8_t* data) {
  Real48::Bytes bytes{};
  std::memcpy(bytes.data(), data, bytes.size());
  return Real48::FromBytes(bytes);
}

#else

void CheckValue(Real result, const Reading&, const std::string& text) {
  const std::string body = text.substr(text.find_first_not_of(' '));
  char* end = nullptr;
  float expected = std::strtof(body.c_str(), &end);
  Require(end == body.c_str() + body.size(), "strtof stopped early: " + text);
  if (std::isinf(expected)) expected = std::copysign(FLT_MAX, expected);
  Require(result == expected, "not the nearest float: " + text);
}

Real RealOfBytes(const std::uint8_t* data) {
  float value = 0;
  std::memcpy(&value, data, sizeof value);
  return std::isfinite(value) ? value : 0.0F;
}

#endif

// Enough fraction digits for the exact expansion of every value checked here
// (the smallest have 152 binary places, hence as many decimal ones).
constexpr int kFractionDigits = 220;

struct Expansion {
  bool negative = false;
  std::string integer;
  std::string fraction;
};

Expansion ExpandByPrintf(long double value) {
  const long double magnitude = std::fabs(value);
  const int length = std::snprintf(nullptr, 0, "%.*Lf", kFractionDigits, magnitude);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*Lf", kFractionDigits, magnitude);
  text.resize(static_cast<std::size_t>(length));
  const std::size_t point = text.find('.');
  return {value < 0, text.substr(0, point), text.substr(point + 1)};
}

// The first `keep` digits, rounded half up by the digit after them; `carried`
// tells whether the rounding added a digit in front.
std::string RoundHalfUp(const std::string& digits, std::size_t keep, bool& carried) {
  std::string kept = digits.substr(0, keep);
  carried = false;
  if (digits[keep] < '5') return kept;
  for (std::size_t index = keep; index-- > 0;) {
    if (kept[index] != '9') {
      ++kept[index];
      return kept;
    }
    kept[index] = '0';
  }
  carried = true;
  return "1" + kept;
}

std::string ReferenceFixed(long double value, int decimals) {
  const Expansion exact = ExpandByPrintf(value);
  bool carried = false;
  const std::string kept = RoundHalfUp(exact.integer + exact.fraction, exact.integer.size() + decimals, carried);
  const std::size_t integerLength = exact.integer.size() + (carried ? 1 : 0);
  const std::string text = kept.substr(0, integerLength) + "." + kept.substr(integerLength);
  return exact.negative ? "-" + text : text;
}

constexpr std::size_t kSignificantDigits = kSoftwareReal ? 11 : 15;
constexpr int kExponentDigits = kSoftwareReal ? 2 : 4;
constexpr std::size_t kSceneNumberWidth = kSoftwareReal ? 17 : 23;

std::string ReferenceScene(long double value) {
  const Expansion exact = ExpandByPrintf(value);
  const std::string all = exact.integer + exact.fraction;
  const std::size_t first = all.find_first_not_of('0');
  std::string mantissa(kSignificantDigits, '0');
  int exponent = 0;
  if (first != std::string::npos) {
    exponent = static_cast<int>(exact.integer.size()) - 1 - static_cast<int>(first);
    bool carried = false;
    mantissa = RoundHalfUp(all.substr(first), kSignificantDigits, carried);
    if (carried) {
      mantissa.pop_back();
      ++exponent;
    }
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%c%c.%sE%c%0*d", exact.negative ? '-' : ' ', mantissa[0], mantissa.c_str() + 1,
                exponent < 0 ? '-' : '+', kExponentDigits, std::abs(exponent));
  return buffer;
}

// Ties to even in the coprocessor build, away from zero in the software
// build, saturated at the int64 range.
std::int64_t ReferenceRounding(long double value) {
  const long double rounded = kSoftwareReal ? std::roundl(value) : std::nearbyintl(value);
  const long double limit = std::ldexp(1.0L, 63);
  if (rounded >= limit) return INT64_MAX;
  if (rounded < -limit) return INT64_MIN;
  return static_cast<std::int64_t>(rounded);
}

void CheckTexts(Wide value, int decimals) {
  const long double extended = Extended(value);
  Require(RoundToInteger(value) == ReferenceRounding(extended), "rounding to an integer of " + SceneNumber(value));
  const std::string scene = SceneNumber(value);
  Require(scene.size() == kSceneNumberWidth, "scene number of wrong width: " + scene);
  Require(scene == ReferenceScene(extended), "scene number " + scene + " should be " + ReferenceScene(extended));
  const std::string fixed = FixedNumber(value, decimals);
  Require(fixed == ReferenceFixed(extended, decimals),
          "fixed number " + fixed + " should be " + ReferenceFixed(extended, decimals));
}

// Two stored values and the extents the export derives from them in Wide.
void CheckTextsOfBytes(const std::uint8_t* data, std::size_t size) {
  const int decimals = size > 0 ? data[0] % 13 : 6;
  if (size < 1 + sizeof(Real)) return;
  const Real a = RealOfBytes(data + 1);
  CheckTexts(Widen(a), decimals);
  if (size < 1 + 2 * sizeof(Real)) return;
  const Real b = RealOfBytes(data + 1 + sizeof(Real));
  CheckTexts((Widen(a) + Widen(b)) / WideFromInt(2), decimals);
  CheckTexts(WideFromInt(2) * Widen(a) - Widen(b), decimals);
}

}  // namespace
}  // namespace veltrix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrix;
  using namespace veltrix::fuzz;
  if (size > kLongestLine) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<Reading> reading = ReadByGrammar(text);
  const std::optional<Real> parsed = ParseNumber(text);
  Require(parsed.has_value() == reading.has_value(), "grammar disagrees on: " + text);
  if (parsed) {
    CheckValue(*parsed, *reading, text);
    CheckTexts(Widen(*parsed), 6);
  }
  CheckTextsOfBytes(data, size);
  return 0;
}
