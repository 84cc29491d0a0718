// Exact integer division for rasterising: coordinates may be any int, so a
// product of two differences needs more than 64 bits.
#pragma once

#include <cstdint>

namespace veltrix::platform {

__extension__ typedef __int128 Int128;

// Floor and ceiling of numerator / denominator for a positive denominator.
inline Int128 FloorDiv(Int128 numerator, Int128 denominator) {
  const Int128 quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

inline Int128 CeilDiv(Int128 numerator, Int128 denominator) {
  const Int128 quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator > 0) ? quotient + 1 : quotient;
}

}  // namespace veltrix::platform
