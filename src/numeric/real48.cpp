// The 6-byte real: construction, conversion, comparison and the functions that
// go through long double (square root, sine, cosine).
#include "numeric/real48.h"

#include <cmath>

#include "numeric/real48_pack.h"

namespace veltrix {

namespace {

// Orders values as signed integers: exponent above fraction, negated for
// negative values; 0 gives 0.
std::int64_t OrderKey(Real48 value) {
  const Real48Parts parts = Unpack(value);
  if (parts.significand == 0) {
    return 0;
  }
  const std::int64_t magnitude =
      (static_cast<std::int64_t>(parts.exponent + kReal48ExponentOffset) << kReal48SignificandBits) |
      static_cast<std::int64_t>(parts.significand);
  return parts.negative ? -magnitude : magnitude;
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
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  // A long double significand has 64 bits, so this integer is exact.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  *this = RoundAndPack(value < 0, significand, exponent - 64);
}

Real48::Real48(double value) : Real48(static_cast<long double>(value)) {}

Real48::Real48(int value) : Real48(static_cast<long long>(value)) {}

Real48::Real48(long long value) {
  const auto bits = static_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
  *this = RoundAndPack(value < 0, magnitude, 0);
}

Real48 Real48::FromBytes(const Bytes& bytes) {
  Real48 result;
  // An exponent byte of 0 means 0 whatever the other bytes hold.
  if (bytes[0] != 0) {
    result.bytes_ = bytes;
  }
  return result;
}

Real48 Real48::MaxMagnitude() { return FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}); }

double Real48::ToDouble() const {
  const Real48Parts parts = Unpack(*this);
  const double magnitude = std::ldexp(static_cast<double>(parts.significand), parts.exponent);
  return parts.negative ? -magnitude : magnitude;
}

long double Real48::ToLongDouble() const {
  const Real48Parts parts = Unpack(*this);
  const long double magnitude = std::ldexp(static_cast<long double>(parts.significand), parts.exponent);
  return parts.negative ? -magnitude : magnitude;
}

Real48 operator-(Real48 a) {
  if (a.IsZero()) {
    return a;
  }
  a.bytes_[5] ^= 0x80;
  return a;
}

bool operator==(Real48 a, Real48 b) { return a.bytes_ == b.bytes_; }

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
