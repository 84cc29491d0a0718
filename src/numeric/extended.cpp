// The software x87 extended format: each operation computes its exact result
// (or enough of it, with a sticky bit for the rest) in integers and rounds once.
#include "numeric/extended.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "numeric/integer_math.h"

namespace veltrix {

namespace {

constexpr int kSignificandBits = 64;
// The exponent of the lowest significand bit of subnormals and of the
// smallest normal values.
constexpr int kLowestBitExponent = 1 - Extended::kBias - (kSignificandBits - 1);

// value = (-1)^negative * significand * 2^exponent.
struct Parts {
  bool negative;
  std::uint64_t significand;
  int exponent;
};

Parts PartsOf(Extended value) {
  const int biased = value.SignExponent() & 0x7FFF;
  return {value.SignBit(), value.Significand(), (biased == 0 ? 1 : biased) - Extended::kBias - (kSignificandBits - 1)};
}

Extended Zero(bool negative) { return Extended::FromFields(negative ? 0x8000 : 0, 0); }

Extended Infinity(bool negative) {
  return Extended::FromFields(static_cast<std::uint16_t>(Extended::kInfinityExponent | (negative ? 0x8000 : 0)),
                              Extended::kLeadingBit);
}

// The x87's default NaN, which its invalid operations deliver.
Extended DefaultNan() { return Extended::FromFields(0xFFFF, 0xC000000000000000u); }

// A significand of `precision` bits at most and the exponent of its lowest bit.
struct Rounded {
  std::uint64_t significand;
  int exponent;
};

// Rounds magnitude * 2^exponent to nearest, ties to even, on `precision`
// bits, with no lowest bit below `lowestBitExponent` (gradual underflow).
// The caller checks the highest exponent.
Rounded RoundToPrecision(Natural128 magnitude, int exponent, int precision, int lowestBitExponent) {
  const int length = BitLength128(magnitude);
  const int lowest = std::max(exponent + length - precision, lowestBitExponent);
  const int shift = lowest - exponent;
  if (shift <= 0) {
    // Exact: at most `precision` bits once shifted.
    return {static_cast<std::uint64_t>(magnitude << -shift), lowest};
  }
  if (shift > 128) {
    return {0, lowest};  // below half of the lowest bit
  }
  Natural128 kept = 0;
  Natural128 rest = magnitude;
  Natural128 half = Natural128{1} << 127;
  if (shift < 128) {
    kept = magnitude >> shift;
    rest = magnitude & ((Natural128{1} << shift) - 1);
    half = Natural128{1} << (shift - 1);
  }
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  if (BitLength128(kept) > precision) {  // rounding carried into a new bit
    return {static_cast<std::uint64_t>(kept >> 1), lowest + 1};
  }
  return {static_cast<std::uint64_t>(kept), lowest};
}

Extended RoundAndPack(bool negative, Natural128 magnitude, int exponent) {
  if (magnitude == 0) return Zero(negative);
  const Rounded rounded = RoundToPrecision(magnitude, exponent, kSignificandBits, kLowestBitExponent);
  if ((rounded.significand & Extended::kLeadingBit) == 0) {  // subnormal or 0
    return Extended::FromFields(negative ? 0x8000 : 0, rounded.significand);
  }
  const int biased = rounded.exponent - kLowestBitExponent + 1;
  if (biased >= Extended::kInfinityExponent) return Infinity(negative);
  return Extended::FromFields(static_cast<std::uint16_t>(biased | (negative ? 0x8000 : 0)), rounded.significand);
}

// Rounds a finite value to an IEEE binary format of `precision` bits
// (hidden leading one) and `exponentBits` exponent bits, as raw bits.
std::uint64_t BinaryBits(Extended value, int precision, int exponentBits) {
  const std::uint64_t sign = std::uint64_t{value.SignBit()} << (precision - 1 + exponentBits);
  const int bias = (1 << (exponentBits - 1)) - 1;
  const std::uint64_t fractionMask = (std::uint64_t{1} << (precision - 1)) - 1;
  const std::uint64_t infinityField = (std::uint64_t{1} << exponentBits) - 1;
  if (value.IsNan()) {
    // Quiet, with the top payload bits kept, as the x87 stores it.
    const std::uint64_t payload = (value.Significand() << 1) >> (kSignificandBits - precision + 1);
    return sign | (infinityField << (precision - 1)) | payload | (std::uint64_t{1} << (precision - 2));
  }
  if (value.IsInf()) return sign | (infinityField << (precision - 1));
  const Parts parts = PartsOf(value);
  if (parts.significand == 0) return sign;
  const int lowest = 1 - bias - (precision - 1);
  const Rounded rounded = RoundToPrecision(parts.significand, parts.exponent, precision, lowest);
  const std::uint64_t leading = std::uint64_t{1} << (precision - 1);
  if ((rounded.significand & leading) == 0) return sign | rounded.significand;
  const int biasedExponent = rounded.exponent - lowest + 1;  // at least 1: a normal number
  const auto biased = static_cast<std::uint64_t>(biasedExponent);
  if (biased >= infinityField) return sign | (infinityField << (precision - 1));
  return sign | (biased << (precision - 1)) | (rounded.significand & fractionMask);
}

// Finite nonzero values with the leading one on top, for division and roots.
Parts Normalised(Extended value) {
  Parts parts = PartsOf(value);
  const int zeros = __builtin_clzll(parts.significand);
  parts.significand <<= zeros;
  parts.exponent -= zeros;
  return parts;
}

}  // namespace

Extended::Extended(float value) : Extended(static_cast<double>(value)) {}

Extended::Extended(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    // The payload moves to the top of the significand, quiet.
    *this = fraction == 0 ? Infinity(negative)
                          : FromFields(static_cast<std::uint16_t>(0x7FFF | (negative ? 0x8000 : 0)),
                                       kLeadingBit | (std::uint64_t{1} << 62) | (fraction << 11));
    return;
  }
  const std::uint64_t significand = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  *this = RoundAndPack(negative, significand, (biased == 0 ? 1 : biased) - 1023 - 52);
}

Extended::Extended(long long value) {
  const auto bits = static_cast<std::uint64_t>(value);
  *this = value == 0 ? Extended() : RoundAndPack(value < 0, value < 0 ? 0 - bits : bits, 0);
}

Extended::Extended(long double value) {
  if (std::isnan(value)) {
    *this = DefaultNan();
    return;
  }
  if (std::isinf(value)) {
    *this = Infinity(value < 0);
    return;
  }
  if (value == 0) {
    *this = Zero(std::signbit(value));
    return;
  }
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  // 64 bits, two more and a sticky bit: enough to round any wider format.
  const long double scaled = std::ldexp(fraction, 64);
  const long double high = std::floor(scaled);
  const long double rest = (scaled - high) * 4;
  const long double low = std::floor(rest);
  const Natural128 magnitude =
      (Natural128{static_cast<std::uint64_t>(high)} << 2) | static_cast<std::uint64_t>(low) | (rest != low ? 1 : 0);
  *this = RoundAndPack(value < 0, magnitude, exponent - 66);
}

Extended Extended::Scaled(bool negative, std::uint64_t significand, int exponent) {
  return RoundAndPack(negative, significand, exponent);
}

float Extended::ToFloat() const {
  const auto bits = static_cast<std::uint32_t>(BinaryBits(*this, 24, 8));
  float result = 0;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

double Extended::ToDouble() const {
  const std::uint64_t bits = BinaryBits(*this, 53, 11);
  double result = 0;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

long double Extended::ToLongDouble() const {
  if (IsNan())
    return SignBit() ? -std::numeric_limits<long double>::quiet_NaN() : std::numeric_limits<long double>::quiet_NaN();
  if (IsInf())
    return SignBit() ? -std::numeric_limits<long double>::infinity() : std::numeric_limits<long double>::infinity();
  const Parts parts = PartsOf(*this);
  const long double magnitude = std::ldexp(static_cast<long double>(parts.significand), parts.exponent);
  return parts.negative ? -magnitude : magnitude;
}

Extended operator+(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return DefaultNan();
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit()) return DefaultNan();
    return a.IsInf() ? a : b;
  }
  if (a.IsZero()) return b.IsZero() ? Zero(a.SignBit() && b.SignBit()) : b;
  if (b.IsZero()) return a;
  Parts larger = PartsOf(a);
  Parts smaller = PartsOf(b);
  if (larger.exponent < smaller.exponent) std::swap(larger, smaller);
  // Only a normal value can have the higher exponent, so with a gap it is the
  // larger magnitude. The larger addend sits 63 bits up; beyond that gap the
  // smaller one's dropped bits become a sticky lowest bit, far below any
  // rounding position even after cancellation.
  constexpr int kHeadroom = 63;
  const int gap = larger.exponent - smaller.exponent;
  const Natural128 big = Natural128{larger.significand} << kHeadroom;
  Natural128 small = 1;
  if (gap <= kHeadroom) {
    small = Natural128{smaller.significand} << (kHeadroom - gap);
  } else if (gap - kHeadroom < kSignificandBits) {
    const int drop = gap - kHeadroom;
    const std::uint64_t kept = smaller.significand >> drop;
    const bool sticky = (smaller.significand & ((std::uint64_t{1} << drop) - 1)) != 0;
    small = kept | (sticky ? 1 : 0);
  }
  const int exponent = larger.exponent - kHeadroom;
  if (larger.negative == smaller.negative) return RoundAndPack(larger.negative, big + small, exponent);
  if (big > small) return RoundAndPack(larger.negative, big - small, exponent);
  if (small > big) return RoundAndPack(smaller.negative, small - big, exponent);
  return Extended();  // an exact cancellation is +0 when rounding to nearest
}

Extended operator*(Extended a, Extended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNan() || b.IsNan()) return DefaultNan();
  if (a.IsInf() || b.IsInf()) {
    if (a.IsZero() || b.IsZero()) return DefaultNan();
    return Infinity(negative);
  }
  if (a.IsZero() || b.IsZero()) return Zero(negative);
  const Parts x = PartsOf(a);
  const Parts y = PartsOf(b);
  return RoundAndPack(negative, Natural128{x.significand} * y.significand, x.exponent + y.exponent);
}

Extended operator/(Extended a, Extended b) {
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsNan() || b.IsNan()) return DefaultNan();
  if (a.IsInf()) return b.IsInf() ? DefaultNan() : Infinity(negative);
  if (b.IsInf()) return Zero(negative);
  if (b.IsZero()) return a.IsZero() ? DefaultNan() : Infinity(negative);
  if (a.IsZero()) return Zero(negative);
  const Parts x = Normalised(a);
  const Parts y = Normalised(b);
  // 66 quotient bits or more, in two steps of long division, and a sticky bit
  // for the remainder.
  const Natural128 dividend = Natural128{x.significand} << 64;
  const Natural128 first = dividend / y.significand;
  const Natural128 firstRest = (dividend % y.significand) << 2;
  const Natural128 second = firstRest / y.significand;
  const bool inexact = firstRest % y.significand != 0;
  const Natural128 quotient = (first << 2) | second | (inexact ? 1 : 0);
  return RoundAndPack(negative, quotient, x.exponent - y.exponent - 66);
}

bool operator==(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return false;
  if (a.IsZero() && b.IsZero()) return true;
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

bool operator<(Extended a, Extended b) {
  if (a.IsNan() || b.IsNan()) return false;
  if (a.IsZero() && b.IsZero()) return false;
  if (a.SignBit() != b.SignBit()) return a.SignBit();
  // Exponent field above significand orders magnitudes, subnormals included.
  const bool aSmaller = (a.SignExponent() & 0x7FFF) != (b.SignExponent() & 0x7FFF)
                            ? (a.SignExponent() & 0x7FFF) < (b.SignExponent() & 0x7FFF)
                            : a.Significand() < b.Significand();
  const bool equal = a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
  if (equal) return false;
  return a.SignBit() ? !aSmaller : aSmaller;
}

Extended Abs(Extended value) { return Extended::FromFields(value.SignExponent() & 0x7FFF, value.Significand()); }

Extended SquareRoot(Extended value) {
  if (value.IsNan()) return DefaultNan();
  if (value.IsZero()) return value;
  if (value.SignBit()) return DefaultNan();
  if (value.IsInf()) return value;
  const Parts parts = Normalised(value);
  // The significand raised by 63 or 64 bits, whichever leaves an even
  // exponent, has a 64-bit integer root. The exact root lies within one above
  // it; it lies beyond the halfway point exactly when the remainder exceeds
  // the root (the halfway point itself is never a root of an integer).
  const int raise = (parts.exponent & 1) != 0 ? 63 : 64;
  const Natural128 radicand = Natural128{parts.significand} << raise;
  const std::uint64_t root = IntegerSquareRoot(radicand);
  const Natural128 rest = radicand - Natural128{root} * root;
  const Natural128 rounded = Natural128{root} + (rest > root ? 1 : 0);
  return RoundAndPack(false, rounded, (parts.exponent - raise) / 2);
}

std::int64_t RoundToInteger(Extended value) {
  if (value.IsNan()) return 0;
  constexpr std::int64_t kHighest = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLowest = std::numeric_limits<std::int64_t>::min();
  if (value.IsInf()) return value.SignBit() ? kLowest : kHighest;
  const Parts parts = PartsOf(value);
  if (parts.significand == 0) return 0;
  Natural128 magnitude = 0;
  if (parts.exponent >= 0) {
    if (BitLength64(parts.significand) + parts.exponent > 64) return parts.negative ? kLowest : kHighest;
    magnitude = Natural128{parts.significand} << parts.exponent;
  } else if (parts.exponent > -128) {
    const int shift = -parts.exponent;
    const Natural128 whole = Natural128{parts.significand} >> shift;
    const Natural128 rest = Natural128{parts.significand} & ((Natural128{1} << shift) - 1);
    const Natural128 half = Natural128{1} << (shift - 1);
    magnitude = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
  }
  if (parts.negative) {
    return magnitude > Natural128{1} << 63 ? kLowest
                                           : static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(magnitude));
  }
  return magnitude > static_cast<Natural128>(kHighest) ? kHighest : static_cast<std::int64_t>(magnitude);
}

}  // namespace veltrix
