// The bit layout of the 6-byte real, the one place it is spelled. The six
// bytes are read as one 48-bit integer, the lowest byte lowest: the biased
// exponent in bits 0-7 (0 means the value 0, whatever the other bits hold),
// the 39 stored fraction bits in bits 8-46 (the leading 1 is hidden), the
// sign in bit 47.
#pragma once

#include <cstdint>

namespace veltrix {

inline constexpr std::uint64_t kReal48ExponentMask = 0xFF;
inline constexpr int kReal48LargestBiasedExponent = 255;
inline constexpr int kReal48FractionShift = 8;
inline constexpr int kReal48FractionBits = 39;
inline constexpr std::uint64_t kReal48FractionMask = (std::uint64_t{1} << kReal48FractionBits) - 1;
inline constexpr std::uint64_t kReal48SignBit = std::uint64_t{1} << 47;
inline constexpr std::uint64_t kReal48LargestMagnitudeBits = kReal48SignBit - 1;

inline constexpr int kReal48SignificandBits = kReal48FractionBits + 1;  // with the hidden 1
inline constexpr std::uint64_t kReal48HiddenBit = std::uint64_t{1} << kReal48FractionBits;
inline constexpr int kReal48Bias = 129;
// A significand read as an integer carries 39 fraction bits, hence the shift.
inline constexpr int kReal48ExponentOffset = kReal48Bias + kReal48SignificandBits - 1;

// The bits of a normal value; `significand` has its hidden bit set.
constexpr std::uint64_t Real48BitsOf(bool negative, int biasedExponent, std::uint64_t significand) {
  return static_cast<std::uint64_t>(biasedExponent) | ((significand - kReal48HiddenBit) << kReal48FractionShift) |
         (negative ? kReal48SignBit : 0);
}

// The exponent byte above the fraction: for nonzero values, ordered as their
// magnitudes are (47 bits).
constexpr std::uint64_t Real48MagnitudeKey(std::uint64_t bits) {
  return ((bits & kReal48ExponentMask) << kReal48FractionBits) | ((bits >> kReal48FractionShift) & kReal48FractionMask);
}

}  // namespace veltrix
