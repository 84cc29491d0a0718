// The figure on growable tables: record for record the program's while the
// program's tables have room, every triangle divided beyond them, the same
// records for every thread count, and the limits that stop it named.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gen/dense_figure.h"
#include "gen/indexed_mesh.h"
#include "gen/mesh_stats.h"
#include "gen_test_support.h"
#include "mesh/surface.h"

namespace veltrix::gen {
namespace {

using testing_support::BuildDense;
using testing_support::ForEachFigureTheTablesHold;
using testing_support::ProgramHadRoom;
using testing_support::Request;

// Bit for bit, so that -0 and +0 differ as the files would show.
bool SameBits(Real first, Real second) {
  using Bytes = std::array<unsigned char, sizeof(Real)>;
  return std::bit_cast<Bytes>(first) == std::bit_cast<Bytes>(second);
}

bool SamePoint(const MeshPoint& first, const MeshPoint& second) {
  return SameBits(first.x, second.x) && SameBits(first.y, second.y) && SameBits(first.z, second.z) &&
         first.visible == second.visible;
}

// The program's tables in use against the growable ones, record for record.
::testing::AssertionResult SameRecords(const MeshStore& program, const DenseStore& dense) {
  if (dense.points.size() != std::size_t{program.lastPoint} + 1 ||
      dense.triangles.size() != std::size_t{program.lastTriangle} + 1) {
    return ::testing::AssertionFailure() << "sizes " << dense.points.size() << " and " << dense.triangles.size()
                                         << " against " << program.lastPoint + 1 << " and " << program.lastTriangle + 1;
  }
  for (std::size_t p = 0; p < dense.points.size(); ++p) {
    if (!SamePoint(program.points[p], dense.points[p])) return ::testing::AssertionFailure() << "point " << p;
  }
  for (std::size_t t = 0; t < dense.triangles.size(); ++t) {
    const MeshTriangle& expected = program.triangles[t];
    const DenseTriangle& actual = dense.triangles[t];
    if (actual.a != expected.a || actual.b != expected.b || actual.c != expected.c) {
      return ::testing::AssertionFailure() << "triangle " << t;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(DenseFigure, IsTheProgramsFigureForEveryTypeAndShapeWhileItsTablesHaveRoom) {
  const int compared = ForEachFigureTheTablesHold(
      0.8, 4, [](const FigureRequest& request, const DenseStore& dense, const Figure& program, int iterations) {
        EXPECT_TRUE(SameRecords(program.surface.store, dense))
            << "type " << request.fractalType << " shape " << request.shape << " iterations " << iterations;
      });
  EXPECT_GT(compared, 250);
}

TEST(DenseFigure, TypeOneGivesSixToTheKTimesTheStartFaces) {
  constexpr std::array<std::size_t, kShapeCount + 1> kStartFaces = {0, 1, 4, 3, 2};
  for (std::uint16_t shape = 1; shape <= kShapeCount; ++shape) {
    std::size_t expected = kStartFaces[shape];
    for (int iterations = 0; iterations <= 5; ++iterations) {
      DenseStore dense;
      ASSERT_FALSE(BuildDense(Request(shape, 1, iterations), dense));
      EXPECT_EQ(dense.triangles.size(), expected) << "shape " << shape << " iterations " << iterations;
      expected *= 6;
    }
  }
}

TEST(DenseFigure, TheClosedPyramidBeyondTheProgramsTablesHasNoCrack) {
  FigureRequest request = Request(2, 1, 5);
  request.triangleFactor = StoreReal(Constant(0.8));
  DenseStore dense;
  ASSERT_FALSE(BuildDense(request, dense));
  ASSERT_FALSE(ProgramHadRoom(dense));
  const MeshStats denseStats = ComputeStats(dense, MakeIndexedMesh(dense, true));
  EXPECT_EQ(denseStats.triangles, 4U * 6 * 6 * 6 * 6 * 6);
  EXPECT_EQ(denseStats.boundaryEdges, 0U);
  EXPECT_EQ(denseStats.nonManifoldEdges, 0U);
  // The program's own tables, full in this iteration, leave cracks.
  Figure program;
  BuildFigure(program, request);
  EXPECT_GT(ComputeStats(program.surface.store, MakeIndexedMesh(program.surface.store, true)).boundaryEdges, 0U);
}

TEST(DenseFigure, EveryThreadCountGivesTheSameRecords) {
  for (const int type : {1, 2, 5, 8, 11}) {
    // Large enough that eight threads each take a part of the walk.
    const int iterations = type == 2 ? 4 : 6;
    DenseStore single;
    ASSERT_FALSE(BuildDense(Request(2, static_cast<std::uint16_t>(type), iterations), single, 1));
    for (const int jobs : {2, 3, 8}) {
      DenseStore several;
      ASSERT_FALSE(BuildDense(Request(2, static_cast<std::uint16_t>(type), iterations), several, jobs));
      ASSERT_EQ(several.points.size(), single.points.size());
      ASSERT_EQ(several.triangles.size(), single.triangles.size());
      EXPECT_EQ(std::memcmp(several.points.data(), single.points.data(), single.points.size() * sizeof(MeshPoint)), 0)
          << "type " << type << " jobs " << jobs;
      EXPECT_EQ(std::memcmp(several.triangles.data(), single.triangles.data(),
                            single.triangles.size() * sizeof(DenseTriangle)),
                0)
          << "type " << type << " jobs " << jobs;
    }
  }
}

// The weld in parts on several threads numbers the vertices as one thread does,
// in the order the faces first use them.
TEST(DenseFigure, EveryThreadCountWeldsTheSameMesh) {
  DenseStore dense;
  ASSERT_FALSE(BuildDense(Request(2, 1, 6), dense, 8));
  ASSERT_GT(dense.points.size(), 100000U);
  const IndexedMesh single = MakeIndexedMesh(dense, true, 1);
  std::vector<bool> seen(single.vertices.size(), false);
  std::uint32_t next = 0;
  for (const Face& face : single.faces) {
    for (const std::uint32_t vertex : face) {
      if (!seen[vertex]) {
        EXPECT_EQ(vertex, next) << "the first use of a vertex is its number";
        seen[vertex] = true;
        ++next;
      }
    }
  }
  EXPECT_EQ(next, single.vertices.size());
  for (const int jobs : {2, 8}) {
    const IndexedMesh several = MakeIndexedMesh(dense, true, jobs);
    EXPECT_TRUE(several.vertices == single.vertices) << jobs;
    EXPECT_TRUE(several.faces == single.faces) << jobs;
  }
}

// The weld in pieces against the plain weld of the meshfile subsystem, which
// walks the faces in order, on surfaces large enough to be split: one of
// shared points, and one whose every position is repeated and whose every
// other record no face uses.
TEST(DenseFigure, TheWeldInPiecesIsTheFaceOrderWeld) {
  DenseStore shared;
  ASSERT_FALSE(BuildDense(Request(2, 1, 6), shared, 8));
  DenseStore repeated = shared;
  const std::size_t records = repeated.points.size();
  for (std::size_t r = 0; r < records; ++r) repeated.points.push_back(repeated.points[r / 2]);
  for (DenseTriangle& triangle : repeated.triangles) {
    triangle = {triangle.c + static_cast<std::uint32_t>(records), triangle.a, triangle.b + 1};
  }
  for (const DenseStore* store : {&shared, &repeated}) {
    const IndexedMesh expected = meshfile::WeldIdentical(MakeIndexedMesh(*store, false));
    for (const int jobs : {1, 3, 8}) {
      const IndexedMesh welded = MakeIndexedMesh(*store, true, jobs);
      EXPECT_TRUE(welded.vertices == expected.vertices) << jobs;
      EXPECT_TRUE(welded.faces == expected.faces) << jobs;
    }
  }
}

TEST(DenseFigure, StopsAtTheCapacityAndSaysHowFarItGot) {
  DenseLimits limits;
  limits.triangles = 100;
  DenseStore dense;
  const std::optional<std::string> problem = BuildDense(Request(1, 1, 4), dense, 1, limits);
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem,
            "the capacity of 100 triangles is reached: iteration 3 of 4 would make 216; iteration 2 was the last "
            "done (36 triangles)");
  limits.triangles = 216;
  EXPECT_FALSE(BuildDense(Request(1, 1, 3), dense, 1, limits));
  EXPECT_EQ(dense.triangles.size(), 216U);
}

TEST(DenseFigure, StopsWhereThePointNumbersRunOut) {
  DenseLimits limits;
  limits.points = 50;
  DenseStore dense;
  const std::optional<std::string> problem = BuildDense(Request(1, 1, 3), dense, 1, limits);
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem,
            "the 32-bit point numbers are used up: iteration 3 of 3 would make 175 points; iteration 2 was the last "
            "done (36 triangles)");
}

}  // namespace
}  // namespace veltrix::gen
