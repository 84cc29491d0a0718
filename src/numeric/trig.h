// Sine and cosine of both formats, correctly rounded, from our own code: the
// argument is reduced exactly enough by as many leading bits of pi/2 as it
// needs, the series is summed in wide fixed point, and the sum is widened
// until its error bounds round to the same value.
#pragma once

#include <cstdint>

namespace veltrix {

// (-1)^negative * significand * 2^exponent; significand 0 for 0, otherwise
// exactly `precision` bits.
struct RoundedValue {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

// Every finite value of both formats is below 2^kArgumentBitsBelow.
inline constexpr int kArgumentBitsBelow = 16384;

// sin (or cos) of (-1)^negative * significand * 2^exponent, rounded to
// nearest on `precision` bits (at most 64); throws std::out_of_range for an
// argument of 2^kArgumentBitsBelow or more.
RoundedValue SineOrCosine(bool cosine, bool negative, std::uint64_t significand, int exponent, int precision);

}  // namespace veltrix
