// The rasteriser's exact division of a numerator wider than 64 bits, on two
// 64-bit halves, for lines and edges whose ends lie far off the screen.
#include "platform/graphics_raster.h"

namespace veltrix::platform {

namespace {

// A 128-bit two's complement integer as two halves.
struct Halves {
  std::uint64_t high;
  std::uint64_t low;
};

std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

Halves Negated(Halves value) { return {~value.high + (value.low == 0 ? 1 : 0), 0 - value.low}; }

// The full product of two 64-bit magnitudes, from four 32-bit products.
Halves ProductOf(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLowWord = 0xFFFFFFFFu;
  const std::uint64_t lowLow = (a & kLowWord) * (b & kLowWord);
  const std::uint64_t lowHigh = (a & kLowWord) * (b >> 32);
  const std::uint64_t highLow = (a >> 32) * (b & kLowWord);
  const std::uint64_t highHigh = (a >> 32) * (b >> 32);
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLowWord) + (highLow & kLowWord);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32), (middle << 32) | (lowLow & kLowWord)};
}

// factor * multiplier - subtrahend.
Halves NumeratorOf(std::int64_t factor, std::int64_t multiplier, std::int64_t subtrahend) {
  Halves product = ProductOf(Magnitude(factor), Magnitude(multiplier));
  if ((factor < 0) != (multiplier < 0)) product = Negated(product);
  const auto low = static_cast<std::uint64_t>(subtrahend);
  const std::uint64_t borrow = product.low < low ? 1 : 0;
  const std::uint64_t highOfSubtrahend = subtrahend < 0 ? ~std::uint64_t{0} : 0;
  return {product.high - highOfSubtrahend - borrow, product.low - low};
}

struct Division {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// floor(dividend / divisor) one bit at a time, for a quotient below 2^64
// (the high half below the divisor).
Division DivideHalves(Halves dividend, std::uint64_t divisor) {
  std::uint64_t quotient = 0;
  std::uint64_t remainder = dividend.high;
  for (int bit = 63; bit >= 0; --bit) {
    const bool carry = (remainder >> 63) != 0;
    remainder = (remainder << 1) | ((dividend.low >> bit) & 1);
    quotient <<= 1;
    if (carry || remainder >= divisor) {
      remainder -= divisor;
      quotient |= 1;
    }
  }
  return {quotient, remainder};
}

}  // namespace

CeilQuotient CeilDivideWide(std::int64_t factor, std::int64_t multiplier, std::int64_t subtrahend,
                            std::int64_t divisor) {
  const Halves numerator = NumeratorOf(factor, multiplier, subtrahend);
  const bool negative = (numerator.high >> 63) != 0;
  const auto unsignedDivisor = static_cast<std::uint64_t>(divisor);
  const Division division = DivideHalves(negative ? Negated(numerator) : numerator, unsignedDivisor);
  // ceil(-n / d) = -floor(n / d); for a positive n it is one more unless d divides n.
  if (negative) return {-static_cast<std::int64_t>(division.quotient), -static_cast<std::int64_t>(division.remainder)};
  if (division.remainder == 0) return {static_cast<std::int64_t>(division.quotient), 0};
  return {static_cast<std::int64_t>(division.quotient) + 1, static_cast<std::int64_t>(division.remainder) - divisor};
}

}  // namespace veltrix::platform
