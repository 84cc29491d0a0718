// An unbounded natural number for the exact decimal conversions: just the few
// operations that turning binary values into digits and back needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veltrix {

class BigNatural {
 public:
  BigNatural() = default;
  explicit BigNatural(std::uint64_t value);

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const;

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
  void MultiplyByPowerOf(std::uint32_t base, std::int64_t exponent);
  void ShiftLeft(std::int64_t bits);
  void Subtract(const BigNatural& smaller);  // requires smaller <= *this
  friend int Compare(const BigNatural& a, const BigNatural& b);

  std::string DecimalDigits() const;  // "0" for zero

 private:
  std::uint32_t DivideBy(std::uint32_t divisor);  // in place; returns the remainder
  void Trim();

  std::vector<std::uint32_t> limbs_;  // lowest first, no leading zero limbs
};

}  // namespace veltrix
