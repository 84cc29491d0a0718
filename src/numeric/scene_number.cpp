// The number of the scene file: fixed width, one digit before the point, the
// significant digits of the build, rounded half up from the exact value.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/decimal_text.h"
#include "numeric/natural128.h"
#include "numeric/wide_parts.h"

namespace veltrix {

namespace {

using Natural = Natural128;

constexpr int kSignificantDigits = kSceneNumberDigits;
constexpr std::size_t kExponentDigits = kSoftwareReal ? 2 : 4;
// 5^27 < 2^63, so a power of five is one 64-bit factor.
constexpr int kLargestFivePower = 27;

template <std::size_t kCount>
constexpr std::array<std::uint64_t, kCount> PowersOf(std::uint64_t base) {
  std::array<std::uint64_t, kCount> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * base;
  return powers;
}

constexpr auto kPowersOfFive = PowersOf<kLargestFivePower + 1>(5);
constexpr auto kPowersOfTen = PowersOf<20>(10);  // 10^19 is the last below 2^64

// |value| = significand * 2^exponent, significand odd; empty for 0 and for
// what only the exact expansion handles (subnormal, infinite, NaN).
struct Binary {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

// Odd significands need the fewest factors of 5 multiplied in.
std::optional<Binary> Normalised(Binary binary) {
  if (binary.significand == 0) return std::nullopt;
  const int zeros = __builtin_ctzll(binary.significand);
  binary.significand >>= zeros;
  binary.exponent += zeros;
  return binary;
}

std::optional<Binary> BinaryOf(Wide value) {
  const WideParts parts = PartsOf(value);
  if (!parts.finite || !parts.normal) return std::nullopt;
  return Normalised({parts.negative, parts.significand, parts.exponent});
}

#if VELTRIX_SOFTWARE_REAL
// A stored 6-byte real taken apart inline: 0 has no parts.
std::optional<Binary> BinaryOfStored(Real value) {
  const Real48Parts parts = Unpack(value);
  return Normalised({parts.negative, parts.significand, parts.exponent});
}
#else
// A stored single taken apart from its own bits: 23 fraction bits under a
// hidden one, 8 exponent bits of bias 127, the sign on top.
std::optional<Binary> BinaryOfStored(Real value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  if (biased == 0 || biased == 0xFF) return std::nullopt;
  return Normalised({(bits >> 31) != 0, (bits & 0x7FFFFF) | 0x800000, biased - 127 - 23});
}
#endif

// floor(|value| * 10^scale) for 0 <= scale <= kLargestFivePower, that is
// floor(significand * 5^scale * 2^(exponent + scale)): one 64-bit product and
// a shift; empty when the result does not fit 64 bits.
std::optional<std::uint64_t> ScaledFloor(const Binary& binary, int scale) {
  const Natural product = Natural{binary.significand} * kPowersOfFive[static_cast<std::size_t>(scale)];
  const int shift = binary.exponent + scale;
  Natural scaled = 0;
  if (shift >= 64) return std::nullopt;
  if (shift >= 0) {
    if (product >> (64 - shift) != 0) return std::nullopt;
    scaled = product << shift;
  } else if (shift > -128) {
    scaled = product >> -shift;
  }
  if (scaled >> 64 != 0) return std::nullopt;
  return static_cast<std::uint64_t>(scaled);
}

struct Mantissa {
  std::uint64_t digits;  // kSignificantDigits digits, the first one not 0 (0 for the value 0)
  int decimalExponent;
};

// The significant digits and one more, truncated, are the exact value's, so
// the extra digit alone decides the rounding half up. The decimal exponent is
// estimated from the binary one, floor(log10(2) * floor(log2 |value|)), which
// is the true one or one too low; one too low gives a digit too many, which a
// division by 10 drops exactly (floor(floor(y) / 10) is floor(y / 10)). The
// choice is made without a branch: which way it goes is a coin toss from one
// number to the next.
[[gnu::always_inline]] inline std::optional<Mantissa> RoundedMantissaOf(const Binary& binary) {
  constexpr std::uint64_t lowest = kPowersOfTen[kSignificantDigits];
  constexpr std::uint64_t beyond = kPowersOfTen[kSignificantDigits + 1];
  const int bits = 64 - __builtin_clzll(binary.significand);
  // 78913 / 2^18 is log10(2) to within the few exponents this path takes.
  int decimalExponent = ((binary.exponent + bits - 1) * 78913) >> 18;
  const int scale = kSignificantDigits - decimalExponent;
  if (scale < 0 || scale > kLargestFivePower) return std::nullopt;
  const auto truncated = ScaledFloor(binary, scale);
  if (!truncated || *truncated < lowest) return std::nullopt;
  const bool oneDigitMore = *truncated >= beyond;
  const std::uint64_t keepAll = static_cast<std::uint64_t>(oneDigitMore) - 1;  // all ones or 0
  const std::uint64_t digits = (*truncated & keepAll) | (*truncated / 10 & ~keepAll);
  decimalExponent += oneDigitMore ? 1 : 0;
  if (digits >= beyond) return std::nullopt;
  // (last + 3) / 8 is 1 for a last digit of 5 to 9, 0 below.
  const std::uint64_t quotient = digits / 10;
  const std::uint64_t kept = quotient + ((digits - quotient * 10 + 3) >> 3);
  if (kept == lowest) return Mantissa{lowest / 10, decimalExponent + 1};
  return Mantissa{kept, decimalExponent};
}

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

// Through the digits of the exact expansion, for every value the integer
// shortcut does not cover.
Mantissa ExactMantissa(Wide value, bool& negative) {
  const DecimalDigits exact = ExpandExactly(value);
  negative = exact.negative;
  if (exact.digits == "0") return {0, 0};
  int decimalExponent = static_cast<int>(exact.digits.size()) - 1 - exact.scale;
  const std::string kept = RoundedMantissa(exact.digits, decimalExponent);
  std::uint64_t digits = 0;
  for (char digit : kept) digits = digits * 10 + static_cast<unsigned>(digit - '0');
  return {digits, decimalExponent};
}

constexpr std::array<char, 200> DigitPairs() {
  std::array<char, 200> pairs{};
  for (int value = 0; value < 100; ++value) {
    pairs[2 * value] = static_cast<char>('0' + value / 10);
    pairs[2 * value + 1] = static_cast<char>('0' + value % 10);
  }
  return pairs;
}

constexpr auto kDigitPairs = DigitPairs();

void WritePair(char* at, std::uint32_t value) { std::memcpy(at, &kDigitPairs[2 * value], 2); }

// kCount digits of `value`, split in halves down to pairs, so that the
// divisions form a shallow tree rather than one long chain.
template <int kCount>
void WriteFixed(char* at, std::uint64_t value) {
  if constexpr (kCount > 8) {
    WriteFixed<kCount - 8>(at, value / 100000000);
    WriteFixed<8>(at + kCount - 8, value % 100000000);
  } else if constexpr (kCount > 4) {
    const auto part = static_cast<std::uint32_t>(value);
    WriteFixed<kCount - 4>(at, part / 10000);
    WriteFixed<4>(at + kCount - 4, part % 10000);
  } else if constexpr (kCount > 2) {
    const auto part = static_cast<std::uint32_t>(value);
    WriteFixed<kCount - 2>(at, part / 100);
    WritePair(at + kCount - 2, part % 100);
  } else if constexpr (kCount == 2) {
    WritePair(at, static_cast<std::uint32_t>(value));
  } else {
    static_assert(kCount == 1);
    *at = static_cast<char>('0' + value);
  }
}

// Writes `count` digits of `value` ending just before `end`, for exponents
// wider than the usual width.
char* WriteDigits(char* end, std::uint64_t value, int count) {
  for (; count > 0; --count) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return end;
}

// The text of a number, written at `at` (kSceneNumberRoom characters): sign,
// digit, point, the other digits, 'E', sign, and at least kExponentDigits
// exponent digits; a wider exponent (of ten digits at most) is written whole.
// Returns its end. Inline, like the shortcut, so that the numbers of one
// line are worked out side by side.
[[gnu::always_inline]] inline char* WriteText(char* at, bool negative, Mantissa mantissa) {
  constexpr std::uint64_t kLeadingUnit = kPowersOfTen[kSignificantDigits - 1];
  char* end = at;
  *end++ = negative ? '-' : ' ';
  *end++ = static_cast<char>('0' + mantissa.digits / kLeadingUnit);
  *end++ = '.';
  WriteFixed<kSignificantDigits - 1>(end, mantissa.digits % kLeadingUnit);
  end += kSignificantDigits - 1;
  *end++ = 'E';
  *end++ = mantissa.decimalExponent < 0 ? '-' : '+';
  const auto magnitude =
      static_cast<std::uint64_t>(mantissa.decimalExponent < 0 ? -mantissa.decimalExponent : mantissa.decimalExponent);
  if (magnitude < kPowersOfTen[kExponentDigits]) [[likely]] {
    WriteFixed<kExponentDigits>(end, magnitude);
    return end + kExponentDigits;
  }
  int width = static_cast<int>(kExponentDigits);
  while (width < 10 && magnitude >= kPowersOfTen[width]) ++width;
  return WriteDigits(end + width, magnitude, width) + width;
}

[[gnu::noinline]] char* WriteExactly(char* at, Wide value) {
  bool negative = false;
  const Mantissa mantissa = ExactMantissa(value, negative);
  return WriteText(at, negative, mantissa);
}

// The number of `value`, whose parts are `binary` when the shortcut may take them.
[[gnu::always_inline]] inline char* WriteNumber(char* at, const std::optional<Binary>& binary, Wide value) {
  if (binary) {
    if (const auto mantissa = RoundedMantissaOf(*binary)) [[likely]] {
      return WriteText(at, binary->negative, *mantissa);
    }
  }
  return WriteExactly(at, value);
}

// Through a buffer of the widest text, so that a number costs no allocation of its own.
void AppendNumber(std::string& text, const std::optional<Binary>& binary, Wide value) {
  char buffer[kSceneNumberRoom];
  text.append(buffer, WriteNumber(buffer, binary, value));
}

// A stored coordinate, taken apart without widening.
[[gnu::always_inline]] inline char* WriteStoredSceneNumber(char* at, Real value) {
  return WriteNumber(at, BinaryOfStored(value), Widen(value));
}

}  // namespace

void AppendSceneNumber(std::string& text, Wide value) { AppendNumber(text, BinaryOf(value), value); }

std::string SceneNumberExactly(Wide value) {
  std::string text;
  AppendNumber(text, std::nullopt, value);
  return text;
}

char* WriteSceneVector(char* at, Real x, Real y, Real z) {
  at = WriteStoredSceneNumber(at, x);
  *at++ = ' ';
  at = WriteStoredSceneNumber(at, y);
  *at++ = ' ';
  return WriteStoredSceneNumber(at, z);
}

void AppendStoredSceneNumber(std::string& text, Real value) {
  char buffer[kSceneNumberRoom];
  text.append(buffer, WriteStoredSceneNumber(buffer, value));
}

std::string SceneNumber(Wide value) {
  std::string text;
  AppendSceneNumber(text, value);
  return text;
}

}  // namespace veltrix
