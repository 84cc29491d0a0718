// Packing and rounding of the 6-byte real: the one place where bits are laid
// out in bytes and where an exact result is rounded to 40 significant bits.
#include "numeric/real48_pack.h"

namespace veltrix {

namespace {

constexpr std::uint64_t kHiddenBit = std::uint64_t{1} << (kReal48SignificandBits - 1);
constexpr int kLargestBiasedExponent = 255;

int BitLength(unsigned __int128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  const auto low = static_cast<std::uint64_t>(value);
  if (high != 0) return 128 - __builtin_clzll(high);
  return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// Drops `shift` low bits, rounding to nearest with ties to even.
unsigned __int128 ShiftRightRounded(unsigned __int128 value, int shift) {
  const unsigned __int128 one = 1;
  const unsigned __int128 kept = value >> shift;
  const unsigned __int128 rest = value & ((one << shift) - 1);
  const unsigned __int128 half = one << (shift - 1);
  const bool roundUp = rest > half || (rest == half && (kept & 1) != 0);
  return roundUp ? kept + 1 : kept;
}

Real48 Pack(bool negative, int biasedExponent, std::uint64_t significand) {
  const std::uint64_t fraction = significand - kHiddenBit;
  Real48::Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(biasedExponent);
  for (int index = 1; index <= 5; ++index) {
    bytes[index] = static_cast<std::uint8_t>(fraction >> (8 * (index - 1)));
  }
  if (negative) {
    bytes[5] |= 0x80;
  }
  return Real48::FromBytes(bytes);
}

}  // namespace

Real48Parts Unpack(Real48 value) {
  if (value.IsZero()) {
    return {};
  }
  const Real48::Bytes bytes = value.ToBytes();
  std::uint64_t fraction = bytes[5] & 0x7F;
  for (int index = 4; index >= 1; --index) {
    fraction = (fraction << 8) | bytes[index];
  }
  return {value.IsNegative(), bytes[0] - kReal48ExponentOffset, fraction | kHiddenBit};
}

Real48 RoundAndPack(bool negative, unsigned __int128 magnitude, int exponent) {
  if (magnitude == 0) {
    return Real48();
  }
  const int excess = BitLength(magnitude) - kReal48SignificandBits;
  if (excess > 0) {
    magnitude = ShiftRightRounded(magnitude, excess);
    exponent += excess;
    if (BitLength(magnitude) > kReal48SignificandBits) {  // rounding carried out
      magnitude >>= 1;
      ++exponent;
    }
  } else {
    magnitude <<= -excess;
    exponent += excess;
  }
  const int biasedExponent = exponent + kReal48ExponentOffset;
  if (biasedExponent < 1) {
    return Real48();
  }
  if (biasedExponent > kLargestBiasedExponent) {
    return negative ? -Real48::MaxMagnitude() : Real48::MaxMagnitude();
  }
  return Pack(negative, biasedExponent, static_cast<std::uint64_t>(magnitude));
}

}  // namespace veltrix
