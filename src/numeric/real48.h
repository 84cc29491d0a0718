// The 6-byte software real: 8-bit exponent (bias 129, 0 means zero), 39-bit
// fraction with a hidden leading 1, lowest byte first, sign in the top bit.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "numeric/natural128.h"
#include "numeric/real48_layout.h"

namespace veltrix {

// Packed, so that the six bytes stay six in the point records; held as two
// integers rather than an array, so that values travel in registers.
#pragma pack(push, 1)
class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real48() = default;
  // Rounds to nearest (ties to even) on the 39-bit fraction; saturates at
  // MaxMagnitude with the sign; non-finite input: NaN gives 0, infinities saturate.
  explicit Real48(double value);
  explicit Real48(long double value);
  explicit Real48(int value);
  explicit Real48(long long value);

  // An exponent byte of 0 means 0 whatever the other bytes hold.
  static Real48 FromBytes(const Bytes& bytes) {
    std::uint64_t bits = 0;
    for (int index = 5; index >= 0; --index) bits = (bits << 8) | bytes[index];
    return FromBits(bits);
  }
  static Real48 MaxMagnitude();  // the largest finite value, positive

  // The six bytes as one integer, the lowest byte lowest, and back; the
  // arithmetic works on these.
  std::uint64_t Bits() const { return low_ | (std::uint64_t{high_} << 32); }
  static Real48 FromBits(std::uint64_t bits) {
    bits = (bits & kReal48ExponentMask) != 0 ? bits : 0;
    Real48 result;
    result.low_ = static_cast<std::uint32_t>(bits);
    result.high_ = static_cast<std::uint16_t>(bits >> 32);
    return result;
  }

  Bytes ToBytes() const {
    Bytes bytes{};
    const std::uint64_t bits = Bits();
    for (std::size_t index = 0; index < bytes.size(); ++index)
      bytes[index] = static_cast<std::uint8_t>(bits >> (8 * index));
    return bytes;
  }
  double ToDouble() const;  // exact: 40 significant bits fit a double
  long double ToLongDouble() const;
  explicit operator double() const { return ToDouble(); }
  explicit operator long double() const { return ToLongDouble(); }

  bool IsZero() const { return (low_ & kReal48ExponentMask) == 0; }
  bool IsNegative() const { return !IsZero() && (Bits() & kReal48SignBit) != 0; }

  // Each operation is exact, then rounded once to the format.
  friend Real48 operator+(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a, Real48 b);
  friend Real48 operator*(Real48 a, Real48 b);
  friend Real48 operator/(Real48 a, Real48 b);  // division by zero saturates
  friend Real48 operator-(Real48 a) { return FromBits(a.Bits() ^ kReal48SignBit); }
  Real48& operator+=(Real48 b) { return *this = *this + b; }
  Real48& operator-=(Real48 b) { return *this = *this - b; }
  Real48& operator*=(Real48 b) { return *this = *this * b; }
  Real48& operator/=(Real48 b) { return *this = *this / b; }

  friend bool operator==(Real48 a, Real48 b) { return a.low_ == b.low_ && a.high_ == b.high_; }
  friend bool operator!=(Real48 a, Real48 b) { return !(a == b); }
  friend bool operator<(Real48 a, Real48 b);
  friend bool operator>(Real48 a, Real48 b) { return b < a; }
  friend bool operator<=(Real48 a, Real48 b) { return !(b < a); }
  friend bool operator>=(Real48 a, Real48 b) { return !(a < b); }

 private:
  std::uint32_t low_ = 0;   // the exponent byte and the low 24 fraction bits
  std::uint16_t high_ = 0;  // the high 15 fraction bits and the sign
};
#pragma pack(pop)

static_assert(sizeof(Real48) == 6);

// value = (-1)^negative * significand * 2^exponent; significand is 0 for the
// value 0, otherwise it has exactly 40 bits (top bit set).
struct Real48Parts {
  bool negative = false;
  int exponent = 0;
  std::uint64_t significand = 0;
};

inline Real48Parts Unpack(Real48 value) {
  const std::uint64_t bits = value.Bits();
  const int biasedExponent = static_cast<int>(bits & kReal48ExponentMask);
  if (biasedExponent == 0) {
    return {};
  }
  return {(bits & kReal48SignBit) != 0, biasedExponent - kReal48ExponentOffset,
          ((bits >> kReal48FractionShift) & kReal48FractionMask) | kReal48HiddenBit};
}

// Rounds the exact value (-1)^negative * magnitude * 2^exponent to nearest,
// ties to even, then applies the range: below the smallest normal gives 0,
// beyond the largest magnitude saturates.
Real48 RoundAndPack(bool negative, Natural128 magnitude, int exponent);

// The sum and the product are inline in their common cases, as the rotation
// and the projection spend most of their time in them; the rest of each
// operation is out of line.
namespace real48_inline {

// The rounding of RoundAndPack for a 64-bit magnitude of more than 40 bits
// whose result is a normal value, the case of nearly every operation; anything
// else takes the general path.
inline Real48 RoundAndPack64(bool negative, std::uint64_t magnitude, int exponent) {
  if (magnitude == 0) return Real48();
  const int excess = 64 - __builtin_clzll(magnitude) - kReal48SignificandBits;
  if (excess <= 0) return RoundAndPack(negative, magnitude, exponent);
  std::uint64_t kept = magnitude >> excess;
  const std::uint64_t rest = magnitude & ((std::uint64_t{1} << excess) - 1);
  const std::uint64_t half = std::uint64_t{1} << (excess - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  int biasedExponent = exponent + excess + kReal48ExponentOffset;
  if (kept >> kReal48SignificandBits != 0) {  // rounding carried out
    kept >>= 1;
    ++biasedExponent;
  }
  if (biasedExponent < 1 || biasedExponent > kReal48LargestBiasedExponent) {
    return RoundAndPack(negative, magnitude, exponent);
  }
  return Real48::FromBits(Real48BitsOf(negative, biasedExponent, kept));
}

// Bits below the larger addend's last one: 40 + 23 leaves a sum room in 64 bits.
inline constexpr int kGuardBits = 23;

// The sum of the larger addend and the smaller one already in units of the
// guard frame below the larger one's last bit.
inline Real48 SumInGuardFrame(const Real48Parts& larger, bool smallerNegative, std::uint64_t small) {
  const std::uint64_t big = larger.significand << kGuardBits;
  const int exponent = larger.exponent - kGuardBits;
  if (larger.negative == smallerNegative) {
    return RoundAndPack64(larger.negative, big + small, exponent);
  }
  if (big >= small) {
    return RoundAndPack64(larger.negative, big - small, exponent);
  }
  return RoundAndPack64(smallerNegative, small - big, exponent);
}

// Addends whose exponents lie more than kGuardBits apart.
Real48 AddFarApart(const Real48Parts& larger, const Real48Parts& smaller);

}  // namespace real48_inline

// Addends within kGuardBits of each other shift exactly into the guard frame.
inline Real48 operator+(Real48 a, Real48 b) {
  if (a.IsZero()) {
    return b;
  }
  if (b.IsZero()) {
    return a;
  }
  Real48Parts larger = Unpack(a);
  Real48Parts smaller = Unpack(b);
  if (larger.exponent < smaller.exponent) {
    std::swap(larger, smaller);
  }
  const int gap = larger.exponent - smaller.exponent;
  if (gap > real48_inline::kGuardBits) {
    return real48_inline::AddFarApart(larger, smaller);
  }
  return real48_inline::SumInGuardFrame(larger, smaller.negative,
                                        smaller.significand << (real48_inline::kGuardBits - gap));
}

inline Real48 operator-(Real48 a, Real48 b) { return a + (-b); }

namespace real48_inline {

// Orders values as signed integers: exponent above fraction, negated for
// negative values; 0 gives 0.
inline std::int64_t OrderKey(Real48 value) {
  const std::uint64_t raw = value.Bits();
  if ((raw & kReal48ExponentMask) == 0) {
    return 0;
  }
  const auto magnitude = static_cast<std::int64_t>(Real48MagnitudeKey(raw));
  return (raw & kReal48SignBit) != 0 ? -magnitude : magnitude;
}

}  // namespace real48_inline

inline bool operator<(Real48 a, Real48 b) { return real48_inline::OrderKey(a) < real48_inline::OrderKey(b); }

inline Real48 Abs(Real48 value) { return value.IsNegative() ? -value : value; }

namespace real48_inline {

inline Real48 ProductOfParts(const Real48Parts& x, const Real48Parts& y) {
  if (x.significand == 0 || y.significand == 0) {
    return Real48();
  }
  // The exact product has 79 or 80 bits; its low 16 only decide whether it
  // lies above the value they leave, so a sticky last bit stands in for them
  // and the rounding works on 64 bits.
  constexpr int kCutBits = 16;
  const Natural128 product = static_cast<Natural128>(x.significand) * y.significand;
  const auto kept = static_cast<std::uint64_t>(product >> kCutBits);
  const bool cut = static_cast<std::uint16_t>(product) != 0;
  return RoundAndPack64(x.negative != y.negative, kept | (cut ? 1 : 0), x.exponent + y.exponent + kCutBits);
}

}  // namespace real48_inline

inline Real48 operator*(Real48 a, Real48 b) { return real48_inline::ProductOfParts(Unpack(a), Unpack(b)); }

Real48 Sqrt(Real48 value);  // of a negative value: 0
Real48 Sin(Real48 value);
Real48 Cos(Real48 value);

}  // namespace veltrix
