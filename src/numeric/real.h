// The coordinate real of the build in force: Real is how a value is stored,
// Wide is what an expression is evaluated in before it is stored.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "numeric/extended.h"
#include "numeric/real48.h"
#include "numeric/real48_double.h"
#include "numeric/x87_layout.h"

#ifndef VELTRIX_SOFTWARE_REAL
#error "VELTRIX_SOFTWARE_REAL must be 0 (coprocessor build) or 1 (software build)"
#endif

// The coprocessor build evaluates in the native long double only where that
// is the x87 format (x86 with GCC or Clang); elsewhere, or when the build asks
// for it, in the software Extended, which gives the same bits.
// The software build has no extended type at all.
#if VELTRIX_SOFTWARE_REAL
#undef VELTRIX_SOFT_EXTENDED
#define VELTRIX_SOFT_EXTENDED 0
#elif !defined(VELTRIX_SOFT_EXTENDED)
#define VELTRIX_SOFT_EXTENDED (!VELTRIX_NATIVE_X87)
#endif

namespace veltrix {

#if VELTRIX_SOFTWARE_REAL
using Real = Real48;
using Wide = Real48;  // every operation rounds to the 6-byte format
inline constexpr bool kSoftwareReal = true;
#elif VELTRIX_SOFT_EXTENDED
using Real = float;
using Wide = Extended;  // x87 extended precision, in software
inline constexpr bool kSoftwareReal = false;
#else
using Real = float;
using Wide = long double;  // x87 extended precision
inline constexpr bool kSoftwareReal = false;
#endif
inline constexpr bool kNativeExtended = !VELTRIX_SOFTWARE_REAL && !VELTRIX_SOFT_EXTENDED;

// The type of the long chains of arithmetic over every point (the rotation,
// the projection): the software real held as a double, which gives the same
// bits faster; otherwise the evaluation type itself.
#if VELTRIX_SOFTWARE_REAL
using ChainWide = Real48Double;
inline Wide FromChain(ChainWide value) { return value.ToReal48(); }
#else
using ChainWide = Wide;
inline Wide FromChain(ChainWide value) { return value; }
#endif

// The rotation's one formula, StoreReal(a * b + c * d) of widened stored
// values, on the type each build turns its points in: the software real's
// chain type, or the stored singles themselves (see below).
// StoredSumOfProducts gives the value to store, SumOfProductsAsStored the
// same value still on the rotation's type, for further products.
#if VELTRIX_SOFTWARE_REAL
using RotationValue = ChainWide;
inline RotationValue RotationValueOf(Real value) { return ChainWide(value); }
inline RotationValue SumOfProductsAsStored(RotationValue a, RotationValue b, RotationValue c, RotationValue d) {
  return a * b + c * d;  // the software real is stored as it is
}
inline Real StoredSumOfProducts(RotationValue a, RotationValue b, RotationValue c, RotationValue d) {
  return FromChain(SumOfProductsAsStored(a, b, c, d));
}
#else
using RotationValue = Real;
inline RotationValue RotationValueOf(Real value) { return value; }
Real StoredSumOfProducts(Real a, Real b, Real c, Real d);
inline RotationValue SumOfProductsAsStored(Real a, Real b, Real c, Real d) { return StoredSumOfProducts(a, b, c, d); }
#endif

inline Wide Widen(Real value) { return Wide(value); }

// Rounds an evaluated value to storage. A value beyond the format saturates at
// the largest finite magnitude with its sign; NaN is stored as 0.
Real StoreReal(Wide value);
// A decimal constant of the program, rounded to the build's format first.
Wide Constant(double value);
// A value from the host (tests, command line), rounded to the evaluation type.
Wide WideFromDouble(double value);
Wide WideFromInt(long long value);
double ToDouble(Wide value);

Wide Abs(Wide value);
Wide Sqrt(Wide value);
Wide Sin(Wide value);
Wide Cos(Wide value);

// Nearest integer: ties to even in the coprocessor build, away from zero in the
// software build. Saturates at the int64 range; NaN gives 0.
// Kept: each build's rounding of halves; the pixels of every picture depend on it.
std::int64_t RoundToInteger(Wide value);

#if VELTRIX_SOFTWARE_REAL
// Storing a value of the software real is no conversion at all.
inline Real StoreReal(Wide value) { return value; }
#elif VELTRIX_SOFT_EXTENDED
inline Real StoreReal(Wide value) {
  if (value.IsNan()) return 0.0F;
  const float stored = value.ToFloat();
  if (std::isinf(stored))
    return value.SignBit() ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  return stored;
}

inline Wide WideFromDouble(double value) { return Extended(value); }
inline Wide Constant(double value) { return Widen(StoreReal(WideFromDouble(value))); }
inline Wide WideFromInt(long long value) { return Extended(value); }
inline double ToDouble(Wide value) { return value.ToDouble(); }
// Abs and RoundToInteger of Wide are those of Extended itself.
#else
static_assert(VELTRIX_NATIVE_X87, "the native evaluation type must be the x87 extended format");

// In the coprocessor build these are an instruction or two each; they are
// defined here so that the loops over every point and pixel inline them.
inline Real StoreReal(Wide value) {
  if (std::isnan(value)) return 0.0F;
  const auto stored = static_cast<float>(value);
  if (std::isinf(stored)) return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
  return stored;
}

inline Wide WideFromDouble(double value) { return static_cast<long double>(value); }
inline Wide Constant(double value) { return Widen(StoreReal(WideFromDouble(value))); }
inline Wide WideFromInt(long long value) { return static_cast<long double>(value); }
inline double ToDouble(Wide value) { return static_cast<double>(value); }
inline Wide Abs(Wide value) { return std::fabs(value); }

std::int64_t SaturatedRoundToInteger(Wide value);

inline std::int64_t RoundToInteger(Wide value) {
  // FISTP rounds as the control word says: to nearest, ties to even, in the
  // default mode, as nearbyint does. One instruction, where nearbyint is a
  // library call and a C++ conversion switches the rounding mode twice, both
  // costly per pixel.
  if (!(std::fabs(value) < 0x1p61L)) return SaturatedRoundToInteger(value);
  std::int64_t rounded = 0;
  asm("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
  return rounded;
}
#endif

#if !VELTRIX_SOFTWARE_REAL
// The products of two singles are exact in a double (48 bits), so the double
// sum is the exact sum rounded once to 53 bits, and the extended sum the same
// rounded to 64. Rounded on to a single, both give the same value unless the
// double lies within one of its units of a midpoint between two singles,
// where the two roundings may part, or outside the normal singles; those few
// sums are worked out in the evaluation type. Doubles are several times
// faster than the x87, and than any software extended type.
inline Real StoredSumOfProducts(Real a, Real b, Real c, Real d) {
  constexpr int kDroppedBits = DBL_MANT_DIG - FLT_MANT_DIG;  // 29
  constexpr std::uint64_t kDroppedMask = (std::uint64_t{1} << kDroppedBits) - 1;
  constexpr std::uint64_t kMidpoint = std::uint64_t{1} << (kDroppedBits - 1);
  const double sum = static_cast<double>(a) * static_cast<double>(b) + static_cast<double>(c) * static_cast<double>(d);
  if (sum == 0) return static_cast<float>(sum);  // the extended sum is the same zero, sign and all
  const double magnitude = std::fabs(sum);
  const std::uint64_t dropped = BitsOfDouble(sum) & kDroppedMask;
  if (magnitude >= FLT_MIN && magnitude < 0x1p127 && dropped - (kMidpoint - 1) > 2) return static_cast<float>(sum);
  return StoreReal(Widen(a) * Widen(b) + Widen(c) * Widen(d));
}
#endif

}  // namespace veltrix
