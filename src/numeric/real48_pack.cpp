// The general rounding of the 6-byte real, for exact results of any width
// (the inline rounding in real48.h takes the common case itself).
#include "numeric/real48.h"

namespace veltrix {

namespace {

int BitLength(std::uint64_t value) { return value == 0 ? 0 : 64 - __builtin_clzll(value); }

int BitLength(Natural128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? 64 + BitLength(high) : BitLength(static_cast<std::uint64_t>(value));
}

// Drops `shift` low bits, rounding to nearest with ties to even.
template <typename Natural>
Natural ShiftRightRounded(Natural value, int shift) {
  const Natural one = 1;
  const Natural kept = value >> shift;
  const Natural rest = value & ((one << shift) - 1);
  const Natural half = one << (shift - 1);
  const bool roundUp = rest > half || (rest == half && (kept & 1) != 0);
  return roundUp ? kept + 1 : kept;
}

// The bits of the rounded value, on the narrowest integer that holds the
// exact one: sums and differences mostly fit 64 bits, whose shifts are single
// instructions. Every path yields bits, so the result leaves in a register.
template <typename Natural>
std::uint64_t RoundedBits(bool negative, Natural magnitude, int exponent) {
  if (magnitude == 0) {
    return 0;
  }
  const int excess = BitLength(magnitude) - kReal48SignificandBits;
  if (excess > 0) {
    magnitude = ShiftRightRounded(magnitude, excess);
    exponent += excess;
    if (BitLength(magnitude) > kReal48SignificandBits) {  // rounding carried out
      magnitude >>= 1;
      ++exponent;
    }
  } else {
    magnitude <<= -excess;
    exponent += excess;
  }
  const int biasedExponent = exponent + kReal48ExponentOffset;
  if (biasedExponent < 1) {
    return 0;
  }
  if (biasedExponent > kReal48LargestBiasedExponent) {
    return kReal48LargestMagnitudeBits | (negative ? kReal48SignBit : 0);
  }
  return Real48BitsOf(negative, biasedExponent, static_cast<std::uint64_t>(magnitude));
}

}  // namespace

Real48 RoundAndPack(bool negative, Natural128 magnitude, int exponent) {
  const std::uint64_t bits = magnitude >> 64 == 0
                                 ? RoundedBits(negative, static_cast<std::uint64_t>(magnitude), exponent)
                                 : RoundedBits(negative, magnitude, exponent);
  return Real48::FromBits(bits);
}

}  // namespace veltrix
