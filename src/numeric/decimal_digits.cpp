// Exact decimal expansion of a binary value: m * 2^e is written as the digits
// of m * 2^e, or of m * 5^-e with the point -e places from the right.
#include "numeric/decimal_digits.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "numeric/big_natural.h"

namespace veltrix {

namespace {

long double FiniteExtended(Wide value) {
#if VELTRIX_SOFTWARE_REAL
  return value.ToLongDouble();
#else
  if (std::isnan(value)) {
    return 0.0L;
  }
  if (std::isinf(value)) {
    return value < 0 ? -LDBL_MAX : LDBL_MAX;
  }
  return value;
#endif
}

}  // namespace

DecimalDigits ExpandExactly(Wide value) {
  const long double extended = FiniteExtended(value);
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(extended), &exponent);
  // A long double significand has 64 bits, so this integer is exact.
  auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  exponent -= 64;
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
    return {extended < 0, scaled.DecimalDigits(), 0};
  }
  scaled.MultiplyByPowerOf(5, -exponent);
  return {extended < 0, scaled.DecimalDigits(), -exponent};
}

bool IncrementDigits(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace veltrix
