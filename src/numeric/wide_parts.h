// The evaluation type of the build taken apart, for the number writers and
// readers of numeric/, whatever the type's layout.
#pragma once

#include <cstdint>

#include "numeric/real.h"

namespace veltrix {

// value = (-1)^negative * significand * 2^exponent when finite; significand
// 0 for 0. `normal` is false for subnormal values of the extended format.
struct WideParts {
  bool negative = false;
  bool finite = true;
  bool normal = true;
  std::uint64_t significand = 0;
  int exponent = 0;
};

WideParts PartsOf(Wide value);

// As PartsOf, with NaN taken as 0 and an infinity as the largest finite
// extended value, so that every text stays a number.
WideParts FinitePartsOf(Wide value);

// The exact value odd * 2^exponent, whose 64 bits were rounded to odd, rounded
// to the storage format (correct, since either format is narrower by more than
// a bit); beyond the range it saturates.
Real RealFromOddRounded(bool negative, std::uint64_t odd, int exponent);

}  // namespace veltrix
