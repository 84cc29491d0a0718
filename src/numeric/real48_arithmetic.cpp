// The four operations of the 6-byte real: each computes the exact result in
// integers and rounds it once.
#include <utility>

#include "numeric/real48_pack.h"

namespace veltrix {

namespace {

// Beyond this exponent gap the smaller addend only decides which side of the
// larger one the sum falls on, so a single low bit stands in for it.
constexpr int kWidestAlignment = 81;

Real48 AddParts(Real48Parts larger, Real48Parts smaller) {
  if (larger.exponent < smaller.exponent) {
    std::swap(larger, smaller);
  }
  int gap = larger.exponent - smaller.exponent;
  if (gap > kWidestAlignment) {
    smaller.significand = 1;
    gap = kWidestAlignment;
  }
  const unsigned __int128 big = static_cast<unsigned __int128>(larger.significand) << gap;
  const unsigned __int128 small = smaller.significand;
  const int exponent = larger.exponent - gap;
  if (larger.negative == smaller.negative) {
    return RoundAndPack(larger.negative, big + small, exponent);
  }
  if (big >= small) {
    return RoundAndPack(larger.negative, big - small, exponent);
  }
  return RoundAndPack(smaller.negative, small - big, exponent);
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
  const Real48Parts x = Unpack(a);
  const Real48Parts y = Unpack(b);
  const unsigned __int128 product = static_cast<unsigned __int128>(x.significand) * y.significand;
  return RoundAndPack(x.negative != y.negative, product, x.exponent + y.exponent);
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
  // 41 extra bits give a quotient of at least 41 bits; the remainder becomes a
  // sticky bit below it, which is all the rounding needs to know of it.
  constexpr int kExtraBits = 41;
  const unsigned __int128 dividend = static_cast<unsigned __int128>(x.significand) << kExtraBits;
  const unsigned __int128 quotient = dividend / y.significand;
  const bool inexact = dividend % y.significand != 0;
  const unsigned __int128 magnitude = (quotient << 1) | (inexact ? 1 : 0);
  return RoundAndPack(x.negative != y.negative, magnitude, x.exponent - y.exponent - kExtraBits - 1);
}

}  // namespace veltrix
