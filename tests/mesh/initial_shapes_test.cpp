// Tests of the start figures and of the shape selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mesh/surface.h"
#include "mesh_test_support.h"

namespace veltrix {
namespace {

using testing_support::Expected;
using testing_support::kHalfRootThree;
using testing_support::PointNear;
using testing_support::TestSurface;
using testing_support::ToHost;
using testing_support::ToReal;

// A builder with the highest point index and the exact triangle list it must leave. The lists are
// compared in order, so a builder that writes the same faces in another order fails.
struct ShapeCase {
  ShapeBuilder builder;
  std::uint16_t lastPoint;
  std::vector<Expected> triangles;
};

// Points 0, 1 and 2 are the base and point 3 is the apex. The figures share their leading
// triangles: the open pyramid leaves out the last face of the full one, and the half pyramid
// leaves out the last two.
const ShapeCase kShapeCases[] = {
    {BuildTriangle, 2, {{0, 2, 1}}},
    {BuildPyramid, 3, {{0, 2, 1}, {1, 3, 0}, {2, 3, 1}, {3, 2, 0}}},
    {BuildOpenPyramid, 3, {{0, 2, 1}, {1, 3, 0}, {2, 3, 1}}},
    {BuildHalfPyramid, 3, {{0, 2, 1}, {1, 3, 0}}},
};

TEST(InitialShapesTest, EachBuilderWritesItsFigureFromIndexZero) {
  for (const ShapeCase& shape : kShapeCases) {
    TestSurface test;
    // The surface starts with leftovers from earlier work. A builder has to reset both counters
    // and overwrite lastPoint and lastTriangle; one that appended instead would begin at point 41
    // and triangle 31.
    test.surface.alternationCount = 3;
    test.surface.inOutCount = 5;
    test.surface.triangleFactor = ToReal(0.75);
    test.store().lastPoint = 40;
    test.store().lastTriangle = 30;
    // Four records are marked because the largest figure has four triangles.
    for (int t = 0; t < 4; ++t) test.triangle(t).reserved = 0xAB;
    shape.builder(test.surface);

    EXPECT_EQ(test.store().lastPoint, shape.lastPoint);
    EXPECT_EQ(test.TrianglesInUse(), shape.triangles);
    for (int t = 0; t <= test.store().lastTriangle; ++t) {
      EXPECT_EQ(test.triangle(t).colour, 15);
      EXPECT_EQ(test.triangle(t).reserved, 0xAB) << "the reserved byte is never written";
    }
    EXPECT_TRUE(PointNear(test.point(0), 1, -kHalfRootThree, -1));
    EXPECT_TRUE(PointNear(test.point(1), -1, -kHalfRootThree, -1));
    EXPECT_TRUE(PointNear(test.point(2), 0, kHalfRootThree, -1));
    // Only figures with a fourth point have an apex. It stands over the centroid of the base,
    // where y is (-h - h + h) / 3 = -h / 3, and its height is apexRatio times the base perimeter
    // of 6.
    if (shape.lastPoint == 3) {
      EXPECT_TRUE(PointNear(test.point(3), 0, -kHalfRootThree / 3, -1 + 6 * kApexRatio));
    }
    EXPECT_EQ(test.surface.alternationCount, 0);
    EXPECT_EQ(test.surface.inOutCount, 0);
    // The factor is a setting that a restart must keep. An exact comparison works because 0.75 has
    // an exact binary form.
    EXPECT_EQ(ToHost(test.surface.triangleFactor), 0.75);
  }
}

TEST(InitialShapesTest, PyramidIsRegularWithEdgesOfLengthTwo) {
  TestSurface test;
  BuildPyramid(test.surface);
  // Visits each of the six point pairs once, and in a tetrahedron every pair is an edge.
  for (int p = 0; p < 4; ++p) {
    for (int q = p + 1; q < 4; ++q) {
      const double dx = ToHost(test.point(p).x) - ToHost(test.point(q).x);
      const double dy = ToHost(test.point(p).y) - ToHost(test.point(q).y);
      const double dz = ToHost(test.point(p).z) - ToHost(test.point(q).z);
      // apexRatio is given to nine decimals, so the apex edges are 2 to about 1e-9.
      EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 2.0, kSoftwareReal ? 1e-9 : 1e-6) << "edge " << p << "-" << q;
    }
  }
}

// Each face adds its three edges in the direction it runs round them. In a closed surface with
// consistent winding, two neighbours run along their shared edge in opposite directions: face (0,
// 2, 1) gives 0 to 2 and face (3, 2, 0) gives 2 to 0.
TEST(InitialShapesTest, PyramidFacesAreConsistentlyWound) {
  TestSurface test;
  BuildPyramid(test.surface);
  std::map<std::pair<int, int>, int> directedEdges;
  for (const Expected& t : test.TrianglesInUse()) {
    ++directedEdges[{t.a, t.b}];
    ++directedEdges[{t.b, t.c}];
    ++directedEdges[{t.c, t.a}];
  }
  // Four faces with three edges each give 12 different keys. A face turned the wrong way would
  // repeat a direction, and the map would hold fewer.
  EXPECT_EQ(directedEdges.size(), 12u);
  for (const auto& [edge, count] : directedEdges) {
    EXPECT_EQ(count, 1);
    EXPECT_EQ(directedEdges.count({edge.second, edge.first}), 1u);
  }
}

TEST(InitialShapesTest, BuildersKeepVisibleFlagsAndRecordsAboveTheNewCounters) {
  TestSurface test;
  BuildPyramid(test.surface);
  // Grows the mesh to 20 points and 24 triangles, so that there are real records above the
  // counters of the plain triangle built next.
  ApplyRuleToAll(test.surface, MiddlePyramidRule);
  // Point 1 is among the points that BuildTriangle rewrites, so a 0 here shows that it writes the
  // coordinates and not the flag.
  test.point(1).visible = 0;
  const std::vector<unsigned char> before = test.Snapshot();
  BuildTriangle(test.surface);
  const std::vector<unsigned char> after = test.Snapshot();

  EXPECT_EQ(test.point(1).visible, 0);
  // The snapshot holds the point table first and the triangle table behind it. The new figure owns
  // three points and one triangle, so the bytes after those must be unchanged in each table.
  const std::size_t firstOldPoint = 3 * sizeof(MeshPoint);
  const std::size_t firstOldTriangle = kPointTableBytes + sizeof(MeshTriangle);
  EXPECT_TRUE(
      std::equal(before.begin() + firstOldPoint, before.begin() + kPointTableBytes, after.begin() + firstOldPoint));
  EXPECT_TRUE(std::equal(before.begin() + firstOldTriangle, before.end(), after.begin() + firstOldTriangle));
}

TEST(ShapeSelectionTest, NamesAndBuildersByNumber) {
  const std::pair<const char*, ShapeBuilder> expected[] = {{"Triangle", BuildTriangle},
                                                           {"Pyramid", BuildPyramid},
                                                           {"Pyramid with no base", BuildOpenPyramid},
                                                           {"Half Pyramid", BuildHalfPyramid}};
  for (std::uint16_t number = 1; number <= kShapeCount; ++number) {
    EXPECT_EQ(std::string(ShapeName(number)), expected[number - 1].first);
    EXPECT_EQ(ShapeBuilderOf(number), expected[number - 1].second);
  }
  // Numbers start at 1, so 0 and the count plus one lie just outside: the name is then empty and
  // the builder null.
  EXPECT_EQ(std::string(ShapeName(0)), "");
  EXPECT_EQ(ShapeBuilderOf(kShapeCount + 1), nullptr);
}

TEST(ShapeSelectionTest, ChangingStepsThroughTheNumbersAndWraps) {
  // Starts from a number outside the valid range, to show that the default does not depend on the
  // old selection.
  ShapeSelection selection{7, nullptr};
  SetDefaultShape(selection);
  EXPECT_EQ(selection.initialShape, 1);
  EXPECT_EQ(selection.currentBuilder, BuildTriangle);
  const std::uint16_t expected[] = {2, 3, 4, 1, 2};
  for (std::uint16_t number : expected) {
    ChangeInitialShape(selection);
    EXPECT_EQ(selection.initialShape, number);
    EXPECT_EQ(selection.currentBuilder, ShapeBuilderOf(number));
  }
  // Names the builder outright, since the loop only compares it with what ShapeBuilderOf returns.
  EXPECT_EQ(selection.currentBuilder, BuildPyramid);
}

}  // namespace
}  // namespace veltrix
