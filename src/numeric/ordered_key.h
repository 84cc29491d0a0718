// An unsigned integer for each finite value of the evaluation type, ordered as
// the values are, so that sorts compare plain integers.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace veltrix {

#if VELTRIX_SOFTWARE_REAL
using OrderedKey = std::uint64_t;

inline OrderedKey OrderedKeyOf(Wide value) {
  constexpr std::uint64_t kMiddle = std::uint64_t{1} << 47;  // above every magnitude key
  const std::uint64_t bits = value.Bits();
  if ((bits & kReal48ExponentMask) == 0) return kMiddle;  // every zero, whatever its other bytes
  const std::uint64_t magnitude = Real48MagnitudeKey(bits);
  return value.IsNegative() ? kMiddle - magnitude : kMiddle + magnitude;
}
#else
using OrderedKey = unsigned __int128;

inline OrderedKey OrderedKeyOf(Wide value) {
  if (value == Wide{}) value = Wide{};  // -0 orders as +0
    // The two fields of the x87 layout, native or in software.
#if VELTRIX_SOFT_EXTENDED
  const std::uint64_t significand = value.Significand();
  const std::uint16_t signAndExponent = value.SignExponent();
#else
  const X87Fields fields = X87FieldsOf(value);
  const std::uint64_t significand = fields.significand;
  const std::uint16_t signAndExponent = fields.signExponent;
#endif
  // The explicit integer bit keeps significands of one exponent in order.
  const OrderedKey magnitude = (static_cast<OrderedKey>(signAndExponent & 0x7FFF) << 64) | significand;
  const OrderedKey middle = static_cast<OrderedKey>(1) << 79;
  return (signAndExponent & 0x8000) != 0 ? middle - magnitude : middle + magnitude;
}
#endif

}  // namespace veltrix
