// Exact arithmetic for the tests, written plainly for clarity rather than speed.
#include "exact_reference.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace veltrix::testing {

// Holds a number as 32-bit limbs and builds exact comparisons on top, so a rounded result can be
// judged in integer arithmetic. Values enter as Dyadics through ExactOf, and Aligned brings two of
// them to one exponent for Sum and CompareMagnitudes. IsRoundedQuotient tests a result against the
// halfway points to its neighbours, multiplying by the denominator instead of dividing.
// ExactDecimal turns a Dyadic into digits. Zero has no limbs, a form the arithmetic restores by
// trimming its results.
Natural::Natural(Natural128 value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

// IsZero looks only at emptiness and Compare first at the limb count, so a leading zero limb left
// behind would break both.
void Natural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) {
    limbs_.pop_back();
  }
}

// Whole limbs go in as zeros, the remaining 0 to 31 bits move through a 64-bit word. 0x80000001
// shifted by 33 gets one zero limb, then 2 with carry 1: limbs 0, 2, 1. The count must not be
// negative.
Natural Natural::ShiftedLeft(int bits) const {
  if (IsZero()) {
    return *this;
  }
  Natural result;
  result.limbs_.assign(bits / 32, 0);
  const int rest = bits % 32;
  std::uint32_t carry = 0;
  for (std::uint32_t limb : limbs_) {
    const std::uint64_t wide = (static_cast<std::uint64_t>(limb) << rest) | carry;
    result.limbs_.push_back(static_cast<std::uint32_t>(wide));
    carry = static_cast<std::uint32_t>(wide >> 32);
  }
  result.limbs_.push_back(carry);
  result.Trim();
  return result;
}

Natural Natural::Times(const Natural& other) const {
  Natural result;
  result.limbs_.assign(limbs_.size() + other.limbs_.size() + 1, 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < other.limbs_.size(); ++j) {
      // Cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
      const std::uint64_t wide = static_cast<std::uint64_t>(limbs_[i]) * other.limbs_[j] + result.limbs_[i + j] + carry;
      result.limbs_[i + j] = static_cast<std::uint32_t>(wide);
      carry = wide >> 32;
    }
    result.limbs_[i + other.limbs_.size()] += static_cast<std::uint32_t>(carry);
  }
  result.Trim();
  return result;
}

Natural Natural::Plus(const Natural& other) const {
  Natural result;
  const std::size_t size = std::max(limbs_.size(), other.limbs_.size());
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint64_t a = i < limbs_.size() ? limbs_[i] : 0;
    const std::uint64_t b = i < other.limbs_.size() ? other.limbs_[i] : 0;
    const std::uint64_t wide = a + b + carry;
    result.limbs_.push_back(static_cast<std::uint32_t>(wide));
    carry = wide >> 32;
  }
  result.limbs_.push_back(static_cast<std::uint32_t>(carry));
  result.Trim();
  return result;
}

// Walks only this number's limbs and drops a final borrow, hence the precondition; Sum compares
// first to meet it. Limbs 0, 1 minus 1: the low limb goes to -1 and borrows to become 0xFFFFFFFF,
// the high one drops to 0 and is trimmed.
Natural Natural::Minus(const Natural& smaller) const {
  Natural result;
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::int64_t b = i < smaller.limbs_.size() ? smaller.limbs_[i] : 0;
    std::int64_t wide = static_cast<std::int64_t>(limbs_[i]) - b - borrow;
    borrow = wide < 0 ? 1 : 0;
    if (wide < 0) {
      wide += std::int64_t{1} << 32;
    }
    result.limbs_.push_back(static_cast<std::uint32_t>(wide));
  }
  result.Trim();
  return result;
}

std::uint32_t Natural::DivideInPlace(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (std::size_t i = limbs_.size(); i-- > 0;) {
    // The remainder is below the divisor, so each quotient fits one limb.
    const std::uint64_t wide = (remainder << 32) | limbs_[i];
    limbs_[i] = static_cast<std::uint32_t>(wide / divisor);
    remainder = wide % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string Natural::Decimal() const {
  if (IsZero()) {
    return "0";
  }
  // Nine digits at a time, so that the long expansions of the extremes stay quick.
  constexpr std::uint32_t kNineDigits = 1000000000;
  Natural rest = *this;
  std::string reversed;
  while (!rest.IsZero()) {
    // Groups come out lowest first with their zeros kept: 5000000007 yields 700000000, then
    // 500000000, and the zeros at the end are stripped before reversing.
    std::uint32_t group = rest.DivideInPlace(kNineDigits);
    for (int digit = 0; digit < 9; ++digit, group /= 10) {
      reversed.push_back(static_cast<char>('0' + group % 10));
    }
  }
  while (reversed.size() > 1 && reversed.back() == '0') {
    reversed.pop_back();
  }
  return {reversed.rbegin(), reversed.rend()};
}

int Compare(const Natural& a, const Natural& b) {
  if (a.limbs_.size() != b.limbs_.size()) {
    return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  }
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) {
      return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
  }
  return 0;
}

namespace {

// The byte layout read by hand: significand with its hidden bit and exponent.
struct Decoded {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;
};

Decoded Decode(Real48 value) {
  const Real48::Bytes bytes = value.ToBytes();
  // An exponent byte of 0 means zero whatever the other bytes hold, so the sign is dropped too.
  if (bytes[0] == 0) {
    return {};
  }
  std::uint64_t fraction = bytes[5] & 0x7F;
  for (int index = 4; index >= 1; --index) {
    fraction = (fraction << 8) | bytes[index];
  }
  // 1.0 has exponent byte 129 and fraction 0, which gives 2^39 * 2^-39.
  return {(bytes[5] & 0x80) != 0, fraction | (std::uint64_t{1} << 39), bytes[0] - 129 - 39};
}

}  // namespace

Natural NaturalOfDecimal(const std::string& digits) {
  Natural value;
  for (const char digit : digits) {
    value = value.Times(Natural(10)).Plus(Natural(static_cast<unsigned>(digit - '0')));
  }
  return value;
}

Natural PowerOfTen(int exponent) {
  Natural value(1);
  for (int step = 0; step < exponent; ++step) {
    value = value.Times(Natural(10));
  }
  return value;
}

Dyadic ExactOf(Real48 value) {
  const Decoded decoded = Decode(value);
  return {decoded.negative, Natural(decoded.significand), decoded.exponent};
}

Dyadic ExactOf(long double value) {
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  // The fraction from frexp is in [0.5, 1), so scaling by 2^64 fills the 64 bits: 1.5 becomes 0.75
  // * 2^64 with exponent -63. The value must be finite, and bits beyond the 64th are cut off.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return {value < 0, Natural(significand), exponent - 64};
}

namespace {

// The two magnitudes brought to the smaller exponent.
std::pair<Natural, Natural> Aligned(const Dyadic& a, const Dyadic& b) {
  const int exponent = std::min(a.exponent, b.exponent);
  // Shifts go left only, so no bit is lost: 3 * 2^0 and 1 * 2^-2 become 12 and 1 at exponent -2.
  return {a.magnitude.ShiftedLeft(a.exponent - exponent), b.magnitude.ShiftedLeft(b.exponent - exponent)};
}

Dyadic Positive(Natural magnitude, int exponent) { return {false, std::move(magnitude), exponent}; }

}  // namespace

Dyadic Sum(const Dyadic& a, const Dyadic& b) {
  const auto [x, y] = Aligned(a, b);
  const int exponent = std::min(a.exponent, b.exponent);
  if (a.negative == b.negative) {
    return {a.negative, x.Plus(y), exponent};
  }
  // Opposite signs: the larger magnitude gives the sign. Equal ones leave a zero magnitude that
  // carries a's sign.
  if (Compare(x, y) >= 0) {
    return {a.negative, x.Minus(y), exponent};
  }
  return {b.negative, y.Minus(x), exponent};
}

Dyadic Product(const Dyadic& a, const Dyadic& b) {
  return {a.negative != b.negative, a.magnitude.Times(b.magnitude), a.exponent + b.exponent};
}

int CompareMagnitudes(const Dyadic& a, const Dyadic& b) {
  const auto [x, y] = Aligned(a, b);
  return Compare(x, y);
}

DecimalExpansion ExactDecimal(const Dyadic& value) {
  if (value.exponent >= 0) {
    return {value.magnitude.ShiftedLeft(value.exponent).Decimal(), 0};
  }
  // m / 2^k = m * 5^k / 10^k, with 5^k in factors of 5^13 (the largest below 2^32).
  constexpr int kFivesAtOnce = 13;
  constexpr std::uint32_t kFivesProduct = 1220703125;
  // 3 * 2^-2 becomes 3 * 25 = 75 with scale 2. The digits may be fewer than the scale: 2^-4 gives
  // 625 with scale 4.
  Natural scaled = value.magnitude;
  int fives = -value.exponent;
  for (; fives >= kFivesAtOnce; fives -= kFivesAtOnce) {
    scaled = scaled.Times(Natural(kFivesProduct));
  }
  for (; fives > 0; --fives) {
    scaled = scaled.Times(Natural(5));
  }
  return {scaled.Decimal(), -value.exponent};
}

namespace {

constexpr std::uint64_t kSmallestSignificand = std::uint64_t{1} << 39;

// The halfway points between a normal magnitude m * 2^q and its neighbours
// below and above (taken with an unbounded exponent).
Dyadic LowerHalfway(std::uint64_t m, int q) {
  // At a power of two the neighbour below is half as far away: midway between 2^39 and 2^39 - 1/2
  // is (2^41 - 1) / 4, hence the exponent q - 2.
  if (m == kSmallestSignificand) {
    return Positive(Natural((std::uint64_t{1} << 41) - 1), q - 2);
  }
  return Positive(Natural(2 * m - 1), q - 1);
}

Dyadic UpperHalfway(std::uint64_t m, int q) { return Positive(Natural(2 * m + 1), q - 1); }

bool IsMaxMagnitude(const Decoded& decoded) {
  return decoded.exponent == 255 - 129 - 39 && decoded.significand == (std::uint64_t{1} << 40) - 1;
}

// Compares |numerator / denominator| with a positive bound.
int CompareQuotient(const Dyadic& numerator, const Dyadic& denominator, const Dyadic& bound) {
  // |n / d| against a bound has the same order as |n| against bound * |d|, which needs no
  // division; the denominator must not be zero.
  return CompareMagnitudes(numerator, Product(bound, denominator));
}

}  // namespace

::testing::AssertionResult IsRoundedQuotient(Real48 result, const Dyadic& numerator, const Dyadic& denominator) {
  const bool exactNegative = numerator.negative != denominator.negative;
  const Dyadic smallestLow = LowerHalfway(kSmallestSignificand, -128 - 39);
  auto failure = [&](const char* why) {
    return ::testing::AssertionFailure() << why << " (result " << ::testing::PrintToString(result) << ")";
  };
  if (result.IsZero()) {
    // The halfway point itself belongs to the smallest normal, whose significand 2^39 is even, so
    // a 0 there is wrong.
    if (!numerator.magnitude.IsZero() && CompareQuotient(numerator, denominator, smallestLow) >= 0) {
      return failure("gave 0 for a value that rounds to a normal one");
    }
    return ::testing::AssertionSuccess();
  }
  if (numerator.magnitude.IsZero()) {
    return failure("exact value is 0");
  }
  if (result.IsNegative() != exactNegative) {
    return failure("wrong sign");
  }
  const Decoded decoded = Decode(result);
  const std::uint64_t m = decoded.significand;
  const bool even = m % 2 == 0;
  const int low = CompareQuotient(numerator, denominator, LowerHalfway(m, decoded.exponent));
  // On a tie the even significand wins, so only an odd one fails here.
  if (low < 0 || (low == 0 && !even)) {
    return failure("a smaller value is nearer");
  }
  // Saturation: whatever lies above the lower halfway point belongs to the largest magnitude, so
  // no upper bound applies.
  if (IsMaxMagnitude(decoded)) {
    return ::testing::AssertionSuccess();
  }
  const int high = CompareQuotient(numerator, denominator, UpperHalfway(m, decoded.exponent));
  if (high > 0 || (high == 0 && !even)) {
    return failure("a larger value is nearer");
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult IsRounded(Real48 result, const Dyadic& exact) {
  return IsRoundedQuotient(result, exact, Positive(Natural(1), 0));
}

}  // namespace veltrix::testing
