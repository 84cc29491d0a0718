// The figure of veltrix-gen: its size after iterations against the growth
// rules, the start orientation and the extra turn against rotations in double.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::Request;

constexpr double kPi = 3.14159265358979323846;
// std::sqrt need not be usable in a constant expression, so this is const, not constexpr.
// kTriangleCorners below reads it during start-up, which works because namespace-scope objects of
// one source file are initialised in the order of their definitions.
const double kHalfRootThree = std::sqrt(3.0) / 2.0;

// What one divided triangle becomes and how many points its rule adds.
struct Growth {
  // Counts the triangles that replace the divided one, so a division adds pieces - 1 triangles in
  // all.
  int pieces;
  int points;
};

constexpr Growth kMiddle{6, 4}, kCorners{10, 6}, kCorner{6, 4}, kFlap{4, 4}, kOpen{3, 3}, kInvertedCorner{5, 4},
    kTwoSides{4, 4};

// The rule of each type at its n-th step after a build (n from 1).
Growth GrowthOf(int type, int step) {
  // Types 5 and 6 alternate between two rules, so the result depends on the step as well as the
  // type. Steps count from 1: type 5 uses kMiddle at steps 1 and 3 and kCorners at step 2, and
  // type 6 does the reverse.
  const bool odd = step % 2 == 1;
  switch (type) {
    case 2: return kCorners;
    case 3: return kCorner;
    case 5: return odd ? kMiddle : kCorners;
    case 6: return odd ? kCorners : kMiddle;
    case 8: return kFlap;
    case 9: return kOpen;
    case 10: return kInvertedCorner;
    case 11: return kTwoSides;
    default: return kMiddle;  // types 1, 4 and 7 all divide by the middle pyramid
  }
}

struct Counts {
  int triangles;
  int points;
};

// Each step divides triangles until the next would need more points than
// the 5001 of the table; a refused triangle stays as it is.
Counts ExpectedCounts(int shape, int type, int iterations) {
  // Indexed by shape number. Shapes start at 1, so entry 0 is only padding.
  constexpr int kStartTriangles[] = {0, 1, 4, 3, 2};
  Counts counts{kStartTriangles[shape], shape == 1 ? 3 : 4};
  for (int step = 1; step <= iterations; ++step) {
    const Growth growth = GrowthOf(type, step);
    // Integer division gives the number of whole divisions that still fit. Shape 1, type 1 grows
    // through 6, 36, 216 and 1296 triangles with 7, 31, 175 and 1039 points. At step 5 only (5001
    // - 1039) / 4 = 990 of the 1296 triangles can divide, which gives 1296 + 990 * 5 = 6246
    // triangles and 1039 + 990 * 4 = 4999 points. When fewer free points remain than one division
    // needs, the result is 0 and the counts stay as they are.
    const int divided = std::min(counts.triangles, (5001 - counts.points) / growth.points);
    counts.triangles += divided * (growth.pieces - 1);
    // New points are counted per divided triangle, even where neighbours create the same position.
    // The expected number is therefore one of point records, not of distinct positions.
    counts.points += divided * growth.points;
  }
  return counts;
}

struct CountCase {
  std::uint16_t shape;
  std::uint16_t type;
  int iterations;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CountCase& c) {
  return out << "shape " << c.shape << ", type " << c.type << ", " << c.iterations << " iterations";
}

class FigureCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(FigureCounts, FollowTheGrowthRulesUpToTheFullPointTable) {
  const CountCase c = GetParam();
  const Counts expected = ExpectedCounts(c.shape, c.type, c.iterations);
  // Orientation moves points but must not create or drop any, so both settings have to meet the
  // same counts.
  for (Orientation orientation : {Orientation::kStart, Orientation::kNone}) {
    Figure figure;
    BuildFigure(figure, Request(c.shape, c.type, c.iterations, orientation));
    // The store keeps the index of the last record, not a count, hence the + 1 here and for the
    // points.
    EXPECT_EQ(figure.surface.store.lastTriangle + 1, expected.triangles);
    EXPECT_EQ(figure.surface.store.lastPoint + 1, expected.points);
  }
}

INSTANTIATE_TEST_SUITE_P(ShapesAndTypes, FigureCounts,
                         ::testing::Values(CountCase{1, 1, 0}, CountCase{1, 1, 3}, CountCase{1, 1, 5},
                                           CountCase{2, 1, 8}, CountCase{2, 2, 3}, CountCase{4, 5, 6},
                                           CountCase{2, 6, 5}, CountCase{3, 9, 7}, CountCase{1, 10, 6},
                                           CountCase{4, 11, 9}, CountCase{3, 8, 6}, CountCase{2, 7, 4}));

TEST(FigureCounts, FifthMiddleTriangleStepStopsAtTheFullTable) {
  Figure figure;
  BuildFigure(figure, Request(1, 1, 5));
  // Written as literals so that the limit is also checked without ExpectedCounts: 4999 points and
  // 6246 triangles, each less one for the last index.
  EXPECT_EQ(figure.surface.store.lastPoint, 4998);
  EXPECT_EQ(figure.surface.store.lastTriangle, 6245);
}

struct Vector {
  double x, y, z;
};

// A positive angle turns +x towards +y, so a quarter turn takes (x, y) to (-y, x). The three
// helpers share this right-handed sense, and the expected values depend on it.
Vector RotateAboutZ(Vector v, double angle) {
  return {v.x * std::cos(angle) - v.y * std::sin(angle), v.x * std::sin(angle) + v.y * std::cos(angle), v.z};
}
// A quarter turn takes +z to +x, that is (x, z) to (z, -x). The sine signs look swapped beside the
// other two helpers because the cyclic order of the axes is z, x.
Vector RotateAboutY(Vector v, double angle) {
  return {v.z * std::sin(angle) + v.x * std::cos(angle), v.y, v.z * std::cos(angle) - v.x * std::sin(angle)};
}
Vector RotateAboutX(Vector v, double angle) {
  return {v.x, v.y * std::cos(angle) - v.z * std::sin(angle), v.y * std::sin(angle) + v.z * std::cos(angle)};
}

// An equilateral triangle of edge 2 in the plane z = -1, listed in the order of the point records.
// ExpectPoints compares by index, so this order matters as much as the values.
const std::vector<Vector> kTriangleCorners = {
    {1, -kHalfRootThree, -1}, {-1, -kHalfRootThree, -1}, {0, kHalfRootThree, -1}};

void ExpectPoints(const MeshStore& store, const std::vector<Vector>& expected) {
  // Guards the indexing below. A failed ASSERT returns from this helper only; the calling test
  // goes on, which does no harm while this call is its last statement.
  ASSERT_EQ(store.lastPoint + 1u, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const MeshPoint& p = store.points[i];
    // The tolerance leaves room for the difference between the figure's own arithmetic and the
    // double arithmetic of the expected values.
    EXPECT_NEAR(ToDouble(Widen(p.x)), expected[i].x, 2e-6) << "point " << i;
    EXPECT_NEAR(ToDouble(Widen(p.y)), expected[i].y, 2e-6) << "point " << i;
    EXPECT_NEAR(ToDouble(Widen(p.z)), expected[i].z, 2e-6) << "point " << i;
  }
}

TEST(FigureOrientation, StartTurnsByPiOverSevenAboutZThenFourPiOverElevenAboutX) {
  Figure figure;
  BuildFigure(figure, Request(1, 1, 0));
  std::vector<Vector> expected;
  // The innermost call is applied first: Z, then X. Rotations about different axes do not commute,
  // so exchanging the calls would describe another orientation.
  for (Vector corner : kTriangleCorners) expected.push_back(RotateAboutX(RotateAboutZ(corner, kPi / 7), 4 * kPi / 11));
  ExpectPoints(figure.surface.store, expected);
}

TEST(FigureOrientation, NoneKeepsTheStartFigureAsBuilt) {
  Figure figure;
  BuildFigure(figure, Request(1, 1, 0, Orientation::kNone));
  ExpectPoints(figure.surface.store, kTriangleCorners);
}

struct TurnCase {
  double x, y, z;  // degrees
};

class FigureTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(FigureTurn, RotatesAboutZThenYThenXInDegrees) {
  const TurnCase turn = GetParam();
  FigureRequest request = Request(1, 1, 0, Orientation::kNone);
  // Only the number format changes here; the angle stays in degrees. The expected side converts to
  // radians itself with kPi / 180.
  const auto degrees = [](double value) { return StoreReal(WideFromDouble(value)); };
  request.turn = ExtraTurn{degrees(turn.x), degrees(turn.y), degrees(turn.z)};
  Figure figure;
  BuildFigure(figure, request);
  std::vector<Vector> expected;
  for (Vector corner : kTriangleCorners) {
    expected.push_back(
        RotateAboutX(RotateAboutY(RotateAboutZ(corner, turn.z * kPi / 180), turn.y * kPi / 180), turn.x * kPi / 180));
  }
  ExpectPoints(figure.surface.store, expected);
}

// The single-axis cases check the direction and unit of each angle, but they would pass in any
// order of the axes. Only the last case, with three non-zero angles, fixes the order Z, Y, X.
INSTANTIATE_TEST_SUITE_P(Axes, FigureTurn,
                         ::testing::Values(TurnCase{90, 0, 0}, TurnCase{0, 90, 0}, TurnCase{0, 0, 90},
                                           TurnCase{30, -45, 12.5}));

TEST(FigureTurn, QuarterTurnAboutZMovesTheFirstCornerToItsExactPlace) {
  FigureRequest request = Request(1, 1, 0, Orientation::kNone);
  request.turn = ExtraTurn{Real{}, Real{}, StoreReal(WideFromInt(90))};
  Figure figure;
  BuildFigure(figure, request);
  // With (x, y) going to (-y, x), the first corner (1, -h) lands on (h, 1), the second (-1, -h) on
  // (h, -1) and the third (0, h) on (-h, 0), where h is kHalfRootThree; z stays -1.
  ExpectPoints(figure.surface.store, {{kHalfRootThree, 1, -1}, {kHalfRootThree, -1, -1}, {-kHalfRootThree, 0, -1}});
}

// The sum of the corner depths is three times the depth of the centroid. Dividing by 3 would not
// change a comparison, so it is left out.
double DepthKey(const MeshStore& store, const MeshTriangle& t) {
  return ToDouble(Widen(store.points[t.a].z)) + ToDouble(Widen(store.points[t.b].z)) +
         ToDouble(Widen(store.points[t.c].z));
}

bool SortedFarthestFirst(const MeshStore& store) {
  // Looks at pairs t and t + 1, so it stops before the last index; a lone triangle counts as
  // sorted. The key may rise or stay equal from one triangle to the next, so ties are accepted in
  // either order.
  for (std::uint32_t t = 0; t < store.lastTriangle; ++t) {
    if (DepthKey(store, store.triangles[t]) > DepthKey(store, store.triangles[t + 1])) return false;
  }
  return true;
}

// Flattens the corner indices in drawing order, three per triangle. Two lists differ as soon as a
// triangle changes its place or the order of its corners.
std::vector<std::uint16_t> CornerList(const MeshStore& store) {
  std::vector<std::uint16_t> corners;
  for (std::uint32_t t = 0; t <= store.lastTriangle; ++t) {
    corners.insert(corners.end(), {store.triangles[t].a, store.triangles[t].b, store.triangles[t].c});
  }
  return corners;
}

TEST(FigureTurn, SortsAfterATurnAboutXOrYButNotAboutZAlone) {
  Figure plain;
  BuildFigure(plain, Request(2, 1, 2));
  // Establishes the premise: the unturned figure is already sorted, so the comparisons below show
  // what the extra turn alone does.
  ASSERT_TRUE(SortedFarthestFirst(plain.surface.store));

  FigureRequest aboutZ = Request(2, 1, 2);
  aboutZ.turn = ExtraTurn{Real{}, Real{}, StoreReal(WideFromInt(40))};
  Figure turnedAboutZ;
  BuildFigure(turnedAboutZ, aboutZ);
  // A turn about Z leaves z alone, so the depth keys do not change and the order must match
  // exactly, ties included.
  EXPECT_EQ(CornerList(turnedAboutZ.surface.store), CornerList(plain.surface.store));

  FigureRequest aboutY = Request(2, 1, 2);
  aboutY.turn = ExtraTurn{Real{}, StoreReal(WideFromInt(120)), Real{}};
  Figure turnedAboutY;
  BuildFigure(turnedAboutY, aboutY);
  EXPECT_TRUE(SortedFarthestFirst(turnedAboutY.surface.store));
  // Being sorted is not enough, since the test should also show that the turn caused a new order;
  // the list must therefore differ from the unturned one.
  EXPECT_NE(CornerList(turnedAboutY.surface.store), CornerList(plain.surface.store));
}

TEST(FigureOrientation, NoneLeavesTheBuiltOrderUntilTheFirstIteration) {
  Figure figure;
  BuildFigure(figure, Request(2, 1, 0, Orientation::kNone));
  // Four triples, one per triangle: 0-2-1, 1-3-0, 2-3-1 and 3-2-0. Each of the six edges occurs in
  // two triangles, once in each direction (0 to 2 in the first, 2 to 0 in the last), so the
  // winding is consistent.
  const std::vector<std::uint16_t> built = {0, 2, 1, 1, 3, 0, 2, 3, 1, 3, 2, 0};
  EXPECT_EQ(CornerList(figure.surface.store), built);
}

TEST(FigureFactor, ZeroFactorKeepsTheTriangleFlat) {
  FigureRequest request = Request(1, 1, 3, Orientation::kNone);
  request.triangleFactor = Real{};
  Figure figure;
  BuildFigure(figure, request);
  const MeshStore& store = figure.surface.store;
  // The comparison is exact because -1 and the midpoints of points at -1 need no rounding in
  // binary. Orientation::kNone is needed here: a tilt would take the triangle out of the plane z =
  // -1.
  for (std::uint32_t i = 0; i <= store.lastPoint; ++i) EXPECT_EQ(ToDouble(Widen(store.points[i].z)), -1.0) << i;
}

}  // namespace
}  // namespace veltrix::gen
