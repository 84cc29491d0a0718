// The out-of-line parts of the 6-byte real's operations (the rest is inline in
// real48.h): each computes the exact result in integers and rounds it once.
#include "numeric/real48.h"

namespace veltrix {

namespace real48_inline {

// The smaller addend cut to the guard frame with a last bit set when anything
// was cut. Such a sticky value lies strictly between the same two even numbers
// as the exact one, and every rounding boundary of a 62- or 63-bit result is a
// multiple of 2^21, so the sum rounds as the exact sum does.
Real48 AddFarApart(const Real48Parts& larger, const Real48Parts& smaller) {
  const int shift = larger.exponent - smaller.exponent - kGuardBits;
  std::uint64_t small = 1;
  if (shift < 64) {
    const bool cut = (smaller.significand & ((std::uint64_t{1} << shift) - 1)) != 0;
    small = (smaller.significand >> shift) | (cut ? 1 : 0);
  }
  return SumInGuardFrame(larger, smaller.negative, small);
}

}  // namespace real48_inline

Real48 operator/(Real48 a, Real48 b) {
  if (a.IsZero()) {
    return Real48();
  }
  if (b.IsZero()) {
    return a.IsNegative() ? -Real48::MaxMagnitude() : Real48::MaxMagnitude();
  }
  const Real48Parts x = Unpack(a);
  const Real48Parts y = Unpack(b);
  // Long division in two 64-bit steps of 23 bits each: a remainder stays below
  // the 40-bit divisor, so each shifted one fits 63 bits. The 46 or 47 quotient
  // bits, with the remainder as a sticky bit below them, are all the rounding
  // needs.
  constexpr int kStepBits = 23;
  const std::uint64_t upper = (x.significand << kStepBits) / y.significand;
  const std::uint64_t remainder = (x.significand << kStepBits) % y.significand;
  const std::uint64_t lower = (remainder << kStepBits) / y.significand;
  const bool inexact = (remainder << kStepBits) % y.significand != 0;
  const std::uint64_t quotient = (upper << kStepBits) | lower;
  const std::uint64_t magnitude = (quotient << 1) | (inexact ? 1 : 0);
  return real48_inline::RoundAndPack64(x.negative != y.negative, magnitude,
                                       x.exponent - y.exponent - 2 * kStepBits - 1);
}

}  // namespace veltrix
