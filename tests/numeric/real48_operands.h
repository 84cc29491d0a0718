// Random operands of the 6-byte real for the tests that compare its
// operations with a reference.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>

#include "numeric/real48.h"

namespace veltrix::testing {

// Operands weighted towards the cases that break software reals: exponent
// extremes, neighbouring exponents, fractions of all ones or a few low bits.
class OperandSource {
 public:
  Real48 Next() { return Make(RandomExponent()); }
  // An operand whose exponent lies near that of `other`, so that ties,
  // cancellation and carries are frequent.
  Real48 NextNear(Real48 other) {
    if (Pick(2) == 0 || other.IsZero()) {
      return Next();
    }
    const int exponent = other.ToBytes()[0] + static_cast<int>(Pick(91)) - 45;
    return Make(std::clamp(exponent, 1, 255));
  }

 private:
  std::uint64_t Pick(std::uint64_t count) { return random_() % count; }

  int RandomExponent() {
    switch (Pick(5)) {
      case 0: return static_cast<int>(1 + Pick(255));
      case 1: return static_cast<int>(1 + Pick(8));
      case 2: return static_cast<int>(248 + Pick(8));
      case 3: return static_cast<int>(109 + Pick(41));
      default: return Pick(4) == 0 ? 0 : static_cast<int>(1 + Pick(255));
    }
  }

  std::uint64_t RandomFraction() {
    constexpr std::uint64_t kAllOnes = (std::uint64_t{1} << 39) - 1;
    switch (Pick(6)) {
      case 0: return 0;
      case 1: return kAllOnes;
      case 2: return Pick(256);
      case 3: return std::uint64_t{1} << Pick(39);
      case 4: return kAllOnes - Pick(256);
      default: return random_() & kAllOnes;
    }
  }

  Real48 Make(int exponent) {
    const std::uint64_t fraction = RandomFraction();
    Real48::Bytes bytes{};
    bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int index = 1; index <= 5; ++index) {
      bytes[index] = static_cast<std::uint8_t>(fraction >> (8 * (index - 1)));
    }
    if (Pick(2) == 0) {
      bytes[5] |= 0x80;
    }
    return Real48::FromBytes(bytes);
  }

  std::mt19937_64 random_{20240611};
};

}  // namespace veltrix::testing
