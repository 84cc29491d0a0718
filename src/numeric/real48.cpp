// The 6-byte real: construction, conversion, comparison and the functions that
// go through long double (square root, sine, cosine).
#include "numeric/real48.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "numeric/real48_pack.h"

namespace veltrix {

namespace {

// Orders values as signed integers: exponent above fraction, negated for
// negative values; 0 gives 0.
std::int64_t OrderKey(Real48 value) {
  const std::uint64_t raw = value.Bits();
  if ((raw & 0xFF) == 0) {
    return 0;
  }
  // The exponent byte above the 39 fraction bits orders magnitudes as the
  // exponent above the significand does.
  const auto magnitude = static_cast<std::int64_t>(((raw & 0xFF) << 39) | ((raw >> 8) & ((std::uint64_t{1} << 39) - 1)));
  return (raw >> 47) != 0 ? -magnitude : magnitude;
}

static_assert(std::numeric_limits<long double>::digits == 64, "long double must be the x87 extended format");

constexpr int kX87Bias = 16383;

// value = (-1)^negative * significand * 2^exponent.
struct X87Parts {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

X87Parts X87PartsOf(long double value) {
  std::array<std::uint8_t, sizeof(long double)> bytes{};
  std::memcpy(bytes.data(), &value, sizeof value);
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes.data(), 8);
  const int biased = ((bytes[9] & 0x7F) << 8) | bytes[8];
  // A subnormal has the exponent of the smallest normal, without the leading one.
  return {(bytes[9] & 0x80) != 0, significand, (biased == 0 ? 1 : biased) - kX87Bias - 63};
}

}  // namespace

Real48::Real48(long double value) {
  if (std::isnan(value)) {
    return;
  }
  if (std::isinf(value)) {
    *this = value < 0 ? -MaxMagnitude() : MaxMagnitude();
    return;
  }
  // Taken apart in its x87 layout (64 significand bits with the leading one,
  // then the sign and 15 exponent bits of bias 16383) rather than with frexp,
  // which costs a library call for every constant of an expression.
  const X87Parts parts = X87PartsOf(value);
  *this = RoundAndPack(parts.negative, parts.significand, parts.exponent);
}

Real48::Real48(double value) : Real48(static_cast<long double>(value)) {}

Real48::Real48(int value) : Real48(static_cast<long long>(value)) {}

Real48::Real48(long long value) {
  const auto bits = static_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
  *this = RoundAndPack(value < 0, magnitude, 0);
}

Real48 Real48::MaxMagnitude() { return FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}); }

double Real48::ToDouble() const {
  const Real48Parts parts = Unpack(*this);
  const double magnitude = std::ldexp(static_cast<double>(parts.significand), parts.exponent);
  return parts.negative ? -magnitude : magnitude;
}

// Composed in the x87 layout: every Real48 is a normal long double.
long double Real48::ToLongDouble() const {
  const Real48Parts parts = Unpack(*this);
  if (parts.significand == 0) {
    return 0.0L;
  }
  constexpr int kSignificandShift = 64 - kReal48SignificandBits;
  const std::uint64_t significand = parts.significand << kSignificandShift;
  const auto signAndExponent = static_cast<std::uint16_t>((parts.exponent - kSignificandShift + kX87Bias + 63) |
                                                          (parts.negative ? 0x8000 : 0));
  std::array<std::uint8_t, sizeof(long double)> bytes{};
  std::memcpy(bytes.data(), &significand, 8);
  std::memcpy(bytes.data() + 8, &signAndExponent, 2);
  long double value = 0;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

bool operator<(Real48 a, Real48 b) { return OrderKey(a) < OrderKey(b); }

Real48 Abs(Real48 value) { return value.IsNegative() ? -value : value; }

Real48 Sqrt(Real48 value) {
  if (value.IsNegative()) {
    return Real48();
  }
  return Real48(std::sqrt(value.ToLongDouble()));
}

Real48 Sin(Real48 value) { return Real48(std::sin(value.ToLongDouble())); }

Real48 Cos(Real48 value) { return Real48(std::cos(value.ToLongDouble())); }

}  // namespace veltrix
