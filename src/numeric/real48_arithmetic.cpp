// The four operations of the 6-byte real: each computes the exact result in
// integers and rounds it once.
#include <utility>

#include "numeric/real48_pack.h"

namespace veltrix {

namespace {

// The rounding of RoundAndPack for a 64-bit magnitude of more than 40 bits
// whose result is a normal value, the case of nearly every operation, inline;
// anything else takes the general path.
Real48 RoundAndPack64(bool negative, std::uint64_t magnitude, int exponent) {
  if (magnitude == 0) return Real48();
  const int excess = 64 - __builtin_clzll(magnitude) - kReal48SignificandBits;
  if (excess <= 0) return RoundAndPack(negative, magnitude, exponent);
  std::uint64_t kept = magnitude >> excess;
  const std::uint64_t rest = magnitude & ((std::uint64_t{1} << excess) - 1);
  const std::uint64_t half = std::uint64_t{1} << (excess - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  int biasedExponent = exponent + excess + kReal48ExponentOffset;
  if (kept >> kReal48SignificandBits != 0) {  // rounding carried out
    kept >>= 1;
    ++biasedExponent;
  }
  if (biasedExponent < 1 || biasedExponent > kReal48LargestBiasedExponent) {
    return RoundAndPack(negative, magnitude, exponent);
  }
  return Real48::FromBits(Real48BitsOf(negative, biasedExponent, kept));
}

// Bits below the larger addend's last one: 40 + 23 leaves a sum room in 64 bits.
constexpr int kGuardBits = 23;

// The smaller addend in units of the guard frame: shifted into it, or, where it
// reaches below, cut with a last bit set when anything was cut. Such a sticky
// value lies strictly between the same two even numbers as the exact one, and
// every rounding boundary of a 62- or 63-bit result is a multiple of 2^21, so
// the sum rounds as the exact sum does.
std::uint64_t AlignedAddend(std::uint64_t significand, int gap) {
  if (gap <= kGuardBits) return significand << (kGuardBits - gap);
  const int shift = gap - kGuardBits;
  if (shift >= 64) return 1;
  const bool cut = (significand & ((std::uint64_t{1} << shift) - 1)) != 0;
  return (significand >> shift) | (cut ? 1 : 0);
}

Real48 AddParts(Real48Parts larger, Real48Parts smaller) {
  if (larger.exponent < smaller.exponent) {
    std::swap(larger, smaller);
  }
  const std::uint64_t big = larger.significand << kGuardBits;
  const std::uint64_t small = AlignedAddend(smaller.significand, larger.exponent - smaller.exponent);
  const int exponent = larger.exponent - kGuardBits;
  if (larger.negative == smaller.negative) {
    return RoundAndPack64(larger.negative, big + small, exponent);
  }
  if (big >= small) {
    return RoundAndPack64(larger.negative, big - small, exponent);
  }
  return RoundAndPack64(smaller.negative, small - big, exponent);
}

}  // namespace

Real48 operator+(Real48 a, Real48 b) {
  if (a.IsZero()) {
    return b;
  }
  if (b.IsZero()) {
    return a;
  }
  return AddParts(Unpack(a), Unpack(b));
}

Real48 operator-(Real48 a, Real48 b) { return a + (-b); }

Real48 operator*(Real48 a, Real48 b) {
  if (a.IsZero() || b.IsZero()) {
    return Real48();
  }
  const Real48Parts x = Unpack(a);
  const Real48Parts y = Unpack(b);
  // The exact product has 79 or 80 bits; its low 16 only decide whether it
  // lies above the value they leave, so a sticky last bit stands in for them
  // and the rounding works on 64 bits.
  constexpr int kCutBits = 16;
  const unsigned __int128 product = static_cast<unsigned __int128>(x.significand) * y.significand;
  const auto kept = static_cast<std::uint64_t>(product >> kCutBits);
  const bool cut = static_cast<std::uint16_t>(product) != 0;
  return RoundAndPack64(x.negative != y.negative, kept | (cut ? 1 : 0), x.exponent + y.exponent + kCutBits);
}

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
  return RoundAndPack64(x.negative != y.negative, magnitude, x.exponent - y.exponent - 2 * kStepBits - 1);
}

}  // namespace veltrix
