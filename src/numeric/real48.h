// The 6-byte software real: 8-bit exponent (bias 129, 0 means zero), 39-bit
// fraction with a hidden leading 1, lowest byte first, sign in the top bit.
#pragma once

#include <array>
#include <cstdint>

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

Real48 Abs(Real48 value);
Real48 Sqrt(Real48 value);  // of a negative value: 0
Real48 Sin(Real48 value);
Real48 Cos(Real48 value);

}  // namespace veltrix
