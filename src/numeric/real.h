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
// A value rounded to storage and widened again: the software real is stored as it is.
inline ChainWide StoreAndWiden(ChainWide value) { return value; }
#else
using ChainWide = Wide;
inline Wide FromChain(ChainWide value) { return value; }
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
inline ChainWide StoreAndWiden(ChainWide value) { return Widen(StoreReal(value)); }
#endif

}  // namespace veltrix
