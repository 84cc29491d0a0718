// Fuzzes the 6-byte real: the four operations, comparison and the conversions
// from and to the host's types, each against the exact value of its operands
// (dyadic rationals, computed without rounding by the numeric tests' reference).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "exact_reference.h"
#include "fuzz_support.h"
#include "numeric/real48.h"

namespace veltrix::fuzz {
namespace {

using testing::Dyadic;

// Writes the bytes in the order ToBytes gives them, high nibble first, so a byte of 0x8A appears
// as "8a" and six bytes make twelve digits. Failure messages use this form because it shows the
// stored bits without any decimal rounding.
std::string Show(Real48 value) {
  const Real48::Bytes bytes = value.ToBytes();
  std::string text;
  for (std::uint8_t byte : bytes) {
    static const char kHex[] = "0123456789abcdef";
    text += kHex[byte >> 4];
    text += kHex[byte & 15];
  }
  return text;
}

void RequireRounded(const ::testing::AssertionResult& verdict, const std::string& what) {
  Require(static_cast<bool>(verdict), what + ": " + verdict.message());
}

// Flips the sign flag even when the magnitude is zero, so a caller has to test the magnitude
// before it trusts the sign.
Dyadic Negated(Dyadic value) {
  value.negative = !value.negative;
  return value;
}

// -1, 0 or 1 as the exact values compare.
int CompareExactly(Real48 a, Real48 b) {
  // Takes the sign of the exact a - b. The zero test comes first because a zero difference may
  // carry either flag and would otherwise count as an order.
  const Dyadic difference = testing::Sum(testing::ExactOf(a), Negated(testing::ExactOf(b)));
  if (difference.magnitude.IsZero()) return 0;
  return difference.negative ? -1 : 1;
}

Real48 SaturatedLike(Real48 sign) { return sign.IsNegative() ? -Real48::MaxMagnitude() : Real48::MaxMagnitude(); }

void CheckArithmetic(Real48 a, Real48 b) {
  const std::string operands = Show(a) + ", " + Show(b);
  const Dyadic x = testing::ExactOf(a);
  const Dyadic y = testing::ExactOf(b);
  RequireRounded(testing::IsRounded(a + b, testing::Sum(x, y)), "sum of " + operands);
  RequireRounded(testing::IsRounded(a - b, testing::Sum(x, Negated(y))), "difference of " + operands);
  RequireRounded(testing::IsRounded(a * b, testing::Product(x, y)), "product of " + operands);
  // A quotient by zero has no exact value to round, so the expected results are fixed here: 0 / 0
  // gives 0, and any other dividend gives the largest magnitude with the dividend's sign.
  if (b.IsZero()) {
    Require(a.IsZero() ? (a / b).IsZero() : (a / b) == SaturatedLike(a), "division by 0 of " + operands);
  } else {
    RequireRounded(testing::IsRoundedQuotient(a / b, x, y), "quotient of " + operands);
  }
  // One exact order judges all three operators together, so they cannot contradict each other: for
  // -1, a < b must hold while == and > must both fail.
  const int order = CompareExactly(a, b);
  Require((a < b) == (order < 0) && (a == b) == (order == 0) && (a > b) == (order > 0), "order of " + operands);
}

void CheckHostValues(Real48 a) {
  const Dyadic exact = testing::ExactOf(a);
  const Dyadic extended = testing::ExactOf(a.ToLongDouble());
  Require(testing::CompareMagnitudes(exact, extended) == 0 && exact.negative == extended.negative,
          "long double of " + Show(a));
  Require(static_cast<long double>(a.ToDouble()) == a.ToLongDouble(), "double of " + Show(a));
  Require(Real48(a.ToLongDouble()) == a, "round trip of " + Show(a));
  Require(Abs(a) == (a.IsNegative() ? -a : a) && !Abs(a).IsNegative(), "absolute value of " + Show(a));
  Require(Abs(Sin(a)) <= Real48(1) && Abs(Cos(a)) <= Real48(1), "sine or cosine beyond 1 of " + Show(a));
  if (!a.IsNegative()) {
    const long double root = Sqrt(a).ToLongDouble();
    const long double value = a.ToLongDouble();
    // Squaring doubles a small relative error, so a bound of 2^-37 on the square allows the root
    // about 2^-38. For a value of 0 the bound is 0 as well, and the root must be exactly 0.
    Require(std::fabs(root * root - value) <= std::ldexp(value, -37), "square root of " + Show(a));
  } else {
    Require(Sqrt(a).IsZero(), "square root of a negative value " + Show(a));
  }
}

// A valid long double of any sign, exponent and significand (unnormal x87
// encodings are not values, so the number is put together arithmetically).
long double LongDoubleOf(const std::uint8_t* data) {
  std::uint64_t significand = 0;
  std::memcpy(&significand, data, sizeof significand);
  // The low 15 bits of bytes 8 and 9 are an exponent biased by 16383. A further 63 comes off
  // because the significand is taken as an integer: a field of 16383 gives -63, so a significand
  // of 2^63 becomes 1.0. The largest fields can overflow to infinity, which CheckConversions
  // handles apart.
  const int exponent = ((data[8] | (data[9] << 8)) & 0x7FFF) - 16383 - 63;
  const long double magnitude = std::ldexp(static_cast<long double>(significand), exponent);
  return (data[9] & 0x80) ? -magnitude : magnitude;
}

void CheckConversions(const std::uint8_t* data) {
  const long double extended = LongDoubleOf(data);
  if (std::isinf(extended)) {
    Require(Real48(extended) == (extended < 0 ? -Real48::MaxMagnitude() : Real48::MaxMagnitude()),
            "infinity not saturated");
  } else {
    // Infinity has no dyadic value, so only finite numbers reach ExactOf.
    RequireRounded(testing::IsRounded(Real48(extended), testing::ExactOf(extended)), "from long double");
  }
  double host = 0;
  std::memcpy(&host, data, sizeof host);
  if (std::isnan(host)) {
    Require(Real48(host).IsZero(), "NaN not 0");
  } else if (!std::isinf(host)) {
    RequireRounded(testing::IsRounded(Real48(host), testing::ExactOf(static_cast<long double>(host))), "from double");
  }
  long long integer = 0;
  std::memcpy(&integer, data, sizeof integer);
  RequireRounded(testing::IsRounded(Real48(integer), testing::ExactOf(static_cast<long double>(integer))),
                 "from integer " + std::to_string(integer));
}

Real48 Real48Of(const std::uint8_t* data) {
  Real48::Bytes bytes{};
  std::memcpy(bytes.data(), data, bytes.size());
  return Real48::FromBytes(bytes);
}

}  // namespace
}  // namespace veltrix::fuzz

// Twelve bytes hold two operands of six. The conversions read ten bytes from offset 1, which stays
// inside the twelve and mixes bytes of both operands.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrix::fuzz;
  if (size < 12) return 0;
  const veltrix::Real48 a = Real48Of(data);
  const veltrix::Real48 b = Real48Of(data + 6);
  CheckArithmetic(a, b);
  CheckHostValues(a);
  CheckConversions(data + 1);
  return 0;
}
