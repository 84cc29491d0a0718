// The number of the scene file: fixed width, one digit before the point, the
// significant digits of the build, rounded half up from the exact value.
#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/decimal_text.h"

namespace veltrix {

namespace {

constexpr std::size_t kSignificantDigits = kSoftwareReal ? 11 : 15;
constexpr std::size_t kExponentDigits = kSoftwareReal ? 2 : 4;

// The first kSignificantDigits digits rounded half up; a carry out of the
// leading digit raises the decimal exponent.
std::string RoundedMantissa(const std::string& digits, int& decimalExponent) {
  std::string kept = digits.substr(0, kSignificantDigits);
  kept.append(kSignificantDigits - kept.size(), '0');
  if (digits.size() > kSignificantDigits && digits[kSignificantDigits] >= '5' && IncrementDigits(kept)) {
    kept.pop_back();
    ++decimalExponent;
  }
  return kept;
}

// Sign and at least kExponentDigits digits; a wider exponent is written whole.
std::string ExponentText(int decimalExponent) {
  std::string digits = std::to_string(decimalExponent < 0 ? -decimalExponent : decimalExponent);
  if (digits.size() < kExponentDigits) {
    digits.insert(0, kExponentDigits - digits.size(), '0');
  }
  return (decimalExponent < 0 ? "E-" : "E+") + digits;
}

}  // namespace

std::string SceneNumber(Wide value) {
  const DecimalDigits exact = ExpandExactly(value);
  int decimalExponent = 0;
  std::string mantissa(kSignificantDigits, '0');
  if (exact.digits != "0") {
    decimalExponent = static_cast<int>(exact.digits.size()) - 1 - exact.scale;
    mantissa = RoundedMantissa(exact.digits, decimalExponent);
  }
  std::string text(1, exact.negative ? '-' : ' ');
  text += mantissa.front();
  text += '.';
  text.append(mantissa, 1);
  return text + ExponentText(decimalExponent);
}

}  // namespace veltrix
