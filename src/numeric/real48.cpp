// The 6-byte real: construction, conversion, square root, sine and cosine.
#include "numeric/real48.h"

#include <cmath>
#include <cstring>

#include "numeric/integer_math.h"
#include "numeric/real48_double.h"
#include "numeric/trig.h"

namespace veltrix {

// Tests and tools only: taken apart with frexp, whatever the format of long
// double; 64 bits, two more and a sticky bit round any of them correctly.
Real48::Real48(long double value) {
  if (std::isnan(value)) {
    return;
  }
  if (std::isinf(value)) {
    *this = value < 0 ? -MaxMagnitude() : MaxMagnitude();
    return;
  }
  if (value == 0) {
    return;
  }
  int exponent = 0;
  const long double scaled = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
  const long double high = std::floor(scaled);
  const long double rest = (scaled - high) * 4;
  const long double low = std::floor(rest);
  const Natural128 magnitude = (static_cast<Natural128>(static_cast<std::uint64_t>(high)) << 2) |
                               static_cast<std::uint64_t>(low) | (rest != low ? 1 : 0);
  *this = RoundAndPack(value < 0, magnitude, exponent - 66);
}

// Taken apart in the binary64 layout rather than with frexp, which costs a
// library call for every constant of an expression.
Real48::Real48(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    if (fraction == 0) *this = negative ? -MaxMagnitude() : MaxMagnitude();
    return;  // NaN gives 0
  }
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  *this = RoundAndPack(negative, significand, (biased == 0 ? 1 : biased) - 1023 - 52);
}

Real48::Real48(int value) : Real48(static_cast<long long>(value)) {}

Real48::Real48(long long value) {
  const auto bits = static_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
  *this = RoundAndPack(value < 0, magnitude, 0);
}

Real48 Real48::MaxMagnitude() { return FromBits(kReal48LargestMagnitudeBits); }

// From the bits: a library call to scale would cost more than the rest of a sort.
double Real48::ToDouble() const { return Real48Double(*this).Value(); }

// Exact in any long double of at least 40 significand bits.
long double Real48::ToLongDouble() const {
  const Real48Parts parts = Unpack(*this);
  const long double magnitude = std::ldexp(static_cast<long double>(parts.significand), parts.exponent);
  return parts.negative ? -magnitude : magnitude;
}

// Rounded once, to nearest, from the integer root of the significand raised
// by 39 or 40 bits (whichever leaves an even exponent): that root has 40 bits,
// and the exact root lies beyond the halfway point above it exactly when the
// remainder exceeds the root, since no halfway point is the root of an integer.
Real48 Sqrt(Real48 value) {
  if (value.IsNegative() || value.IsZero()) {
    return Real48();
  }
  const Real48Parts parts = Unpack(value);
  const int raise = (parts.exponent & 1) != 0 ? kReal48FractionBits : kReal48SignificandBits;
  const Natural128 radicand = static_cast<Natural128>(parts.significand) << raise;
  const std::uint64_t root = IntegerSquareRoot(radicand);
  const Natural128 rest = radicand - static_cast<Natural128>(root) * root;
  return RoundAndPack(false, root + (rest > root ? 1 : 0), (parts.exponent - raise) / 2);
}

namespace {

Real48 SineOrCosineOf(Real48 value, bool cosine) {
  const Real48Parts parts = Unpack(value);
  const RoundedValue result =
      SineOrCosine(cosine, parts.negative, parts.significand, parts.exponent, kReal48SignificandBits);
  return RoundAndPack(result.negative, result.significand, result.exponent);
}

}  // namespace

Real48 Sin(Real48 value) { return SineOrCosineOf(value, false); }

Real48 Cos(Real48 value) { return SineOrCosineOf(value, true); }

}  // namespace veltrix
