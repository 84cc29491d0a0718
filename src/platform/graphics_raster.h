// Inside the rasteriser, not for the users of Graphics: exact integer
// division (coordinates may be any int, so a product of two differences needs
// more than 64 bits) and the polygon fill's edges and scratch.
#pragma once

#include <cstdint>
#include <vector>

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

// One polygon edge walked down the rows: its crossing is ceil of the exact
// x at the row, kept as quotient and remainder so each row costs an addition.
struct PolygonEdge {
  std::int64_t xTop;
  std::int64_t rowBegin;  // the first row it crosses on the screen
  std::int64_t rowEnd;    // the first row no longer covered
  std::int64_t height;
  std::int64_t quotient;
  std::int64_t remainder;  // in (-height, 0]
  std::int64_t stepQuotient;
  std::int64_t stepRemainder;  // in [0, height)

  std::int64_t Crossing() const { return xTop + quotient; }
  void Step() {
    quotient += stepQuotient;
    remainder += stepRemainder;
    if (remainder > 0) {
      ++quotient;
      remainder -= height;
    }
  }
};

struct FillScratch {
  std::vector<PolygonEdge> edges;
  std::vector<std::int64_t> crossings;
};

}  // namespace veltrix::platform
