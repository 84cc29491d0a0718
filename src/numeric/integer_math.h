// Integer helpers of the software formats: bit lengths and the integer square
// root from which both formats round their square roots.
#pragma once

#include <cmath>
#include <cstdint>

#include "numeric/natural128.h"

namespace veltrix {

inline int BitLength64(std::uint64_t value) { return value == 0 ? 0 : 64 - __builtin_clzll(value); }

inline int BitLength128(Natural128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  return high != 0 ? 64 + BitLength64(high) : BitLength64(static_cast<std::uint64_t>(value));
}

// floor(sqrt(value)) for value < 2^128. A double estimate (exact to about 53
// bits) and one Newton step land within one of the root; the last steps make
// it exact, so the estimate's own rounding never shows in the result.
inline std::uint64_t IntegerSquareRoot(Natural128 value) {
  if (value == 0) return 0;
  constexpr std::uint64_t kLargest = ~std::uint64_t{0};
  // Just below 2^128 the estimate rounds to 2^64, beyond the 64-bit range.
  const double estimate = std::sqrt(static_cast<double>(value));
  auto root = estimate >= 0x1p64 ? kLargest : static_cast<std::uint64_t>(estimate);
  if (root != 0) {
    const Natural128 step = (Natural128{root} + value / root) / 2;
    root = step > kLargest ? kLargest : static_cast<std::uint64_t>(step);
  }
  while (root != 0 && Natural128{root} * root > value) --root;
  while (root != kLargest && Natural128{root + 1} * (root + 1) <= value) ++root;
  return root;
}

}  // namespace veltrix
