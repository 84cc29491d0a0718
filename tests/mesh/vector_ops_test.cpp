// Tests of the vector arithmetic: midpoints, the displaced centroid with its
// direction and size, aliasing of result and arguments.
#include "mesh/vector_ops.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "mesh_test_support.h"

namespace veltrix {
namespace {

using testing_support::kHalfRootThree;
using testing_support::kSevenDecimals;
using testing_support::Point;
using testing_support::PointNear;
using testing_support::SameBits;
using testing_support::ToHost;
using testing_support::ToReal;

// Checks the vector functions against hand-worked points and against ReferenceApex, a second
// computation of the displaced centroid in plain doubles. Inputs are held as Triple so that the
// same numbers feed both sides: ToPoint converts them for the function under test, while the
// reference uses them directly. Comparisons allow a tolerance where rounding may differ and are
// exact where the chosen numbers permit it.
struct Triple {
  double x, y, z;
};

Triple Minus(Triple p, Triple q) { return {p.x - q.x, p.y - q.y, p.z - q.z}; }
Triple Cross(Triple p, Triple q) { return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x}; }
double Length(Triple p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// Independent reference: centroid plus f * apexRatio * perimeter along the unit
// vector opposite to (B - A) x (C - A).
Triple ReferenceApex(Triple a, Triple b, Triple c, double f) {
  // The length of n is twice the triangle's area, so scale divides by it. Corners on one line give
  // length 0, which is why the collinear test works out its centroids itself.
  const Triple n = Cross(Minus(b, a), Minus(c, a));
  const double perimeter = Length(Minus(a, b)) + Length(Minus(b, c)) + Length(Minus(c, a));
  // For the pyramid base, n is about (0, 0, -3.46) and the perimeter 6, so f = 1 gives a scale
  // near -0.471 and raises z by about 1.633.
  const double scale = -f * kApexRatio * perimeter / Length(n);
  return {(a.x + b.x + c.x) / 3 + scale * n.x, (a.y + b.y + c.y) / 3 + scale * n.y,
          (a.z + b.z + c.z) / 3 + scale * n.z};
}

MeshPoint ToPoint(Triple p) { return Point(p.x, p.y, p.z); }

TEST(InterpolateTest, HalfwayIsTheMidpointWhicheverPointComesFirst) {
  const std::array<std::array<Triple, 3>, 3> cases = {{
      {{{1, 0, 0}, {-1, 0, 0}, {0, 0, 0}}},
      {{{1, -kHalfRootThree, -1}, {0, kHalfRootThree, -1}, {0.5, 0, -1}}},
      {{{0.3, -7.1, 1e-3}, {2.9, 4.4, -5.25}, {1.6, -1.35, -2.6245}}},
  }};
  for (const auto& [first, second, middle] : cases) {
    MeshPoint forward{};
    MeshPoint backward{};
    Interpolate(forward, ToReal(0.5), ToPoint(first), ToPoint(second));
    Interpolate(backward, ToReal(0.5), ToPoint(second), ToPoint(first));
    EXPECT_TRUE(PointNear(forward, middle.x, middle.y, middle.z));
    // With both weights one half, swapping the points only swaps the order of an addition, so even
    // the last bit must match.
    EXPECT_TRUE(SameBits(forward.x, backward.x) && SameBits(forward.y, backward.y) && SameBits(forward.z, backward.z));
  }
}

TEST(InterpolateTest, WeighsTheFirstPointByTAndTheSecondByTheRest) {
  // The 9s would expose a coordinate left unwritten; the 7 must survive, since only the
  // coordinates are results.
  MeshPoint result = Point(9, 9, 9, 7);
  Interpolate(result, ToReal(0.25), Point(4, 0, 8), Point(0, 8, 0));
  EXPECT_EQ(ToHost(result.x), 1.0);
  EXPECT_EQ(ToHost(result.y), 6.0);
  EXPECT_EQ(ToHost(result.z), 2.0);
  EXPECT_EQ(result.visible, 7);
}

TEST(VectorOperationsTest, ResultMayBeAnArgument) {
  MeshPoint r = Point(1, 2, 3, 0);
  ScaleVector(r, ToReal(2), r);
  EXPECT_TRUE(PointNear(r, 2, 4, 6));
  AddVectors(r, Point(1, 1, 1), r);
  EXPECT_TRUE(PointNear(r, 3, 5, 7));
  MeshPoint q = Point(2, 3, 4);
  // Storing x = -3 into q before y is computed would give y = 4 * 5 - (-3) * 7 = 41 instead of 6.
  CrossProduct(q, q, Point(5, 6, 7));
  EXPECT_TRUE(PointNear(q, -3, 6, -3));
  EXPECT_EQ(r.visible, 0);
}

TEST(VectorOperationsTest, CrossProductOfTheAxes) {
  MeshPoint r{};
  CrossProduct(r, Point(1, 0, 0), Point(0, 1, 0));
  EXPECT_TRUE(PointNear(r, 0, 0, 1));
  CrossProduct(r, Point(0, 1, 0), Point(1, 0, 0));
  EXPECT_TRUE(PointNear(r, 0, 0, -1));
}

// An equilateral triangle of side 2 in the plane z = -1. In this order its cross product points
// down, so a positive factor moves the centroid up.
const MeshPoint kBase0 = Point(1, -kHalfRootThree, -1);
const MeshPoint kBase1 = Point(-1, -kHalfRootThree, -1);
const MeshPoint kBase2 = Point(0, kHalfRootThree, -1);

TEST(DisplacedCentroidTest, ApexOfThePyramidAndOfTheReversedBase) {
  MeshPoint apex = Point(0, 0, 0, 5);
  DisplacedCentroid(apex, kBase0, kBase1, kBase2, ToReal(1));
  EXPECT_TRUE(PointNear(apex, 0, -kHalfRootThree / 3, -1 + 6 * kApexRatio));
  // The literals also pin kApexRatio, because the check above uses that constant and would follow
  // a wrong value.
  EXPECT_NEAR(ToHost(apex.y), -0.2886751, kSevenDecimals);
  EXPECT_NEAR(ToHost(apex.z), 0.6329932, kSevenDecimals);
  EXPECT_EQ(apex.visible, 5);

  DisplacedCentroid(apex, kBase1, kBase0, kBase2, ToReal(1));
  EXPECT_TRUE(PointNear(apex, 0, -kHalfRootThree / 3, -1 - 6 * kApexRatio));
  EXPECT_NEAR(ToHost(apex.z), -2.6329932, kSevenDecimals);
}

TEST(DisplacedCentroidTest, MatchesAnIndependentReference) {
  struct Case {
    Triple a, b, c;
    double f;
  };
  const Case cases[] = {
      {{1, -kHalfRootThree, -1}, {-1, -kHalfRootThree, -1}, {0, kHalfRootThree, -1}, 0},
      {{1, -kHalfRootThree, -1}, {-1, -kHalfRootThree, -1}, {0, kHalfRootThree, -1}, -1},
      {{0.5, 2, -3}, {4, -1.25, 0.75}, {-2, 0.5, 1.5}, 1},
      {{0.5, 2, -3}, {4, -1.25, 0.75}, {-2, 0.5, 1.5}, -0.3},
      {{50, 20, -30}, {40, -12.5, 7.5}, {-20, 5, 15}, 2.5},
  };
  for (const Case& test : cases) {
    const Triple expected = ReferenceApex(test.a, test.b, test.c, test.f);
    MeshPoint apex{};
    DisplacedCentroid(apex, ToPoint(test.a), ToPoint(test.b), ToPoint(test.c), ToReal(test.f));
    EXPECT_TRUE(PointNear(apex, expected.x, expected.y, expected.z)) << "factor " << test.f;
  }
}

TEST(DisplacedCentroidTest, FactorMinusOneMirrorsThroughThePlane) {
  const MeshPoint a = Point(0.5, 2, -3);
  const MeshPoint b = Point(4, -1.25, 0.75);
  const MeshPoint c = Point(-2, 0.5, 1.5);
  MeshPoint centroid{};
  MeshPoint up{};
  MeshPoint down{};
  DisplacedCentroid(centroid, a, b, c, ToReal(0));
  DisplacedCentroid(up, a, b, c, ToReal(1));
  DisplacedCentroid(down, a, b, c, ToReal(-1));
  EXPECT_TRUE(PointNear(centroid, 2.5 / 3, 1.25 / 3, -0.75 / 3));
  // The shift runs along the plane's normal, so mirroring through the plane equals reflecting up
  // through the centroid.
  EXPECT_TRUE(PointNear(down, 2 * ToHost(centroid.x) - ToHost(up.x), 2 * ToHost(centroid.y) - ToHost(up.y),
                        2 * ToHost(centroid.z) - ToHost(up.z)));
}

TEST(DisplacedCentroidTest, OneThirdIsACoordinateReal) {
  // 5 times the stored third rounds differently from 5 / 3: 1.6666667461395264
  // for the 4-byte real, 916259689814 / 2^39 for the 6-byte one.
  const double expected = kSoftwareReal ? 916259689814.0 / std::ldexp(1.0, 39) : 1.6666667461395264;
  // Each coordinate sums to exactly 5 and factor 0 adds no shift, so the exact comparisons see
  // only how the third is taken.
  MeshPoint centroid{};
  DisplacedCentroid(centroid, Point(5, 0, 0), Point(0, 5, 0), Point(0, 0, 5), ToReal(0));
  EXPECT_EQ(ToHost(centroid.x), expected);
  EXPECT_EQ(ToHost(centroid.y), expected);
  EXPECT_EQ(ToHost(centroid.z), expected);
}

TEST(DisplacedCentroidTest, PointsOnOneLineKeepTheCentroid) {
  // Both rows have a zero cross product and so no direction to move in, although the factor is 1.
  // In the second the perimeter is 0 as well.
  const std::array<std::array<Triple, 3>, 2> cases = {{
      {{{0, 0, 0}, {1, 2, 3}, {2, 4, 6}}},
      {{{1.5, -2, 4}, {1.5, -2, 4}, {1.5, -2, 4}}},
  }};
  for (const auto& [a, b, c] : cases) {
    MeshPoint apex{};
    DisplacedCentroid(apex, ToPoint(a), ToPoint(b), ToPoint(c), ToReal(1));
    EXPECT_TRUE(PointNear(apex, (a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3));
  }
}

}  // namespace
}  // namespace veltrix
