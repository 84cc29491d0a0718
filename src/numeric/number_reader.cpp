// The number reader of the field editor: a strict grammar, then the decimal
// value rounded correctly to the build's storage format.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "numeric/big_natural.h"
#include "numeric/decimal_text.h"
#include "numeric/wide_parts.h"

namespace veltrix {

namespace {

// |value| = digits * 10^exponent; digits has no leading zero, empty for 0.
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  std::int64_t exponent = 0;
};

// Beyond this an exponent only says "far too large or too small", so longer
// exponents cannot overflow the arithmetic below.
constexpr std::int64_t kExponentCeiling = 1'000'000'000'000'000;

// More digits than any halfway point of either format needs; the rest only
// matters as "something nonzero follows".
constexpr std::size_t kKeptDigits = 400;

// Decimal exponents of the leading digit outside which the value saturates or
// is 0 in both formats (float: 1.4e-45 to 3.4e38; 6-byte real: 2.9e-39 to 1.7e38).
constexpr std::int64_t kHighestLeadingExponent = 38;
constexpr std::int64_t kLowestLeadingExponent = -47;

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}
  bool AtEnd() const { return position_ == text_.size(); }
  bool Accept(char character) {
    if (AtEnd() || text_[position_] != character) {
      return false;
    }
    ++position_;
    return true;
  }
  // An optional sign; true when it is a minus.
  bool AcceptSign() {
    if (Accept('-')) {
      return true;
    }
    Accept('+');
    return false;
  }
  // Appends a run of digits and returns how many there were.
  std::size_t AcceptDigits(std::string& digits) {
    const std::size_t start = position_;
    while (!AtEnd() && IsDigit(text_[position_])) {
      digits += text_[position_++];
    }
    return position_ - start;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

std::int64_t CappedExponent(const std::string& digits) {
  std::int64_t value = 0;
  for (const char digit : digits) {
    value = std::min(value * 10 + (digit - '0'), kExponentCeiling);
  }
  return value;
}

std::optional<DecimalNumber> ReadDecimal(std::string_view text) {
  TextCursor cursor(text);
  while (cursor.Accept(' ')) {
  }
  DecimalNumber number;
  number.negative = cursor.AcceptSign();
  const std::size_t integerDigits = cursor.AcceptDigits(number.digits);
  std::size_t fractionDigits = 0;
  if (cursor.Accept('.')) {
    fractionDigits = cursor.AcceptDigits(number.digits);
  }
  if (integerDigits + fractionDigits == 0) {
    return std::nullopt;
  }
  number.exponent = -static_cast<std::int64_t>(fractionDigits);
  if (cursor.Accept('E') || cursor.Accept('e')) {
    const bool negativeExponent = cursor.AcceptSign();
    std::string exponentDigits;
    if (cursor.AcceptDigits(exponentDigits) == 0) {
      return std::nullopt;
    }
    const std::int64_t exponent = CappedExponent(exponentDigits);
    number.exponent += negativeExponent ? -exponent : exponent;
  }
  if (!cursor.AtEnd()) {
    return std::nullopt;
  }
  number.digits.erase(0, number.digits.find_first_not_of('0'));
  return number;
}

// Keeps kKeptDigits digits; a dropped nonzero tail becomes one digit 1 after
// them, which lies strictly between the same halfway points as the tail did.
void TruncateDigits(DecimalNumber& number) {
  if (number.digits.size() <= kKeptDigits) {
    return;
  }
  const bool tail = number.digits.find_first_not_of('0', kKeptDigits) != std::string::npos;
  number.exponent += static_cast<std::int64_t>(number.digits.size() - kKeptDigits);
  number.digits.resize(kKeptDigits);
  if (tail) {
    number.digits += '1';
    number.exponent -= 1;
  }
}

BigNatural NaturalOfDigits(const std::string& digits) {
  BigNatural value;
  for (const char digit : digits) {
    value.MultiplyAdd(10, static_cast<std::uint32_t>(digit - '0'));
  }
  return value;
}

// |value| = significand * 2^exponent.
struct OddRounded {
  std::uint64_t significand = 0;
  int exponent = 0;
};

// The magnitude rounded to odd on 64 bits: exact when it fits, otherwise
// truncated with the lowest bit set. Rounding that once more to 40 or 24 bits
// gives the correctly rounded value.
OddRounded OddRoundedMagnitude(const DecimalNumber& number) {
  BigNatural numerator = NaturalOfDigits(number.digits);
  BigNatural denominator(1);
  if (number.exponent >= 0) {
    numerator.MultiplyByPowerOf(10, number.exponent);
  } else {
    denominator.MultiplyByPowerOf(10, -number.exponent);
  }
  // Scale so that 1 <= numerator / denominator < 2; value = that * 2^binaryExponent.
  int binaryExponent = numerator.BitLength() - denominator.BitLength();
  if (binaryExponent > 0) {
    denominator.ShiftLeft(binaryExponent);
  } else {
    numerator.ShiftLeft(-binaryExponent);
  }
  if (Compare(numerator, denominator) < 0) {
    numerator.ShiftLeft(1);
    --binaryExponent;
  }
  std::uint64_t quotient = 0;
  for (int bit = 0; bit < 64; ++bit) {
    quotient <<= 1;
    if (Compare(numerator, denominator) >= 0) {
      numerator.Subtract(denominator);
      quotient |= 1;
    }
    numerator.ShiftLeft(1);
  }
  if (!numerator.IsZero()) {
    quotient |= 1;
  }
  return {quotient, binaryExponent - 63};
}

Real RealOf(DecimalNumber number) {
  OddRounded magnitude;
  if (!number.digits.empty()) {
    TruncateDigits(number);
    const std::int64_t leadingExponent = number.exponent + static_cast<std::int64_t>(number.digits.size()) - 1;
    if (leadingExponent > kHighestLeadingExponent) {
      magnitude = {std::uint64_t{1} << 63, 200};  // saturates in either format
    } else if (leadingExponent >= kLowestLeadingExponent) {
      magnitude = OddRoundedMagnitude(number);
    }
  }
  return RealFromOddRounded(number.negative, magnitude.significand, magnitude.exponent);
}

}  // namespace

std::optional<Real> ParseNumber(std::string_view text) {
  const std::optional<DecimalNumber> number = ReadDecimal(text);
  if (!number) {
    return std::nullopt;
  }
  return RealOf(*number);
}

}  // namespace veltrix
