// The coordinate real of the build in force: storing, constants, host
// conversions, the functions of the run-time library and rounding to integers.
#include "numeric/real.h"

#include <cmath>
#include <limits>

namespace veltrix {

namespace {

// Clamps an already integral value to the int64 range.
std::int64_t SaturatedInteger(long double integral) {
  const long double limit = std::ldexp(1.0L, 63);
  if (integral >= limit) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (integral < -limit) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return static_cast<std::int64_t>(integral);
}

}  // namespace

#if VELTRIX_SOFTWARE_REAL

Real StoreReal(Wide value) { return value; }

Wide Constant(double value) { return Real48(value); }

Wide WideFromDouble(double value) { return Real48(value); }

Wide WideFromInt(long long value) { return Real48(value); }

double ToDouble(Wide value) { return value.ToDouble(); }

// Abs, Sqrt, Sin and Cos of Wide are those of Real48 itself.

std::int64_t RoundToInteger(Wide value) {
  // Every Real48 is exact in long double; round() takes halves away from zero.
  return SaturatedInteger(std::round(value.ToLongDouble()));
}

#else

// The conversions of this build are defined inline in real.h.

// The root of a negative value is 0, as in the software build, so no NaN
// enters a coordinate.
Wide Sqrt(Wide value) { return value < 0 ? 0.0L : std::sqrt(value); }

Wide Sin(Wide value) { return std::sin(value); }

Wide Cos(Wide value) { return std::cos(value); }

// NaN and the values beyond 2^62, which the inline fast path leaves to this.
std::int64_t SaturatedRoundToInteger(Wide value) {
  if (std::isnan(value)) {
    return 0;
  }
  // The default rounding mode is to nearest, ties to even.
  return SaturatedInteger(std::nearbyint(value));
}

#endif

}  // namespace veltrix
