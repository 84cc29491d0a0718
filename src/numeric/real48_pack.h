// Shared helpers of the 6-byte real: taking a value apart into sign, exponent
// and significand, and rounding an exact binary value back into the format.
#pragma once

#include <cstdint>

#include "numeric/real48.h"

namespace veltrix {

// value = (-1)^negative * significand * 2^exponent; significand is 0 for the
// value 0, otherwise it has exactly 40 bits (top bit set).
struct Real48Parts {
  bool negative = false;
  int exponent = 0;
  std::uint64_t significand = 0;
};

// Inline: every operation takes its operands apart first.
inline Real48Parts Unpack(Real48 value) {
  const std::uint64_t bits = value.Bits();
  const int biasedExponent = static_cast<int>(bits & kReal48ExponentMask);
  if (biasedExponent == 0) {
    return {};
  }
  return {(bits & kReal48SignBit) != 0, biasedExponent - kReal48ExponentOffset,
          ((bits >> kReal48FractionShift) & kReal48FractionMask) | kReal48HiddenBit};
}

// Rounds the exact value (-1)^negative * magnitude * 2^exponent to nearest,
// ties to even, then applies the range: below the smallest normal gives 0,
// beyond the largest magnitude saturates.
Real48 RoundAndPack(bool negative, unsigned __int128 magnitude, int exponent);

}  // namespace veltrix
