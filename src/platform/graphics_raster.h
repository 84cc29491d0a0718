// Inside the rasteriser, not for the users of Graphics: exact integer
// division (coordinates may be any int, so a product of two differences needs
// more than 64 bits), division by small numbers through a table, the stepping
// of a line, and the polygon fill's edges and scratch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace veltrix::platform {

// Floor and ceiling of numerator / denominator for a positive denominator.
// Screen-sized operands fit 32 bits, whose division is far cheaper than that
// of 64.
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

template <typename Integer>
bool Fits(std::int64_t value) {
  return value == static_cast<Integer>(value);
}

inline std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator) {
  if (Fits<std::int32_t>(numerator) && Fits<std::int32_t>(denominator)) {
    return FloorDivOf<std::int32_t>(static_cast<std::int32_t>(numerator), static_cast<std::int32_t>(denominator));
  }
  return FloorDivOf(numerator, denominator);
}

struct CeilQuotient {
  std::int64_t quotient;
  std::int64_t remainder;  // numerator - quotient * divisor, in (-divisor, 0]
};

// The same for a numerator that may need more than 64 bits, by long division
// (graphics_raster.cpp): not every machine has a wider integer.
CeilQuotient CeilDivideWide(std::int64_t factor, std::int64_t multiplier, std::int64_t subtrahend,
                            std::int64_t divisor);

// ceil((factor * multiplier - subtrahend) / divisor) for a positive divisor,
// exactly, where the caller knows the quotient fits 64 bits. Coordinates may
// be any int, so the product of two differences can need more than 64 bits.
inline CeilQuotient CeilDivide(std::int64_t factor, std::int64_t multiplier, std::int64_t subtrahend,
                               std::int64_t divisor) {
  constexpr std::int64_t kProductLimit = std::int64_t{1} << 31;  // so the product stays below 2^62
  if (std::abs(factor) >= kProductLimit || std::abs(multiplier) >= kProductLimit ||
      std::abs(subtrahend) >= kProductLimit * kProductLimit) {
    return CeilDivideWide(factor, multiplier, subtrahend, divisor);
  }
  const std::int64_t numerator = factor * multiplier - subtrahend;
  std::int64_t quotient = 0;
  if (Fits<std::int32_t>(numerator) && Fits<std::int32_t>(divisor)) {
    quotient = CeilDivOf<std::int32_t>(static_cast<std::int32_t>(numerator), static_cast<std::int32_t>(divisor));
  } else {
    quotient = CeilDivOf(numerator, divisor);
  }
  return {quotient, numerator - quotient * divisor};
}

// Every mode's width and height are at most this, so the differences of two
// points on the screen lie within (-kSmallDivisionLimit, kSmallDivisionLimit).
inline constexpr int kSmallDivisionLimit = 1024;

// floor(2^32 / d) + 1 for each d in [1, kSmallDivisionLimit): multiplying by it
// and dropping 32 bits divides exactly any numerator below 2^21, as its error
// stays below 2^-11 while a quotient's fraction is never closer than 1/d to
// the next integer.
inline constexpr auto kSmallReciprocals = [] {
  std::array<std::uint64_t, kSmallDivisionLimit> reciprocals{};
  for (std::size_t d = 1; d < reciprocals.size(); ++d) reciprocals[d] = (std::uint64_t{1} << 32) / d + 1;
  return reciprocals;
}();

struct SmallQuotient {
  int quotient;
  int remainder;  // in [0, denominator)
};

// floor(numerator / denominator) and its remainder for |numerator| and
// 0 < denominator below kSmallDivisionLimit, with a multiplication in place
// of a division; the numerator is first made positive by a multiple of the
// denominator, so that one rule serves both signs.
inline SmallQuotient SmallFloorDivide(int numerator, int denominator) {
  const auto shifted = static_cast<std::uint32_t>(numerator + kSmallDivisionLimit * denominator);
  const int quotient = static_cast<int>((shifted * kSmallReciprocals[static_cast<std::size_t>(denominator)]) >> 32) -
                       kSmallDivisionLimit;
  return {quotient, numerator - quotient * denominator};
}

// The pixels of a line, `count` (at least 1) steps along its major axis from
// the end with the smaller major coordinate; the minor coordinate follows the
// exact line by a remainder in (-denominator, 0], moving by `minorStride`
// (against it when the line falls). A line moves one way only, so each step
// tests one bound, without a branch. The pointer only ever moves onto a pixel
// it writes.
template <bool kRising>
void PlotSteps(std::uint8_t* pixel, std::int64_t count, std::ptrdiff_t majorStride, std::ptrdiff_t minorStride,
               std::int64_t remainder, std::int64_t minorStep, std::int64_t denominator, std::uint8_t colour) {
  const std::ptrdiff_t minorMove = kRising ? minorStride : -minorStride;
  const std::int64_t correction = kRising ? -denominator : denominator;
  *pixel = colour;
  for (; count > 1; --count) {
    remainder += minorStep;
    const bool moves = kRising ? remainder > 0 : remainder <= -denominator;
    pixel += majorStride + (moves ? minorMove : 0);
    remainder += moves ? correction : 0;
    *pixel = colour;
  }
}

inline void PlotLine(std::uint8_t* pixel, std::int64_t count, std::ptrdiff_t majorStride, std::ptrdiff_t minorStride,
                     std::int64_t remainder, std::int64_t minorStep, std::int64_t denominator, std::uint8_t colour) {
  if (minorStep >= 0) {
    PlotSteps<true>(pixel, count, majorStride, minorStride, remainder, minorStep, denominator, colour);
  } else {
    PlotSteps<false>(pixel, count, majorStride, minorStride, remainder, minorStep, denominator, colour);
  }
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
