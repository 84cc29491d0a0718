// An unsigned integer for each finite value of the evaluation type, ordered as
// the values are, so that sorts compare plain integers.
#pragma once

#include <cstdint>

#include "numeric/natural128.h"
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
using OrderedKey = Natural128;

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

// OrderedKeyOf(WideFromDouble(value)) of a finite double, from the double's
// own bits: the same fields as the extended value, without going through one.
inline OrderedKey OrderedKeyOfDouble(double value) {
  constexpr int kExtendedBiasOverDouble = 16383 - 1023;
  const OrderedKey middle = static_cast<OrderedKey>(1) << 79;
  const std::uint64_t bits = BitsOfDouble(value);
  const std::uint64_t biased = (bits >> 52) & 0x7FF;
  if (biased == 0) return middle;  // either zero (the sums that come here have no subnormals)
  const std::uint64_t significand = (std::uint64_t{1} << 63) | ((bits & ((std::uint64_t{1} << 52) - 1)) << 11);
  const OrderedKey magnitude = (static_cast<OrderedKey>(biased + kExtendedBiasOverDouble) << 64) | significand;
  return (bits >> 63) != 0 ? middle - magnitude : middle + magnitude;
}

// A 64-bit integer for each double but NaN, ordered as the values are, both
// zeros alike: for sorts whose every value is a double.
inline std::uint64_t DoubleOrderKey(double value) {
  const std::uint64_t bits = BitsOfDouble(value == 0 ? 0.0 : value);
  return (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
}
#endif

}  // namespace veltrix
