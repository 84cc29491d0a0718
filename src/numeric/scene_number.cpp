// The number of the scene file: fixed width, one digit before the point, the
// significant digits of the build, rounded half up from the exact value.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "numeric/decimal_digits.h"
#include "numeric/decimal_text.h"
#include "numeric/wide_parts.h"

namespace veltrix {

namespace {

using Natural = unsigned __int128;

constexpr int kSignificantDigits = kSoftwareReal ? 11 : 15;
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

#if !VELTRIX_SOFTWARE_REAL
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
// estimated from the binary one; an estimate one too low gives a digit too
// many, which a division by 10 drops exactly (floor(floor(y) / 10) is
// floor(y / 10)), and one too high is tried again one lower.
std::optional<Mantissa> RoundedMantissaOf(const Binary& binary) {
  constexpr std::uint64_t lowest = kPowersOfTen[kSignificantDigits];
  constexpr std::uint64_t beyond = kPowersOfTen[kSignificantDigits + 1];
  const int bits = 64 - __builtin_clzll(binary.significand);
  // 78913 / 2^18 is log10(2) to within the few exponents this path takes.
  int decimalExponent = ((binary.exponent + bits - 1) * 78913) >> 18;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int scale = kSignificantDigits - decimalExponent;
    if (scale < 0 || scale > kLargestFivePower) return std::nullopt;
    auto truncated = ScaledFloor(binary, scale);
    if (!truncated) return std::nullopt;
    if (*truncated < lowest) {
      --decimalExponent;
      continue;
    }
    if (*truncated >= beyond) {
      *truncated /= 10;
      ++decimalExponent;
      if (*truncated >= beyond) return std::nullopt;
    }
    const std::uint64_t digits = *truncated;
    const std::uint64_t kept = digits / 10 + (digits % 10 >= 5 ? 1 : 0);
    if (kept == lowest) return Mantissa{lowest / 10, decimalExponent + 1};
    return Mantissa{kept, decimalExponent};
  }
  return std::nullopt;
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

// Writes `count` digits of `value` ending just before `end`, two at a time
// and in 32-bit halves of eight, which keeps the chains of divisions short.
char* WriteDigits(char* end, std::uint64_t value, int count) {
  constexpr int kHalf = 8;
  while (count > kHalf) {
    WriteDigits(end, value % 100000000, kHalf);
    value /= 100000000;
    end -= kHalf;
    count -= kHalf;
  }
  auto rest = static_cast<std::uint32_t>(value);
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (rest % 100)], 2);
    rest /= 100;
  }
  if (count == 1) *--end = static_cast<char>('0' + rest % 10);
  return end;
}

// The number of `value`, whose parts are `binary` when the shortcut may take
// them; written into a buffer of the widest text, so that a number costs no
// allocation of its own.
void AppendNumber(std::string& text, const std::optional<Binary>& binary, Wide value) {
  bool negative = false;
  std::optional<Mantissa> mantissa;
  if (binary) {
    negative = binary->negative;
    mantissa = RoundedMantissaOf(*binary);
  }
  if (!mantissa) mantissa = ExactMantissa(value, negative);
  // Sign, digit, point, the other digits, 'E', sign, and at least
  // kExponentDigits exponent digits; a wider exponent is written whole.
  char buffer[kSignificantDigits + 16];
  char* end = buffer;
  *end++ = negative ? '-' : ' ';
  WriteDigits(end + 1 + kSignificantDigits, mantissa->digits, kSignificantDigits);
  end[0] = end[1];
  end[1] = '.';
  end += 1 + kSignificantDigits;
  *end++ = 'E';
  *end++ = mantissa->decimalExponent < 0 ? '-' : '+';
  const int magnitude = mantissa->decimalExponent < 0 ? -mantissa->decimalExponent : mantissa->decimalExponent;
  int width = static_cast<int>(kExponentDigits);
  while (width < 10 && static_cast<std::uint64_t>(magnitude) >= kPowersOfTen[width]) ++width;
  end = WriteDigits(end + width, static_cast<std::uint64_t>(magnitude), width) + width;
  text.append(buffer, end);
}

}  // namespace

void AppendSceneNumber(std::string& text, Wide value) { AppendNumber(text, BinaryOf(value), value); }

std::string SceneNumberExactly(Wide value) {
  std::string text;
  AppendNumber(text, std::nullopt, value);
  return text;
}

void AppendStoredSceneNumber(std::string& text, Real value) {
#if VELTRIX_SOFTWARE_REAL
  AppendSceneNumber(text, value);
#else
  AppendNumber(text, BinaryOfStored(value), Widen(value));
#endif
}

std::string SceneNumber(Wide value) {
  std::string text;
  AppendSceneNumber(text, value);
  return text;
}

}  // namespace veltrix
