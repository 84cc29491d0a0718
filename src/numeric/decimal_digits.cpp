// Exact decimal expansion of a binary value: m * 2^e is written as the digits
// of m * 2^e, or of m * 5^-e with the point -e places from the right.
#include "numeric/decimal_digits.h"

#include <cstdint>

#include "numeric/big_natural.h"
#include "numeric/wide_parts.h"

namespace veltrix {

DecimalDigits ExpandExactly(Wide value) {
  const WideParts parts = FinitePartsOf(value);
  std::uint64_t significand = parts.significand;
  int exponent = parts.exponent;
  if (significand == 0) {
    return {false, "0", 0};
  }
  while (significand % 2 == 0) {  // fewer factors of 5 to multiply in
    significand /= 2;
    ++exponent;
  }
  BigNatural scaled(significand);
  if (exponent >= 0) {
    scaled.ShiftLeft(exponent);
    return {parts.negative, scaled.DecimalDigits(), 0};
  }
  scaled.MultiplyByPowerOf(5, -exponent);
  return {parts.negative, scaled.DecimalDigits(), -exponent};
}

bool IncrementDigits(std::string& digits) {
  // From the last digit back (an index: clang 14 cannot compile views::reverse
  // over libstdc++ 12).
  for (std::size_t index = digits.size(); index-- > 0;) {
    char& digit = digits[index];
    if (digit != '9') {
      ++digit;
      return false;
    }
    digit = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace veltrix
