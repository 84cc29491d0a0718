// Shared helpers of the 6-byte real: taking a value apart into sign, exponent
// and significand, and rounding an exact binary value back into the format.
#pragma once

#include <cstdint>

#include "numeric/real48.h"

namespace veltrix {

inline constexpr int kReal48SignificandBits = 40;  // 39 stored plus the hidden 1
inline constexpr int kReal48Bias = 129;
// A significand read as an integer carries 39 fraction bits, hence the shift.
inline constexpr int kReal48ExponentOffset = kReal48Bias + kReal48SignificandBits - 1;

// value = (-1)^negative * significand * 2^exponent; significand is 0 for the
// value 0, otherwise it has exactly 40 bits (top bit set).
struct Real48Parts {
  bool negative = false;
  int exponent = 0;
  std::uint64_t significand = 0;
};

// Inline: every operation takes its operands apart first.
inline Real48Parts Unpack(Real48 value) {
  constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << (kReal48SignificandBits - 1)) - 1;
  const std::uint64_t bits = value.Bits();
  const int biasedExponent = static_cast<int>(bits & 0xFF);
  if (biasedExponent == 0) {
    return {};
  }
  return {(bits >> 47) != 0, biasedExponent - kReal48ExponentOffset,
          ((bits >> 8) & kFractionMask) | (kFractionMask + 1)};
}

// Rounds the exact value (-1)^negative * magnitude * 2^exponent to nearest,
// ties to even, then applies the range: below the smallest normal gives 0,
// beyond the largest magnitude saturates.
Real48 RoundAndPack(bool negative, unsigned __int128 magnitude, int exponent);

}  // namespace veltrix
