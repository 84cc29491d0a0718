// The 6-byte real held as a double gives the bits of the 6-byte real's own
// operations: over a large table of operands, at the results where rounding
// twice would go wrong, at the ends of the range and in rounding to integers.
#include "numeric/real48_double.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "real48_operands.h"

namespace veltrix {
namespace {

using testing::OperandSource;

constexpr int kRandomPairs = 1000000;

std::uint64_t BitsThroughDouble(Real48 a, Real48 b,
                                const std::function<Real48Double(Real48Double, Real48Double)>& operation) {
  return operation(Real48Double(a), Real48Double(b)).ToReal48().Bits();
}

TEST(Real48Double, HoldsEveryValueExactly) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 value = source.Next();
    ASSERT_EQ(Real48Double(value).ToReal48().Bits(), value.Bits()) << value.ToDouble();
    ASSERT_EQ(Real48Double(value).Value(), value.ToDouble());
  }
}

TEST(Real48Double, OperationsGiveTheBitsOfTheSixByteReal) {
  const struct {
    const char* name;
    std::function<Real48(Real48, Real48)> real48;
    std::function<Real48Double(Real48Double, Real48Double)> throughDouble;
    bool nearExponents;
  } operations[] = {
      {"+", std::plus<Real48>(), std::plus<Real48Double>(), true},
      {"-", std::minus<Real48>(), std::minus<Real48Double>(), true},
      {"*", std::multiplies<Real48>(), std::multiplies<Real48Double>(), false},
      {"/", std::divides<Real48>(), std::divides<Real48Double>(), false},
  };
  for (const auto& operation : operations) {
    OperandSource source;
    for (int round = 0; round < kRandomPairs; ++round) {
      const Real48 a = source.Next();
      const Real48 b = operation.nearExponents ? source.NextNear(a) : source.Next();
      ASSERT_EQ(BitsThroughDouble(a, b, operation.throughDouble), operation.real48(a, b).Bits())
          << a.ToDouble() << ' ' << operation.name << ' ' << b.ToDouble();
    }
  }
}

// Exact results a little beside a midpoint of the 40-bit grid, closer than
// half a step of the double's 53 bits: the double lands on the midpoint, and
// only the exact operation knows the side. Then ties, the range's ends and zeros.
TEST(Real48Double, ResultsThatTheDoubleCannotDecide) {
  const double ulp = std::ldexp(1.0, -39);  // of values in [1, 2)
  const double tiny = std::ldexp(1.0, -60);
  const Real48 largest = Real48::MaxMagnitude();
  const Real48 smallest(std::ldexp(1.0, -128));
  const struct {
    Real48 a;
    char operation;
    Real48 b;
  } cases[] = {
      {Real48(1.0), '+', Real48(ulp / 2 + tiny)},                                           // just above a midpoint
      {Real48(1.0), '-', Real48(ulp / 4 + tiny)},                                           // just below one, under 1
      {Real48(1.0 + std::ldexp(1.0, -20) + ulp), '*', Real48(1.0 + std::ldexp(1.0, -20))},  // product beside one
      {Real48(1.0), '+', Real48(ulp / 2)},                                                  // ties to even
      {Real48(1.0 + ulp), '+', Real48(ulp / 2)},
      {Real48(-1.0), '+', Real48(-ulp / 2)},
      {Real48(1.0 + ulp), '-', Real48(ulp / 2)},
      {Real48(2.0 - ulp), '+', Real48(ulp / 2)},  // the even neighbour is the next exponent's
      // Exact in a wider register but not in the double, which lands on a midpoint.
      {Real48(-0x1.fffffffffep-128), '-', Real48(0x1.fffffffffep-115)},
      {largest, '+', Real48(std::ldexp(1.0, std::ilogb(largest.ToDouble()) - 40))},  // and beyond the range
      {Real48(2.0 - ulp), '+', Real48(ulp)},                                         // a carry into the exponent
      {largest, '+', largest},
      {largest, '*', Real48(2.0)},
      {-largest, '/', Real48(0.5)},
      {smallest, '*', Real48(0.5)},
      {smallest, '/', Real48(-2.0)},
      {smallest, '*', Real48(1.0 - ulp / 4)},
      {Real48(3.0), '/', Real48(0)},
      {Real48(-3.0), '/', Real48(0)},
      {Real48(0), '/', Real48(0)},
      {Real48(1.5), '-', Real48(1.5)},
      {Real48(-1.0), '*', Real48(0)},
  };
  for (const auto& c : cases) {
    Real48 expected;
    Real48Double result;
    const Real48Double a(c.a), b(c.b);
    switch (c.operation) {
      case '+':
        expected = c.a + c.b;
        result = a + b;
        break;
      case '-':
        expected = c.a - c.b;
        result = a - b;
        break;
      case '*':
        expected = c.a * c.b;
        result = a * b;
        break;
      default:
        expected = c.a / c.b;
        result = a / b;
        break;
    }
    EXPECT_EQ(result.ToReal48().Bits(), expected.Bits())
        << c.a.ToDouble() << ' ' << c.operation << ' ' << c.b.ToDouble();
  }
  // Rounding the double's result, a midpoint, to even would have given 1.0.
  EXPECT_EQ((Real48Double(Real48(1.0)) + Real48Double(Real48(ulp / 2 + tiny))).Value(), 1.0 + ulp);
}

TEST(Real48Double, ComparisonsNegationAndAbsoluteValue) {
  OperandSource source;
  for (int round = 0; round < kRandomPairs; ++round) {
    const Real48 a = source.Next();
    const Real48 b = source.NextNear(a);
    const Real48Double x(a), y(b);
    ASSERT_EQ(x < y, a < b);
    ASSERT_EQ(x <= y, a <= b);
    ASSERT_EQ(x == y, a == b);
    ASSERT_EQ((-x).ToReal48().Bits(), (-a).Bits());
    ASSERT_EQ(Abs(x).ToReal48().Bits(), Abs(a).Bits());
  }
}

TEST(Real48Double, RoundsToIntegersHalfAwayFromZeroAndSaturates) {
  const struct {
    double value;
    std::int64_t expected;
  } cases[] = {
      {0.0, 0},
      {0.25, 0},
      {0.5, 1},
      {-0.5, -1},
      {1.5, 2},
      {2.5, 3},
      {-2.5, -3},
      {0.49999999999, 0},
      {-32768.5, -32769},
      {std::ldexp(1.0, 62) * 1.5, 6917529027641081856},
      {std::ldexp(1.0, 63), std::numeric_limits<std::int64_t>::max()},
      {-std::ldexp(1.0, 63), std::numeric_limits<std::int64_t>::min()},
      {1e30, std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInteger(Real48Double(Real48(c.value))), c.expected) << c.value;
  }
}

}  // namespace
}  // namespace veltrix
