// The fixed-point text of the number field: every integer digit, then exactly
// the asked number of decimals, rounded half up from the exact value.
#include <algorithm>
#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/decimal_text.h"

namespace veltrix {

namespace {

// The digits of |value| * 10^decimals rounded half up to an integer.
std::string ScaledDigits(const DecimalDigits& exact, int decimals) {
  const long long dropped = static_cast<long long>(exact.scale) - decimals;
  if (dropped <= 0) {
    return exact.digits + std::string(static_cast<std::size_t>(-dropped), '0');
  }
  const auto size = static_cast<long long>(exact.digits.size());
  std::string kept = dropped < size ? exact.digits.substr(0, static_cast<std::size_t>(size - dropped)) : "0";
  const char firstDropped = dropped <= size ? exact.digits[static_cast<std::size_t>(size - dropped)] : '0';
  if (firstDropped >= '5') {
    IncrementDigits(kept);
  }
  return kept;
}

}  // namespace

std::string FixedNumber(Wide value, int decimals) {
  decimals = std::max(decimals, 0);
  const DecimalDigits exact = ExpandExactly(value);
  std::string digits = ScaledDigits(exact, decimals);
  const auto width = static_cast<std::size_t>(decimals) + 1;  // at least one integer digit
  if (digits.size() < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  return exact.negative ? "-" + digits : digits;
}

}  // namespace veltrix
