// Tests of the seven subdivision rules on the start figure "Triangle": new
// points, appended pieces in order, the rewritten triangle, and the limits.
#include <gtest/gtest.h>

#include <vector>

#include "mesh/surface.h"
#include "mesh_test_support.h"

namespace veltrix {
namespace {

using testing_support::Expected;
using testing_support::kHalfRootThree;
using testing_support::kSevenDecimals;
using testing_support::PointNear;
using testing_support::SameBits;
using testing_support::TestSurface;
using testing_support::ToHost;
using testing_support::ToReal;

// A new point the rule must make, as its index in the point table and its coordinates in host
// doubles, compared within a tolerance.
struct ExpectedPoint {
  int index;
  double x, y, z;
};

// The full result of one rule applied to triangle 0 of "Triangle". The order of both lists
// matters, since pieces and points are compared by index.
struct RuleCase {
  const char* name;
  SubdivisionRule rule;
  // Points the rule adds, which is also the room it needs in the point table before it does
  // anything.
  int k;
  std::vector<Expected> triangles;  // 0 to lastTriangle after the rule
  std::vector<ExpectedPoint> points;
};

// Triangle 0 = (0, 2, 1), so a = 0, b = 2, c = 1; f = 1; the middle and corner
// pieces have perimeter 3, so an apex stands 3 * apexRatio from its piece.
const double kH = kHalfRootThree;
// About 0.8164966, the height of a regular tetrahedron with edge 1. An apex is thus at z =
// -1.8164966, or at -0.1835034 when the rule turns it the other way.
const double kRise = 3 * kApexRatio;

// Entry 0 of each triangle list is the rewritten triangle, and the rest are the appended pieces in
// order. Points 3, 4 and 5 are the midpoints of edges c-a, b-c and a-b, with the apex, if there is
// one, at 6. CornerPyramidsRule differs: its three apexes come first, at 3 to 5, and its midpoints
// follow at 6 to 8.
const std::vector<RuleCase>& RuleCases() {
  static const std::vector<RuleCase> cases = {
      {"MiddlePyramidRule",
       MiddlePyramidRule,
       4,
       {{4, 3, 6}, {0, 5, 3}, {5, 2, 4}, {3, 4, 1}, {3, 5, 6}, {5, 4, 6}},
       {{3, 0, -kH, -1}, {4, -0.5, 0, -1}, {5, 0.5, 0, -1}, {6, 0, -kH / 3, -1 - kRise}}},
      {"CornerPyramidsRule",
       CornerPyramidsRule,
       6,
       {{3, 6, 7}, {0, 8, 5}, {0, 5, 6}, {5, 8, 6}, {8, 7, 6}, {2, 7, 4}, {2, 4, 8}, {4, 7, 8}, {1, 3, 7}, {1, 6, 3}},
       {{3, -0.5, -2 * kH / 3, -1 - kRise},
        {4, 0, kH / 3, -1 - kRise},
        {5, 0.5, -2 * kH / 3, -1 - kRise},
        {6, 0, -kH, -1},
        {7, -0.5, 0, -1},
        {8, 0.5, 0, -1}}},
      {"CornerPyramidRule",
       CornerPyramidRule,
       4,
       {{4, 3, 5}, {0, 5, 6}, {5, 2, 4}, {3, 4, 1}, {6, 5, 3}, {0, 6, 3}},
       {{3, 0, -kH, -1}, {4, -0.5, 0, -1}, {5, 0.5, 0, -1}, {6, 0.5, -2 * kH / 3, -1 - kRise}}},
      {"OpenMiddleRule",
       OpenMiddleRule,
       3,
       {{3, 4, 1}, {0, 5, 3}, {5, 2, 4}},
       {{3, 0, -kH, -1}, {4, -0.5, 0, -1}, {5, 0.5, 0, -1}}},
      {"OpenMiddleInvertedCornerRule",
       OpenMiddleInvertedCornerRule,
       4,
       {{0, 6, 3}, {0, 5, 6}, {5, 2, 4}, {3, 4, 1}, {6, 5, 3}},
       {{3, 0, -kH, -1}, {4, -0.5, 0, -1}, {5, 0.5, 0, -1}, {6, 0.5, -2 * kH / 3, -1 + kRise}}},
      {"OpenMiddleTwoSidesRule",
       OpenMiddleTwoSidesRule,
       4,
       {{0, 6, 3}, {5, 6, 0}, {5, 2, 4}, {3, 4, 1}},
       {{3, 0, -kH, -1}, {4, -0.5, 0, -1}, {5, 0.5, 0, -1}, {6, 0.5, -2 * kH / 3, -1 + kRise}}},
      {"OpenMiddleFlapRule",
       OpenMiddleFlapRule,
       4,
       {{5, 6, 3}, {0, 5, 3}, {5, 2, 4}, {3, 4, 1}},
       {{3, 0, -kH, -1}, {4, -0.5, 0, -1}, {5, 0.5, 0, -1}, {6, 0.5, -2 * kH / 3, -1 + kRise}}},
  };
  return cases;
}

TEST(SubdivisionRulesTest, EachRuleOnTheTriangle) {
  for (const RuleCase& test : RuleCases()) {
    SCOPED_TRACE(test.name);
    TestSurface mesh;
    BuildTriangle(mesh.surface);
    test.rule(mesh.surface, 0);
    EXPECT_EQ(mesh.store().lastPoint, 2 + test.k);
    EXPECT_EQ(mesh.TrianglesInUse(), test.triangles);
    // The rewritten triangle and the appended pieces must all have this colour.
    for (int t = 0; t <= mesh.store().lastTriangle; ++t) EXPECT_EQ(mesh.triangle(t).colour, 15);
    for (const ExpectedPoint& point : test.points) {
      EXPECT_TRUE(PointNear(mesh.point(point.index), point.x, point.y, point.z)) << "point " << point.index;
      EXPECT_EQ(mesh.point(point.index).visible, 1);
    }
  }
}

// The growth each rule declares is what it adds, and each kind names its rule;
// veltrix-gen sizes its tables and places its threads by it.
TEST(SubdivisionRulesTest, EachKindsGrowthIsWhatItsRuleAdds) {
  // "Triangle" starts with lastPoint 2 and lastTriangle 0, so the declared triangle growth counts
  // appended pieces only. For the corner pyramids that is 6 points and 9 triangles: the tenth
  // piece reuses the slot of the divided triangle.
  const struct {
    RuleKind kind;
    SubdivisionRule rule;
  } kinds[] = {{RuleKind::kMiddlePyramid, MiddlePyramidRule},
               {RuleKind::kCornerPyramids, CornerPyramidsRule},
               {RuleKind::kCornerPyramid, CornerPyramidRule},
               {RuleKind::kOpenMiddle, OpenMiddleRule},
               {RuleKind::kOpenMiddleInvertedCorner, OpenMiddleInvertedCornerRule},
               {RuleKind::kOpenMiddleTwoSides, OpenMiddleTwoSidesRule},
               {RuleKind::kOpenMiddleFlap, OpenMiddleFlapRule}};
  for (const auto& test : kinds) {
    EXPECT_EQ(SubdivisionRuleOf(test.kind), test.rule);
    TestSurface mesh;
    BuildTriangle(mesh.surface);
    test.rule(mesh.surface, 0);
    EXPECT_EQ(mesh.store().lastPoint, 2 + GrowthOf(test.kind).points) << static_cast<int>(test.kind);
    EXPECT_EQ(mesh.store().lastTriangle, GrowthOf(test.kind).triangles) << static_cast<int>(test.kind);
  }
}

// Checks against written-out decimals, independent of kHalfRootThree and kApexRatio, which the
// other expectations are built from. The three rules here each put their apex at point 6, after
// the midpoints 3 to 5.
TEST(SubdivisionRulesTest, ApexesAgreeWithTheQuotedDecimals) {
  const struct {
    SubdivisionRule rule;
    double x, y, z;
  } cases[] = {
      {MiddlePyramidRule, 0, -0.2886751, -1.8164966},
      {CornerPyramidRule, 0.5, -0.5773503, -1.8164966},
      {OpenMiddleInvertedCornerRule, 0.5, -0.5773503, -0.1835034},
  };
  for (const auto& test : cases) {
    TestSurface mesh;
    BuildTriangle(mesh.surface);
    test.rule(mesh.surface, 0);
    EXPECT_NEAR(ToHost(mesh.point(6).x), test.x, kSevenDecimals);
    EXPECT_NEAR(ToHost(mesh.point(6).y), test.y, kSevenDecimals);
    EXPECT_NEAR(ToHost(mesh.point(6).z), test.z, kSevenDecimals);
  }
}

// With factor 0 an apex falls into the plane of its piece, yet the rule must still make all its
// pieces. The start points are at z = -1 and so are their midpoints, so the comparison can be
// exact.
TEST(SubdivisionRulesTest, FactorZeroKeepsTheSurfaceFlat) {
  for (const RuleCase& test : RuleCases()) {
    SCOPED_TRACE(test.name);
    TestSurface mesh;
    BuildTriangle(mesh.surface);
    mesh.surface.triangleFactor = ToReal(0);
    test.rule(mesh.surface, 0);
    EXPECT_EQ(mesh.store().lastTriangle + 1, static_cast<int>(test.triangles.size()));
    for (int i = 0; i <= mesh.store().lastPoint; ++i) EXPECT_EQ(ToHost(mesh.point(i).z), -1.0) << "point " << i;
  }
}

TEST(SubdivisionRulesTest, ThePointTableLimitRefusesBeforeAnythingChanges) {
  for (const RuleCase& test : RuleCases()) {
    SCOPED_TRACE(test.name);
    TestSurface fits;
    BuildTriangle(fits.surface);
    // Leaves room for exactly k points. The slots skipped over do not matter, because triangle 0
    // still refers to points 0 to 2 and the rule writes behind lastPoint.
    fits.store().lastPoint = static_cast<std::uint16_t>(kLastPointIndex - test.k);
    test.rule(fits.surface, 0);
    EXPECT_EQ(fits.store().lastPoint, kLastPointIndex);
    EXPECT_EQ(fits.store().lastTriangle + 1, static_cast<int>(test.triangles.size()));

    TestSurface full;
    BuildTriangle(full.surface);
    // One point short of k. The rule must refuse as a whole; the snapshot covers the bytes of the
    // two tables but not the last indices, which are therefore checked separately.
    full.store().lastPoint = static_cast<std::uint16_t>(kLastPointIndex - test.k + 1);
    const std::vector<unsigned char> before = full.Snapshot();
    test.rule(full.surface, 0);
    EXPECT_EQ(full.store().lastPoint, kLastPointIndex - test.k + 1);
    EXPECT_EQ(full.store().lastTriangle, 0);
    EXPECT_TRUE(full.Snapshot() == before);
  }
}

TEST(SubdivisionRulesTest, AFullTriangleTableStopsAppendingAndKeepsTheOldTriangle) {
  TestSurface mesh;
  BuildTriangle(mesh.surface);
  // Two free slots for the five pieces the rule wants to append. The first two, (0, 5, 3) and (5,
  // 2, 4), go in; triangle 0 must then keep its corners instead of becoming (4, 3, 6), while
  // lastPoint has already moved from 2 to 6.
  mesh.store().lastTriangle = kLastTriangleIndex - 2;
  MiddlePyramidRule(mesh.surface, 0);
  EXPECT_EQ(mesh.store().lastPoint, 6) << "the points stay reserved";
  EXPECT_EQ(mesh.store().lastTriangle, kLastTriangleIndex);
  EXPECT_EQ(testing_support::CornersOf(mesh.triangle(kLastTriangleIndex - 1)), (Expected{0, 5, 3}));
  EXPECT_EQ(testing_support::CornersOf(mesh.triangle(kLastTriangleIndex)), (Expected{5, 2, 4}));
  EXPECT_EQ(testing_support::CornersOf(mesh.triangle(0)), (Expected{0, 2, 1}));
}

TEST(SubdivisionRulesTest, NeighboursMakeSeparateEqualMidpointsOfTheirSharedEdge) {
  TestSurface mesh;
  BuildPyramid(mesh.surface);
  // Triangle 3 = (3, 2, 0) puts mid(3, 2) at 6; triangle 2 = (2, 3, 1) puts mid(2, 3) at 10.
  MiddlePyramidRule(mesh.surface, 3);
  // Each call adds four points of its own, 4 to 7 and then 8 to 11, so the shared edge gets two
  // midpoints.
  MiddlePyramidRule(mesh.surface, 2);
  const MeshPoint& first = mesh.point(6);
  const MeshPoint& second = mesh.point(10);
  EXPECT_TRUE(PointNear(first, 0, 0.5 * (kHalfRootThree - kHalfRootThree / 3), 0.5 * (-1 + 6 * kApexRatio - 1)));
  // The two triangles name the edge in opposite directions, so the midpoint must not depend on the
  // order of its ends. A difference in even one bit would leave the neighbouring pieces with
  // corners that do not quite meet.
  EXPECT_TRUE(SameBits(first.x, second.x) && SameBits(first.y, second.y) && SameBits(first.z, second.z));
}

}  // namespace
}  // namespace veltrix
