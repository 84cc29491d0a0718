// The leading bits of pi/2, as many as reducing any argument of either format
// needs; a constant, so that sine and cosine share no state between threads.
#pragma once

#include <array>
#include <cstdint>

namespace veltrix {

inline constexpr int kHalfPiLimbCount = 1025;
inline constexpr int kHalfPiFractionBits = 32 * kHalfPiLimbCount - 1;

// pi/2 * 2^kHalfPiFractionBits, truncated, in 32-bit limbs, highest first.
extern const std::array<std::uint32_t, kHalfPiLimbCount> kHalfPiLimbs;

}  // namespace veltrix
