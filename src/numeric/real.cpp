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

// Halves away from zero, as round() does, on the parts of the value itself:
// the projection rounds every corner of every triangle this way.
std::int64_t RoundToInteger(Wide value) {
  const Real48Parts parts = Unpack(value);
  if (parts.significand == 0) {
    return 0;
  }
  std::uint64_t magnitude = 0;
  if (parts.exponent >= 0) {
    if (kReal48SignificandBits + parts.exponent > 63) {
      return parts.negative ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    magnitude = parts.significand << parts.exponent;
  } else if (-parts.exponent <= kReal48SignificandBits) {
    const int shift = -parts.exponent;
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    magnitude = (parts.significand >> shift) + ((parts.significand & ((half << 1) - 1)) >= half ? 1 : 0);
  }
  const auto integral = static_cast<std::int64_t>(magnitude);
  return parts.negative ? -integral : integral;
}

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
