// The coordinate real of the build in force: Real is how a value is stored,
// Wide is what an expression is evaluated in before it is stored.
#pragma once

#include <cstdint>

#include "numeric/real48.h"

#ifndef VELTRIX_SOFTWARE_REAL
#error "VELTRIX_SOFTWARE_REAL must be 0 (coprocessor build) or 1 (software build)"
#endif

namespace veltrix {

#if VELTRIX_SOFTWARE_REAL
using Real = Real48;
using Wide = Real48;  // every operation rounds to the 6-byte format
inline constexpr bool kSoftwareReal = true;
#else
using Real = float;
using Wide = long double;  // x87 extended precision
inline constexpr bool kSoftwareReal = false;
#endif

// Rounds an evaluated value to storage. A value beyond the format saturates at
// the largest finite magnitude with its sign; NaN is stored as 0.
Real StoreReal(Wide value);
inline Wide Widen(Real value) { return Wide(value); }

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

}  // namespace veltrix
