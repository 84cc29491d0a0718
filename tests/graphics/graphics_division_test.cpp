// The rasteriser's exact division of a product: its 64-bit path and its long
// division agree with each other, and with the compiler's 128-bit integer
// where the machine has one, for operands up to the differences of two ints.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/graphics_raster.h"

namespace veltrix::platform {
namespace {

struct Operands {
  std::int64_t factor;
  std::int64_t multiplier;
  std::int64_t subtrahend;
  std::int64_t divisor;
};

// Differences of ints, and twice those, as the lines and edges form them.
constexpr std::int64_t kIntRange = std::int64_t{1} << 32;

std::vector<Operands> Table() {
  const std::int64_t big = 2 * kIntRange - 2;
  return {{0, 5, 0, 1},
          {1, 1, 0, 1},
          {7, 3, 1, 2},
          {-7, 3, 1, 2},
          {7, -3, -1, 2},
          {big, big / 2, 0, big},
          {-big, big / 2, 0, big},
          {big, -big / 2, big / 2, big},
          {big, big / 2, -big, big + 1},
          {kIntRange, kIntRange - 1, 3, kIntRange},
          {1 << 30, 1 << 30, 1, 1 << 30}};
}

// Random operands whose quotient fits 64 bits: |factor| at most the divisor,
// as in every caller.
std::vector<Operands> RandomOperands(int count, std::int64_t range) {
  std::mt19937_64 random(22);
  std::uniform_int_distribution<std::int64_t> any(-range, range);
  std::vector<Operands> operands;
  for (int k = 0; k < count; ++k) {
    const std::int64_t divisor = 1 + static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(range));
    const std::int64_t factor = any(random) % (divisor + 1);
    operands.push_back({factor, any(random), any(random) % divisor, divisor});
  }
  return operands;
}

void ExpectCeiling(const Operands& o, CeilQuotient got) {
#if defined(__SIZEOF_INT128__)
  __extension__ typedef __int128 Wide;
  const Wide numerator = Wide{o.factor} * o.multiplier - o.subtrahend;
  Wide quotient = numerator / o.divisor;
  if (numerator % o.divisor != 0 && numerator > 0) ++quotient;
  ASSERT_EQ(got.quotient, static_cast<std::int64_t>(quotient))
      << o.factor << " * " << o.multiplier << " - " << o.subtrahend << " over " << o.divisor;
  ASSERT_EQ(got.remainder, static_cast<std::int64_t>(numerator - quotient * o.divisor));
#endif
  ASSERT_GT(got.remainder, -o.divisor);
  ASSERT_LE(got.remainder, 0);
}

TEST(CeilDivide, IsTheExactCeilingOnTheTable) {
  for (const Operands& o : Table()) {
    ExpectCeiling(o, CeilDivide(o.factor, o.multiplier, o.subtrahend, o.divisor));
    ExpectCeiling(o, CeilDivideWide(o.factor, o.multiplier, o.subtrahend, o.divisor));
  }
}

TEST(CeilDivide, IsTheExactCeilingForOperandsBeyond64BitProducts) {
  for (const Operands& o : RandomOperands(20000, 2 * kIntRange)) {
    ExpectCeiling(o, CeilDivide(o.factor, o.multiplier, o.subtrahend, o.divisor));
  }
}

TEST(CeilDivide, LongDivisionAgreesWithThe64BitPath) {
  for (std::int64_t range : {std::int64_t{1000}, std::int64_t{1} << 20, std::int64_t{1} << 30}) {
    for (const Operands& o : RandomOperands(20000, range)) {
      const CeilQuotient fast = CeilDivide(o.factor, o.multiplier, o.subtrahend, o.divisor);
      const CeilQuotient wide = CeilDivideWide(o.factor, o.multiplier, o.subtrahend, o.divisor);
      ASSERT_EQ(fast.quotient, wide.quotient) << o.factor << " * " << o.multiplier << " - " << o.subtrahend;
      ASSERT_EQ(fast.remainder, wide.remainder);
    }
  }
}

}  // namespace
}  // namespace veltrix::platform
