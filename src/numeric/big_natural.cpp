// An unbounded natural number in 32-bit limbs for the exact decimal conversions.
#include "numeric/big_natural.h"

#include <algorithm>
#include <bit>

namespace veltrix {

namespace {

constexpr std::uint32_t kDecimalChunk = 1000000000;  // 10^9, the largest power of 10 in a limb
constexpr int kDecimalChunkDigits = 9;

}  // namespace

// Zero pushes no limb, so the empty vector is its only form.
BigNatural::BigNatural(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= 32;
  }
}

// Restores the rule that the top limb is nonzero, on which IsZero, BitLength and Compare rely.
void BigNatural::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) {
    limbs_.pop_back();
  }
}

int BigNatural::BitLength() const {
  if (IsZero()) {
    return 0;
  }
  // The limbs below the top one count in full: 2^32 is stored as {0, 1} and gives 32 + 1 = 33.
  return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
}

void BigNatural::MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: with limb, factor and carry all at 2^32 - 1 the result is 2^64 - 2^32.
    const std::uint64_t wide = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(wide);
    carry = wide >> 32;
  }
  if (carry != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  // A factor of 0 leaves zero limbs behind, which must go.
  Trim();
}

void BigNatural::MultiplyByPowerOf(std::uint32_t base, std::int64_t exponent) {
  // Multiplies by the largest power of the base that fits a limb at a time.
  std::uint32_t chunk = 1;
  std::int64_t chunkExponent = 0;
  // The base must be at least 2, or this loop never ends. Base 5 stops at 5^13 = 1220703125, so an
  // exponent of 30 takes two chunk steps and four single ones.
  while (static_cast<std::uint64_t>(chunk) * base <= UINT32_MAX) {
    chunk *= base;
    ++chunkExponent;
  }
  for (; exponent >= chunkExponent; exponent -= chunkExponent) {
    MultiplyAdd(chunk, 0);
  }
  for (; exponent > 0; --exponent) {
    MultiplyAdd(base, 0);
  }
}

void BigNatural::ShiftLeft(std::int64_t bits) {
  // Zero must leave here, since the insertion below would give it zero limbs.
  if (IsZero() || bits == 0) {
    return;
  }
  const int rest = static_cast<int>(bits % 32);
  // A shift by whole limbs skips this block, because shifting a 32-bit limb by 32 - 0 bits is
  // undefined.
  if (rest != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t next = limb >> (32 - rest);
      limb = (limb << rest) | carry;
      carry = next;
    }
    if (carry != 0) {
      limbs_.push_back(carry);
    }
  }
  limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 32), 0);
}

void BigNatural::Subtract(const BigNatural& smaller) {
  std::uint32_t borrow = 0;
  for (std::size_t index = 0; index < limbs_.size(); ++index) {
    // Held in 64 bits because a full limb plus the borrow reaches 2^32.
    const std::uint64_t taken =
        static_cast<std::uint64_t>(index < smaller.limbs_.size() ? smaller.limbs_[index] : 0) + borrow;
    // The borrow has to be taken before the limb is overwritten. No borrow is left after the top
    // limb as long as smaller <= *this.
    borrow = limbs_[index] < taken ? 1 : 0;
    limbs_[index] = static_cast<std::uint32_t>(limbs_[index] - taken);
  }
  Trim();
}

int Compare(const BigNatural& a, const BigNatural& b) {
  // With no leading zero limbs, the longer number is the larger.
  if (a.limbs_.size() != b.limbs_.size()) {
    return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  }
  const auto mismatch = std::mismatch(a.limbs_.rbegin(), a.limbs_.rend(), b.limbs_.rbegin());
  if (mismatch.first == a.limbs_.rend()) {
    return 0;
  }
  return *mismatch.first < *mismatch.second ? -1 : 1;
}

std::uint32_t BigNatural::DivideBy(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  // From the most significant limb down (clang 14 cannot compile views::reverse
  // over libstdc++ 12, so an index).
  for (std::size_t index = limbs_.size(); index-- > 0;) {
    std::uint32_t& limb = limbs_[index];
    // The remainder stays below the divisor, so the quotient of this step fits one limb.
    const std::uint64_t wide = (remainder << 32) | limb;
    limb = static_cast<std::uint32_t>(wide / divisor);
    remainder = wide % divisor;
  }
  Trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string BigNatural::DecimalDigits() const {
  BigNatural rest = *this;
  std::vector<std::uint32_t> chunks;  // lowest first
  // Runs at least once, so that zero yields one chunk and the text "0".
  do {
    chunks.push_back(rest.DivideBy(kDecimalChunk));
  } while (!rest.IsZero());
  std::string digits = std::to_string(chunks.back());
  for (auto chunk = chunks.rbegin() + 1; chunk != chunks.rend(); ++chunk) {
    const std::string part = std::to_string(*chunk);
    // Lower chunks need their leading zeros back: 5000000007 splits into 5 and 7, and the 7 is
    // written as 000000007.
    digits.append(kDecimalChunkDigits - part.size(), '0');
    digits += part;
  }
  return digits;
}

}  // namespace veltrix
