// Sine and cosine in wide fixed point. Every step is in natural numbers, so
// the result is the same on every machine; the error of each step is bounded,
// and the sum is recomputed wider until both ends of its error interval round
// alike (sine and cosine of a nonzero rational are irrational, so this ends).
#include "numeric/trig.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <vector>

#include "numeric/half_pi.h"
#include "numeric/integer_math.h"

namespace veltrix {

namespace {

// A natural number, 32-bit limbs, lowest first, no leading zero limbs.
class Big {
 public:
  Big() = default;
  static Big OfLimbsHighestFirst(std::span<const std::uint32_t> limbs) {
    Big result;
    result.limbs_.assign(limbs.rbegin(), limbs.rend());
    result.Trim();
    return result;
  }
  static Big Shifted(std::uint64_t value, int shift) {
    Big result;
    result.limbs_ = {static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32)};
    result.Trim();
    result.ShiftLeft(shift);
    return result;
  }

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const {
    return limbs_.empty() ? 0 : 32 * static_cast<int>(limbs_.size() - 1) + BitLength64(limbs_.back());
  }
  bool Bit(int index) const {
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1) != 0;
  }
  // Any bit below `index` set.
  bool AnyBelow(int index) const {
    for (int limb = 0; limb < index / 32 && limb < static_cast<int>(limbs_.size()); ++limb) {
      if (limbs_[static_cast<std::size_t>(limb)] != 0) return true;
    }
    const auto limb = static_cast<std::size_t>(index / 32);
    return limb < limbs_.size() && (limbs_[limb] & ((std::uint32_t{1} << (index % 32)) - 1)) != 0;
  }
  // The 64 bits from `index` up.
  std::uint64_t BitsFrom(int index) const {
    std::uint64_t bits = 0;
    for (int bit = 63; bit >= 0; --bit) bits = (bits << 1) | (Bit(index + bit) ? 1 : 0);
    return bits;
  }

  friend int Compare(const Big& a, const Big& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  void Add(const Big& other) {
    limbs_.resize(std::max(limbs_.size(), other.limbs_.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      carry += limbs_[i];
      if (i < other.limbs_.size()) carry += other.limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    Trim();
  }

  void Subtract(const Big& smaller) {  // requires smaller <= *this
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      std::int64_t difference = static_cast<std::int64_t>(limbs_[i]) - borrow;
      if (i < smaller.limbs_.size()) difference -= smaller.limbs_[i];
      borrow = difference < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    Trim();
  }

  void ShiftLeft(int bits) {
    if (limbs_.empty() || bits == 0) return;
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    std::vector<std::uint32_t> shifted(limbs_.size() + whole + 1, 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t moved = std::uint64_t{limbs_[i]} << part;
      shifted[i + whole] |= static_cast<std::uint32_t>(moved);
      shifted[i + whole + 1] |= static_cast<std::uint32_t>(moved >> 32);
    }
    limbs_ = std::move(shifted);
    Trim();
  }

  void ShiftRight(int bits) {
    const auto whole = static_cast<std::size_t>(bits / 32);
    const int part = bits % 32;
    if (whole >= limbs_.size()) {
      limbs_.clear();
      return;
    }
    std::vector<std::uint32_t> shifted(limbs_.size() - whole, 0);
    for (std::size_t i = 0; i < shifted.size(); ++i) {
      std::uint64_t pair = limbs_[i + whole];
      if (i + whole + 1 < limbs_.size()) pair |= std::uint64_t{limbs_[i + whole + 1]} << 32;
      shifted[i] = static_cast<std::uint32_t>(pair >> part);
    }
    limbs_ = std::move(shifted);
    Trim();
  }

  // In place, truncating.
  void DivideBy(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t current = (rest << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      rest = current % divisor;
    }
    Trim();
  }

  friend Big Product(const Big& a, const Big& b) {
    Big result;
    if (a.IsZero() || b.IsZero()) return result;
    result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t current = std::uint64_t{a.limbs_[i]} * b.limbs_[j] + result.limbs_[i + j] + carry;
        result.limbs_[i + j] = static_cast<std::uint32_t>(current);
        carry = current >> 32;
      }
      result.limbs_[i + b.limbs_.size()] = static_cast<std::uint32_t>(carry);
    }
    result.Trim();
    return result;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

Big ShiftedRight(Big value, int bits) {
  value.ShiftRight(bits);
  return value;
}

// The widest fraction the sum is worked to: there the nearest value is taken.
constexpr int kWidestFraction = 1 << 14;
// The quotient of the largest argument by pi/2 has at most this many bits.
constexpr int kLargestQuotientBits = kArgumentBitsBelow + 2;
static_assert(kWidestFraction + kLargestQuotientBits <= kHalfPiFractionBits,
              "pi/2 is too short for the widest reduction");

// pi/2 * 2^bits, truncated: the leading bits of the constant.
Big HalfPi(int bits) {
  const int shift = kHalfPiFractionBits - bits;
  Big half = Big::OfLimbsHighestFirst(std::span(kHalfPiLimbs).first(kHalfPiLimbCount - shift / 32));
  half.ShiftRight(shift % 32);
  return half;
}

// The nearest value of `precision` bits to `value` * 2^-fractionBits.
RoundedValue RoundedOf(const Big& value, int fractionBits, int precision) {
  const int length = value.BitLength();
  if (length == 0) return {};
  if (length <= precision) {
    return {false, value.BitsFrom(0) << (precision - length), -fractionBits - (precision - length)};
  }
  const int shift = length - precision;
  std::uint64_t kept = value.BitsFrom(shift);
  const bool half = value.Bit(shift - 1);
  const bool rest = value.AnyBelow(shift - 1);
  if (half && (rest || (kept & 1) != 0)) ++kept;
  int exponent = shift - fractionBits;
  if (BitLength64(kept) > precision) {
    kept >>= 1;
    ++exponent;
  }
  return {false, kept, exponent};
}

bool SameRounding(const RoundedValue& a, const RoundedValue& b) {
  return a.significand == b.significand && a.exponent == b.exponent;
}

// sin and cos of t * 2^-bits for 0 <= t <= pi/4, by their series; every term
// is positive and below the one before, so the partial sums stay positive.
// Each term is truncated at most twice: the sum is at most 2 units off per
// term, and `terms` counts them.
Big Series(const Big& t, int bits, bool cosine, int& terms) {
  Big square = Product(t, t);
  square.ShiftRight(bits);
  Big term = cosine ? Big::Shifted(1, bits) : t;
  Big sum = term;
  terms = 1;
  for (std::uint32_t n = 1; !term.IsZero(); ++n, ++terms) {
    term = Product(term, square);
    term.ShiftRight(bits);
    term.DivideBy(cosine ? (2 * n - 1) * (2 * n) : (2 * n) * (2 * n + 1));
    if (n % 2 == 1) {
      sum.Subtract(term);
    } else {
      sum.Add(term);
    }
  }
  return sum;
}

}  // namespace

RoundedValue SineOrCosine(bool cosine, bool negative, std::uint64_t significand, int exponent, int precision) {
  if (significand == 0) {
    return cosine ? RoundedValue{false, std::uint64_t{1} << (precision - 1), 1 - precision}
                  : RoundedValue{negative, 0, 0};
  }
  const int length = BitLength64(significand);
  if (exponent + length > kArgumentBitsBelow) throw std::out_of_range("sine or cosine of an argument beyond 2^16384");
  // Below 2^-40 the series' second term is far below half a unit of either
  // format: sin x rounds to x and cos x to 1.
  if (exponent + length <= -40) {
    if (cosine) return {false, std::uint64_t{1} << (precision - 1), 1 - precision};
    return {negative, significand << (precision - length), exponent - (precision - length)};
  }
  // The quotient by pi/2 has at most `quotientBits` bits; pi/2 is taken that
  // much wider than the fraction, so that the reduced argument keeps `bits`
  // correct fraction bits whatever the size of the argument.
  const int quotientBits = std::max(0, exponent + length) + 2;
  for (int bits = 128;; bits *= 2) {
    const int scale = bits + quotientBits;
    const Big halfPi = HalfPi(scale);
    Big rest = Big::Shifted(significand, exponent + scale);
    // Long division, keeping the quotient's two lowest bits (the quadrant).
    unsigned quadrant = 0;
    const int steps = rest.BitLength() - halfPi.BitLength();
    if (steps >= 0) {
      Big divisor = halfPi;
      divisor.ShiftLeft(steps);
      for (int step = steps; step >= 0; --step) {
        if (Compare(rest, divisor) >= 0) {
          rest.Subtract(divisor);
          if (step < 2) quadrant |= 1u << step;
        }
        divisor.ShiftRight(1);
      }
    }
    // The reduced argument within 8 units of 2^-bits: the quotient times the
    // error of pi/2, and two truncations.
    rest.ShiftRight(quotientBits);
    // sin(r + q pi/2) is cos r for odd q, and cos(r + q pi/2) is sin r.
    bool useCosine = cosine != ((quadrant & 1) != 0);
    const Big quarterPi = ShiftedRight(HalfPi(bits), 1);
    if (Compare(rest, quarterPi) > 0) {
      // sin r = cos(pi/2 - r) and the other way round: the series stays short.
      Big complement = HalfPi(bits);
      if (Compare(complement, rest) >= 0) {
        complement.Subtract(rest);
      } else {
        complement = Big();
      }
      rest = complement;
      useCosine = !useCosine;
    }
    int terms = 0;
    const Big value = Series(rest, bits, useCosine, terms);
    // sin(x + q pi/2): q = 1 turns sin into cos, q = 2 negates, q = 3 both.
    bool resultNegative = false;
    if (cosine) {
      resultNegative = quadrant == 1 || quadrant == 2;
    } else {
      resultNegative = (quadrant >= 2) != negative;
    }
    // The error bound: 8 + 4 units from the argument, 2 a term for the series,
    // doubled for safety.
    const Big error = Big::Shifted(2 * (12 + 2 * static_cast<std::uint64_t>(terms)), 0);
    const bool lastTry = bits >= kWidestFraction;
    if (Compare(value, error) > 0 || lastTry) {
      Big low = value;
      if (Compare(low, error) > 0) low.Subtract(error);
      Big high = value;
      high.Add(error);
      const RoundedValue lower = RoundedOf(low, bits, precision);
      const RoundedValue upper = RoundedOf(high, bits, precision);
      if (SameRounding(lower, upper) || lastTry) {
        RoundedValue result = lastTry ? RoundedOf(value, bits, precision) : lower;
        result.negative = resultNegative && result.significand != 0;
        return result;
      }
    }
  }
}

}  // namespace veltrix
