// The coordinate real of the build in force: storing, constants, host
// conversions, the functions of the run-time library and rounding to integers.
#include "numeric/real.h"

#include <cmath>
#include <limits>

#include "numeric/real48.h"
#include "numeric/trig.h"
#include "numeric/wide_parts.h"

namespace veltrix {

#if VELTRIX_SOFTWARE_REAL

Wide Constant(double value) { return Real48(value); }

Wide WideFromDouble(double value) { return Real48(value); }

Wide WideFromInt(long long value) { return Real48(value); }

double ToDouble(Wide value) { return value.ToDouble(); }

// Abs, Sqrt, Sin and Cos of Wide are those of Real48 itself.

// Halves away from zero, as round() does.
std::int64_t RoundToInteger(Wide value) { return RoundToInteger(Real48Double(value)); }

#else

namespace {

// Our own, correctly rounded on the 64 bits of the extended format, so that
// no C library's last bits show; of an infinity or NaN, NaN.
Wide SineOrCosineOf(Wide value, bool cosine) {
  const WideParts parts = PartsOf(value);
  if (!parts.finite) return Wide(std::numeric_limits<double>::quiet_NaN());
  const RoundedValue result = SineOrCosine(cosine, parts.negative, parts.significand, parts.exponent, 64);
#if VELTRIX_SOFT_EXTENDED
  return Extended::Scaled(result.negative, result.significand, result.exponent);
#else
  const long double magnitude = std::ldexp(static_cast<long double>(result.significand), result.exponent);
  return result.negative ? -magnitude : magnitude;
#endif
}

}  // namespace

Wide Sin(Wide value) { return SineOrCosineOf(value, false); }

Wide Cos(Wide value) { return SineOrCosineOf(value, true); }

#endif

#if VELTRIX_SOFT_EXTENDED

// The root of a negative value is 0, as in the software build, so no NaN
// enters a coordinate.
Wide Sqrt(Wide value) { return value < Wide{} ? Wide{} : SquareRoot(value); }

#elif !VELTRIX_SOFTWARE_REAL

// The conversions of this build are defined inline in real.h.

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

// The root of a negative value is 0, as in the software build, so no NaN
// enters a coordinate.
Wide Sqrt(Wide value) { return value < 0 ? 0.0L : std::sqrt(value); }

// NaN and the values from 2^61 up, which the inline fast path leaves to this.
std::int64_t SaturatedRoundToInteger(Wide value) {
  if (std::isnan(value)) {
    return 0;
  }
  // The default rounding mode is to nearest, ties to even.
  return SaturatedInteger(std::nearbyint(value));
}

#endif

}  // namespace veltrix
