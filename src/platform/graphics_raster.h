// Exact integer division for rasterising: coordinates may be any int, so a
// product of two differences needs more than 64 bits.
#pragma once

#include <cstdint>

namespace veltrix::platform {

__extension__ typedef __int128 Int128;

template <typename Integer>
bool Fits(Int128 value) {
  return value == static_cast<Integer>(value);
}

// Floor and ceiling of numerator / denominator for a positive denominator.
// Screen-sized operands fit 32 bits, whose division is far cheaper than that
// of 128 bits and still cheaper than that of 64.
template <typename Integer>
Integer FloorDivOf(Integer numerator, Integer denominator) {
  const Integer quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

template <typename Integer>
Integer CeilDivOf(Integer numerator, Integer denominator) {
  const Integer quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator > 0) ? quotient + 1 : quotient;
}

inline Int128 FloorDiv(Int128 numerator, Int128 denominator) {
  if (Fits<std::int32_t>(numerator) && Fits<std::int32_t>(denominator)) {
    return FloorDivOf<std::int32_t>(static_cast<std::int32_t>(numerator), static_cast<std::int32_t>(denominator));
  }
  if (Fits<std::int64_t>(numerator) && Fits<std::int64_t>(denominator)) {
    return FloorDivOf<std::int64_t>(static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator));
  }
  return FloorDivOf(numerator, denominator);
}

inline Int128 CeilDiv(Int128 numerator, Int128 denominator) {
  if (Fits<std::int32_t>(numerator) && Fits<std::int32_t>(denominator)) {
    return CeilDivOf<std::int32_t>(static_cast<std::int32_t>(numerator), static_cast<std::int32_t>(denominator));
  }
  if (Fits<std::int64_t>(numerator) && Fits<std::int64_t>(denominator)) {
    return CeilDivOf<std::int64_t>(static_cast<std::int64_t>(numerator), static_cast<std::int64_t>(denominator));
  }
  return CeilDivOf(numerator, denominator);
}

}  // namespace veltrix::platform
