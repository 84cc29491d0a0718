// The 128-bit integer of two halves, which 32-bit machines use, against the
// compiler's own on the machines that have one: every operation the formats
// use, on a table of edge values and on random ones of every length.
#include "numeric/natural128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace veltrix {
namespace {

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Builtin;

Builtin BuiltinOf(Natural128Halves value) { return (Builtin{value.High()} << 64) | value.Low(); }

Natural128Halves HalvesOf(Builtin value) {
  return Natural128Halves::FromHalves(static_cast<std::uint64_t>(value >> 64), static_cast<std::uint64_t>(value));
}

std::vector<Builtin> EdgeValues() {
  const Builtin one = 1;
  const Builtin top = ~Builtin{0};
  return {0,
          1,
          2,
          3,
          0xFFFFFFFFu,
          one << 32,
          (one << 63) - 1,
          one << 63,
          (one << 64) - 1,
          one << 64,
          (one << 64) + 1,
          (one << 96) + 12345,
          (one << 127) - 1,
          one << 127,
          top - 1,
          top};
}

// Operands of random length, so that both halves, and either alone, carry bits.
std::vector<Builtin> RandomValues(int count) {
  std::mt19937_64 random(128);
  std::vector<Builtin> values;
  for (int k = 0; k < count; ++k) {
    const Builtin full = (Builtin{random()} << 64) | random();
    values.push_back(full >> (random() % 128));
  }
  return values;
}

// Every operation of the two types on a and b agrees, and so do the shifts of a.
void ExpectSameResults(Builtin a, Builtin b) {
  const Natural128Halves x = HalvesOf(a);
  const Natural128Halves y = HalvesOf(b);
  ASSERT_EQ(BuiltinOf(x + y), a + b);
  ASSERT_EQ(BuiltinOf(x - y), a - b);
  ASSERT_EQ(BuiltinOf(x * y), a * b);
  ASSERT_EQ(BuiltinOf(x & y), a & b);
  ASSERT_EQ(BuiltinOf(x | y), a | b);
  ASSERT_EQ(x == y, a == b);
  ASSERT_EQ(x < y, a < b);
  ASSERT_EQ(x <= y, a <= b);
  ASSERT_EQ(x > y, a > b);
  if (b != 0) {
    ASSERT_EQ(BuiltinOf(x / y), a / b) << static_cast<double>(a) << " / " << static_cast<double>(b);
    ASSERT_EQ(BuiltinOf(x % y), a % b) << static_cast<double>(a) << " % " << static_cast<double>(b);
  }
  const int shift = static_cast<int>(b % 128);
  ASSERT_EQ(BuiltinOf(x << shift), a << shift) << shift;
  ASSERT_EQ(BuiltinOf(x >> shift), a >> shift) << shift;
}

TEST(Natural128Halves, AgreesWithTheBuiltinOnEdgeValues) {
  for (Builtin a : EdgeValues()) {
    for (Builtin b : EdgeValues()) ExpectSameResults(a, b);
  }
}

TEST(Natural128Halves, AgreesWithTheBuiltinOnRandomValues) {
  const std::vector<Builtin> values = RandomValues(20000);
  for (std::size_t k = 0; k + 1 < values.size(); ++k) ExpectSameResults(values[k], values[k + 1]);
}

TEST(Natural128Halves, ShiftsByEveryCountAsTheBuiltin) {
  for (Builtin a : EdgeValues()) {
    for (int shift = 0; shift < 128; ++shift) {
      ASSERT_EQ(BuiltinOf(HalvesOf(a) << shift), a << shift) << shift;
      ASSERT_EQ(BuiltinOf(HalvesOf(a) >> shift), a >> shift) << shift;
    }
  }
}

TEST(Natural128Halves, NarrowsAndConvertsAsTheBuiltin) {
  for (Builtin a : RandomValues(2000)) {
    const Natural128Halves x = HalvesOf(a);
    ASSERT_EQ(static_cast<std::uint64_t>(x), static_cast<std::uint64_t>(a));
    ASSERT_EQ(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(a));
    ASSERT_EQ(static_cast<bool>(x), a != 0);
    // Within a unit of the double's last place of the correctly rounded value.
    const double nearest = static_cast<double>(a);
    ASSERT_LE(std::abs(static_cast<double>(x) - nearest), nearest * 0x1p-52);
  }
}
#endif

// What holds on every machine, the 32-bit ones included: the division's
// identity, and sums and shifts undone.
TEST(Natural128Halves, DividesAndAddsConsistently) {
  std::mt19937_64 random(32);
  for (int k = 0; k < 20000; ++k) {
    const int length = static_cast<int>(random() % 128);
    const Natural128Halves x = Natural128Halves::FromHalves(random(), random());
    const Natural128Halves y = Natural128Halves::FromHalves(random(), random()) >> length;
    if (y == 0) continue;
    const Natural128Halves quotient = x / y;
    const Natural128Halves remainder = x % y;
    ASSERT_LT(remainder, y);
    ASSERT_EQ(quotient * y + remainder, x);
    ASSERT_EQ((x + y) - y, x);
    ASSERT_EQ((x << length) >> length,
              x & (Natural128Halves::FromHalves(~std::uint64_t{0}, ~std::uint64_t{0}) >> length));
  }
}

}  // namespace
}  // namespace veltrix
