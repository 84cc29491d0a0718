// Exact decimal expansion of a binary value, shared by the number writers.
#pragma once

#include <string>

#include "numeric/real.h"

namespace veltrix {

// |value| = digits * 10^-scale exactly; digits has no leading zero ("0" for 0).
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int scale = 0;
};

// A finite Wide is expanded exactly. NaN is taken as 0 and an infinity as the
// largest finite extended value, so that every text stays a number.
DecimalDigits ExpandExactly(Wide value);

// Adds one to a string of decimal digits; returns true when a digit was
// carried out at the left (the string then has one digit more).
bool IncrementDigits(std::string& digits);

}  // namespace veltrix
