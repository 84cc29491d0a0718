// Depth ordering: ascending keys, the exact permutation of the Hoare sort,
// and the occasions on which the table is left as it stands.
#include <cmath>
#include <random>

#include "platform/us_layout.h"
#include "view_bench.h"

namespace veltrix::testing {
namespace {

// Every z is a multiple of 1/64 of at most 21 bits, so key sums are exact in
// double and in both builds' formats.
constexpr int kZSteps = 128;

class SortBench : public ViewBench {
 public:
  SortBench() : ViewBench(kVga640x480) {}

  void RandomMesh(std::uint16_t lastTriangle, unsigned seed, int zSpread) {
    std::mt19937 engine(seed);
    const std::uint16_t lastPoint = 600;
    std::uniform_int_distribution<int> z(-zSpread, zSpread);
    for (std::uint16_t i = 0; i <= lastPoint; ++i) SetPoint(i, 0, 0, z(engine) / 64.0);
    std::uniform_int_distribution<int> corner(0, lastPoint);
    for (std::uint32_t t = 0; t <= lastTriangle; ++t) {
      SetTriangle(static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(corner(engine)),
                  static_cast<std::uint16_t>(corner(engine)), static_cast<std::uint16_t>(corner(engine)));
    }
    program.surface.store.lastPoint = lastPoint;
    program.surface.store.lastTriangle = lastTriangle;
  }

  // Triangle t of a mesh of separate triangles with the given key order.
  void MeshWithKeys(const std::vector<double>& keys) {
    const auto count = static_cast<std::uint16_t>(keys.size());
    for (std::uint16_t t = 0; t < count; ++t) {
      const auto first = static_cast<std::uint16_t>(3 * t);
      for (std::uint16_t k = 0; k < 3; ++k) SetPoint(first + k, 0.1 * t, 0.1 * k, k == 0 ? keys[t] : 0.0);
      SetTriangle(t, first, first + 1, first + 2);
    }
    program.surface.store.lastPoint = static_cast<std::uint16_t>(3 * keys.size() - 1);
    program.surface.store.lastTriangle = static_cast<std::uint16_t>(keys.size() - 1);
  }

  // Depths of every magnitude from 2^-40 to 2^40, so that most sums of three
  // are not exact in doubles.
  void RandomMeshOfEveryMagnitude(std::uint16_t lastTriangle, unsigned seed) {
    RandomMesh(lastTriangle, seed, kZSteps);
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> fraction(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-40, 40);
    for (std::uint16_t i = 0; i <= program.surface.store.lastPoint; ++i) {
      SetPoint(i, 0, 0, std::ldexp(fraction(engine), exponent(engine)));
    }
  }

  // The program's own key: the sum in the evaluation type.
  Wide Key(const MeshTriangle& triangle) const {
    return (Widen(points[triangle.a].z) + Widen(points[triangle.b].z)) + Widen(points[triangle.c].z);
  }

  // The record numbers in table order, 0..count-1.
  std::vector<int> Order(std::size_t count) const {
    std::vector<int> order;
    for (std::size_t t = 0; t < count; ++t) order.push_back(triangles[t].reserved | triangles[t].colour << 8);
    return order;
  }

  // The same Hoare partition written plainly, recursing lower part first.
  void ReferenceSort(std::vector<MeshTriangle>& table, int lo, int hi) const {
    int i = lo, j = hi;
    const MeshTriangle pivot = table[(lo + hi) / 2];
    do {
      while (Key(table[i]) < Key(pivot)) ++i;
      while (Key(pivot) < Key(table[j])) --j;
      if (i <= j) std::swap(table[i++], table[j--]);
    } while (i <= j);
    if (lo < j) ReferenceSort(table, lo, j);
    if (i < hi) ReferenceSort(table, i, hi);
  }
};

TEST(SortTriangles, GivesTheHoarePermutationInAscendingOrder) {
  struct Case {
    std::uint16_t lastTriangle;
    unsigned seed;
    int zSpread;  // in 64ths; a small spread gives many equal keys, a large one few; -1: every magnitude
  };
  for (const Case& c : {Case{1, 1, kZSteps}, Case{2, 2, kZSteps}, Case{9, 3, kZSteps}, Case{99, 4, 2},
                        Case{999, 5, kZSteps}, Case{kLastTriangleIndex, 6, kZSteps}, Case{kLastTriangleIndex, 7, 0},
                        // Mostly distinct keys with a few equal ones among them.
                        Case{kLastTriangleIndex, 8, 1 << 20}, Case{999, 9, 1 << 12},
                        // Sums that doubles do not hold exactly.
                        Case{999, 10, -1}, Case{kLastTriangleIndex, 11, -1}}) {
    SCOPED_TRACE(c.lastTriangle * 10 + c.seed);
    SortBench bench;
    if (c.zSpread < 0) {
      bench.RandomMeshOfEveryMagnitude(c.lastTriangle, c.seed);
    } else {
      bench.RandomMesh(c.lastTriangle, c.seed, c.zSpread);
    }
    const std::size_t count = c.lastTriangle + 1u;
    std::vector<MeshTriangle> expected(bench.triangles.begin(), bench.triangles.begin() + count);
    bench.ReferenceSort(expected, 0, c.lastTriangle);

    SortTriangles(bench.program.surface.store, 0, c.lastTriangle);

    for (std::size_t t = 0; t + 1 < count; ++t) {
      ASSERT_FALSE(bench.Key(bench.triangles[t + 1]) < bench.Key(bench.triangles[t])) << "at " << t;
    }
    for (std::size_t t = 0; t < count; ++t) ASSERT_TRUE(SameRecord(bench.triangles[t], expected[t])) << "at " << t;
  }
}

// Depth sums of 61 bits: exact in the x87 format, not in a double, whose
// sums all round to the same value. A sort that took a wider register's sum
// for the double's would see ties where there are none.
TEST(SortTriangles, OrdersSumsThatADoubleCannotHold) {
  SortBench bench;
  constexpr std::uint16_t kCount = 12;
  for (std::uint16_t t = 0; t < kCount; ++t) {
    const auto first = static_cast<std::uint16_t>(3 * t);
    const double small = std::ldexp(1.0, -20) + (kCount - t) * std::ldexp(1.0, -40);  // falling
    bench.SetPoint(first, 0.1 * t, 0, std::ldexp(1.0, 20));
    bench.SetPoint(first + 1, 0.1 * t, 0.1, small);
    bench.SetPoint(first + 2, 0.1 * t, 0.2, 0.0);
    bench.SetTriangle(t, first, first + 1, first + 2);
  }
  bench.program.surface.store.lastPoint = 3 * kCount - 1;
  bench.program.surface.store.lastTriangle = kCount - 1;
  std::vector<MeshTriangle> expected(bench.triangles.begin(), bench.triangles.begin() + kCount);
  bench.ReferenceSort(expected, 0, kCount - 1);

  SortTriangles(bench.program.surface.store, 0, kCount - 1);

  for (std::size_t t = 0; t < kCount; ++t) ASSERT_TRUE(SameRecord(bench.triangles[t], expected[t])) << "at " << t;
}

TEST(SortTriangles, AllEqualKeysExchangeEveryPair) {
  SortBench bench;
  bench.MeshWithKeys({0.5, 0.5, 0.5, 0.5, 0.5});
  SortTriangles(bench.program.surface.store, 0, 4);
  // Both scans stop at once: 0<->4 and 1<->3 swap, 2 meets itself; each
  // two-record part then swaps once more.
  EXPECT_EQ(bench.Order(5), (std::vector<int>{3, 4, 2, 0, 1}));
}

TEST(SortIfNeeded, SortsExactlyTheTrianglesInUse) {
  struct Case {
    std::uint16_t lastTriangle;
    std::uint16_t displayMode;
    std::vector<int> expected;
  };
  for (const Case& c : {Case{0, 3, {0, 1, 2, 3}}, Case{2, 3, {2, 1, 0, 3}}, Case{2, 1, {2, 1, 0, 3}},
                        Case{3, 2, {3, 2, 1, 0}}, Case{3, 4, {0, 1, 2, 3}}}) {
    SCOPED_TRACE(c.lastTriangle * 10 + c.displayMode);
    SortBench bench;
    bench.MeshWithKeys({3, 2, 1, 0});
    bench.program.surface.store.lastTriangle = c.lastTriangle;
    bench.program.display.displayMode = c.displayMode;
    SortIfNeeded(bench.program.surface.store, bench.program.display);
    EXPECT_EQ(bench.Order(4), c.expected);
  }
}

TEST(RotateAndRedraw, SortsOnlyAfterATurnAboutXOrY) {
  struct Case {
    const char* what;
    double turnX, turnY, turnZ;
    std::uint16_t displayMode;
    bool sorted;
  };
  for (const Case& c : {Case{"about z alone", 0, 0, 0.0628, 3, false}, Case{"about x", 0.0628, 0, 0, 3, true},
                        Case{"about y", 0, -0.0628, 0, 3, true}, Case{"mode 4", 0.0628, 0.0628, 0, 4, false}}) {
    SCOPED_TRACE(c.what);
    SortBench bench;
    bench.MeshWithKeys({1.5, 0.75, 0, -0.75});
    bench.program.display.displayMode = c.displayMode;
    ViewState& view = bench.program.view;
    view.turnX = ToReal(c.turnX);
    view.turnY = ToReal(c.turnY);
    view.turnZ = ToReal(c.turnZ);
    bench.pc.keyboard.Type(*platform::KeyOfCharacter('a'));
    RotateAndRedraw(bench.program);
    EXPECT_EQ(bench.Order(4), c.sorted ? (std::vector<int>{3, 2, 1, 0}) : (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(bench.pc.keyboard.KeyPressed()) << "keys typed meanwhile are discarded";
  }
}

}  // namespace
}  // namespace veltrix::testing
