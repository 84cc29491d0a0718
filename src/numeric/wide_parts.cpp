// Taking the evaluation type apart: the 6-byte real by its own fields, the
// extended format (native or software) by its two x87 fields.
#include "numeric/wide_parts.h"

#include <cmath>

#include "numeric/real48.h"

namespace veltrix {

namespace {

#if !VELTRIX_SOFTWARE_REAL
WideParts PartsOfFields(std::uint64_t significand, std::uint16_t signExponent) {
  constexpr int kBias = 16383;
  const int biased = signExponent & 0x7FFF;
  WideParts parts;
  parts.negative = (signExponent & 0x8000) != 0;
  parts.significand = significand;
  parts.finite = biased != 0x7FFF;
  parts.normal = biased != 0;
  // A subnormal has the exponent of the smallest normal, without the leading one.
  parts.exponent = (biased == 0 ? 1 : biased) - kBias - 63;
  return parts;
}
#endif

}  // namespace

WideParts PartsOf(Wide value) {
#if VELTRIX_SOFTWARE_REAL
  const Real48Parts real = Unpack(value);
  WideParts parts;
  parts.negative = real.negative;
  parts.significand = real.significand;
  parts.exponent = real.exponent;
  return parts;
#elif VELTRIX_SOFT_EXTENDED
  return PartsOfFields(value.Significand(), value.SignExponent());
#else
  const X87Fields fields = X87FieldsOf(value);
  return PartsOfFields(fields.significand, fields.signExponent);
#endif
}

WideParts FinitePartsOf(Wide value) {
  WideParts parts = PartsOf(value);
  if (parts.finite) return parts;
  parts.finite = true;
  if (parts.significand != std::uint64_t{1} << 63) {  // NaN
    return WideParts{};
  }
  parts.significand = ~std::uint64_t{0};
  parts.exponent = 16383 - 63;
  return parts;
}

Real RealFromOddRounded(bool negative, std::uint64_t odd, int exponent) {
#if VELTRIX_SOFTWARE_REAL
  return RoundAndPack(negative, odd, exponent);
#elif VELTRIX_SOFT_EXTENDED
  return StoreReal(Extended::Scaled(negative, odd, exponent));
#else
  const long double magnitude = std::ldexp(static_cast<long double>(odd), exponent);
  return StoreReal(negative ? -magnitude : magnitude);
#endif
}

}  // namespace veltrix
