// The 6-byte software real: 8-bit exponent (bias 129, 0 means zero), 39-bit
// fraction with a hidden leading 1, lowest byte first, sign in the top bit.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace veltrix {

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

  static Real48 FromBytes(const Bytes& bytes) {
    Real48 result;
    // An exponent byte of 0 means 0 whatever the other bytes hold.
    if (bytes[0] != 0) result.bytes_ = bytes;
    return result;
  }
  static Real48 MaxMagnitude();  // the largest finite value, positive

  // The six bytes as one integer, the lowest byte lowest, and back. The
  // arithmetic works on these: they stay in registers, where bytes written one
  // by one would pass through memory.
  std::uint64_t Bits() const {
    std::uint64_t bits = 0;
    std::memcpy(&bits, bytes_.data(), bytes_.size());
    return bits;
  }
  static Real48 FromBits(std::uint64_t bits) {
    bits = (bits & 0xFF) != 0 ? bits : 0;  // an exponent byte of 0 means 0
    Real48 result;
    std::memcpy(result.bytes_.data(), &bits, result.bytes_.size());
    return result;
  }

  Bytes ToBytes() const { return bytes_; }
  double ToDouble() const;         // exact: 40 significant bits fit a double
  long double ToLongDouble() const;
  explicit operator double() const { return ToDouble(); }
  explicit operator long double() const { return ToLongDouble(); }

  bool IsZero() const { return bytes_[0] == 0; }
  bool IsNegative() const { return !IsZero() && (bytes_[5] & 0x80) != 0; }

  // Each operation is exact, then rounded once to the format.
  friend Real48 operator+(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a, Real48 b);
  friend Real48 operator*(Real48 a, Real48 b);
  friend Real48 operator/(Real48 a, Real48 b);  // division by zero saturates
  friend Real48 operator-(Real48 a) { return FromBits(a.Bits() ^ (std::uint64_t{1} << 47)); }
  Real48& operator+=(Real48 b) { return *this = *this + b; }
  Real48& operator-=(Real48 b) { return *this = *this - b; }
  Real48& operator*=(Real48 b) { return *this = *this * b; }
  Real48& operator/=(Real48 b) { return *this = *this / b; }

  friend bool operator==(Real48 a, Real48 b) { return a.bytes_ == b.bytes_; }
  friend bool operator!=(Real48 a, Real48 b) { return !(a == b); }
  friend bool operator<(Real48 a, Real48 b);
  friend bool operator>(Real48 a, Real48 b) { return b < a; }
  friend bool operator<=(Real48 a, Real48 b) { return !(b < a); }
  friend bool operator>=(Real48 a, Real48 b) { return !(a < b); }

 private:
  Bytes bytes_{};
};

static_assert(sizeof(Real48) == 6);
static_assert(std::endian::native == std::endian::little, "Real48::Bits reads the bytes in memory order");

Real48 Abs(Real48 value);
Real48 Sqrt(Real48 value);  // of a negative value: 0
Real48 Sin(Real48 value);
Real48 Cos(Real48 value);

}  // namespace veltrix
