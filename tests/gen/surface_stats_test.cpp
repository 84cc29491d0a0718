// The welded surface: closedness of the pyramids, the open edges of the
// triangle after subdivision, and the --stats report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "gen/gen_program.h"
#include "gen/mesh_stats.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::Request;

// In the stored coordinates.
MeshStats StoredStats(const MeshStore& store) { return ComputeStats(store, MakeIndexedMesh(store, true)); }

MeshStats StatsOf(int shape, int type, int iterations) {
  Figure figure;
  BuildFigure(figure, Request(static_cast<std::uint16_t>(shape), static_cast<std::uint16_t>(type), iterations));
  return StoredStats(figure.surface.store);
}

struct ClosedCase {
  int type;
  int iterations;
  std::size_t triangles;
  std::size_t vertices;  // by Euler's formula for a sphere: 2 + 3F/2 - F
};

std::ostream& operator<<(std::ostream& out, const ClosedCase& c) {
  return out << "type " << c.type << ", " << c.iterations << " iterations";
}

class WeldedPyramid : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(WeldedPyramid, IsClosedWithTheVerticesOfASphere) {
  const ClosedCase c = GetParam();
  const MeshStats stats = StatsOf(2, c.type, c.iterations);
  EXPECT_EQ(stats.triangles, c.triangles);
  EXPECT_EQ(stats.weldedVertices, c.vertices);
  EXPECT_EQ(stats.boundaryEdges, 0u);
  EXPECT_EQ(stats.nonManifoldEdges, 0u);
  EXPECT_TRUE(stats.Closed());
}

INSTANTIATE_TEST_SUITE_P(Types, WeldedPyramid,
                         ::testing::Values(ClosedCase{1, 0, 4, 4}, ClosedCase{1, 1, 24, 14}, ClosedCase{1, 2, 144, 74},
                                           ClosedCase{2, 1, 40, 22}, ClosedCase{3, 2, 144, 74},
                                           ClosedCase{4, 1, 24, 14}));

struct BoundaryCase {
  int shape;
  int type;
  int iterations;
  std::size_t boundaryEdges;
};

std::ostream& operator<<(std::ostream& out, const BoundaryCase& c) {
  return out << "shape " << c.shape << ", type " << c.type << ", " << c.iterations << " iterations";
}

class WeldedBoundary : public ::testing::TestWithParam<BoundaryCase> {};

// Deeper steps of regular tetrahedra bring apexes onto one another, so only the
// open edges are fixed by the subdivision here, not the shared ones.
TEST_P(WeldedBoundary, CountsTheOpenEdges) {
  const BoundaryCase c = GetParam();
  const MeshStats stats = StatsOf(c.shape, c.type, c.iterations);
  EXPECT_EQ(stats.boundaryEdges, c.boundaryEdges);
  EXPECT_FALSE(stats.Closed());
}

// The triangle under rules that halve every edge keeps only its outer rim open,
// 3 * 2^n edges; "Cheese" keeps no edge shared, 3 per triangle (3^(n+1)); the
// pyramid under "Cheese" opens one three-edged hole in each face.
INSTANTIATE_TEST_SUITE_P(Rims, WeldedBoundary,
                         ::testing::Values(BoundaryCase{1, 1, 0, 3}, BoundaryCase{1, 1, 1, 6},
                                           BoundaryCase{1, 1, 4, 48}, BoundaryCase{1, 2, 3, 24},
                                           BoundaryCase{1, 3, 3, 24}, BoundaryCase{1, 4, 2, 12},
                                           BoundaryCase{1, 9, 4, 243}, BoundaryCase{2, 9, 1, 12},
                                           BoundaryCase{3, 1, 1, 6}));

// Three triangles on one edge, and a fourth apart: a fan of three flaps and a loose triangle.
TEST(WeldedEdges, CountsAnEdgeOfThreeTrianglesAsNonManifold) {
  const auto real = [](double value) { return StoreReal(WideFromDouble(value)); };
  std::vector<MeshPoint> points = {
      {real(0), real(0), real(0), 1},  {real(1), real(0), real(0), 1}, {real(0), real(1), real(0), 1},
      {real(0), real(-1), real(0), 1}, {real(0), real(0), real(1), 1}, {real(1), real(0), real(0), 1},
      {real(5), real(5), real(5), 1},  {real(6), real(5), real(5), 1}, {real(5), real(6), real(5), 1}};
  std::vector<MeshTriangle> triangles = {{0, 1, 2, 0, 15}, {1, 0, 3, 0, 15}, {0, 5, 4, 0, 15}, {6, 7, 8, 0, 15}};
  MeshStore store{points.data(), triangles.data(), 8, 3};
  const MeshStats stats = StoredStats(store);
  EXPECT_EQ(stats.weldedVertices, 8u);  // record 5 lies on record 1
  EXPECT_EQ(stats.nonManifoldEdges, 1u);
  EXPECT_EQ(stats.boundaryEdges, 6u + 3u);
  EXPECT_FALSE(stats.Closed());
}

std::map<std::string, std::string> ReportLines(const std::string& text) {
  std::map<std::string, std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos) {
      ADD_FAILURE() << "not a key: value line: " << line;
      continue;
    }
    lines[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return lines;
}

TEST(StatsText, ReportsTheUnturnedPyramid) {
  Figure figure;
  BuildFigure(figure, Request(2, 1, 0, Orientation::kNone));
  const std::map<std::string, std::string> lines = ReportLines(StatsText(StoredStats(figure.surface.store)));
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines.at("triangles"), "4");
  EXPECT_EQ(lines.at("points"), "4");
  EXPECT_EQ(lines.at("welded vertices"), "4");
  EXPECT_EQ(lines.at("boundary edges"), "0");
  EXPECT_EQ(lines.at("non-manifold edges"), "0");
  EXPECT_EQ(lines.at("closed"), "yes");
  const double h = std::sqrt(3.0) / 2.0;
  const double apexZ = -1.0 + 2.0 * std::sqrt(2.0 / 3.0);
  const std::map<std::string, double> box = {{"min x", -1}, {"min y", -h}, {"min z", -1},
                                             {"max x", 1},  {"max y", h},  {"max z", apexZ}};
  for (const auto& [key, value] : box) EXPECT_NEAR(std::stod(lines.at(key)), value, 1e-6) << key;
}

TEST(StatsText, CountsPointRecordsApartFromWeldedVertices) {
  Figure figure;
  BuildFigure(figure, Request(1, 1, 2));
  const std::map<std::string, std::string> lines = ReportLines(StatsText(StoredStats(figure.surface.store)));
  // Records: 3 + 4 + 6 * 4. Welded, a disc (V - E + F = 1): the 7 vertices and
  // 12 edges of the first step each give one, and each of its 6 triangles an apex.
  EXPECT_EQ(lines.at("points"), "31");
  EXPECT_EQ(lines.at("welded vertices"), "25");
  EXPECT_EQ(lines.at("triangles"), "36");
  EXPECT_EQ(lines.at("closed"), "no");
}

// The --stats report of a run that writes into a scratch file.
std::map<std::string, std::string> ReportOf(std::vector<std::string> arguments) {
  testing_support::ScratchDirectory scratch;
  for (std::string& argument : arguments) {
    if (argument.starts_with("out.")) argument = scratch.File(argument);
  }
  arguments.emplace_back("--stats");
  std::ostringstream out, errors;
  EXPECT_EQ(RunGen(arguments, out, errors), kExitSuccess) << errors.str();
  return ReportLines(out.str());
}

double Value(const std::map<std::string, std::string>& lines, const std::string& key) {
  return std::stod(lines.at(key));
}

double LargestExtent(const std::map<std::string, std::string>& lines) {
  double largest = 0;
  for (const char* axis : {"x", "y", "z"}) {
    largest = std::max(largest, Value(lines, std::string("max ") + axis) - Value(lines, std::string("min ") + axis));
  }
  return largest;
}

// The closed pyramid after one step holds sqrt 2: positive in the tools' axes,
// negative in the stored ones; the open triangle is never outward.
TEST(StatsReport, GivesTheSignedVolumeOfTheFilesNumbers) {
  const struct {
    std::vector<std::string> arguments;
    double volume;
    const char* outward;
  } cases[] = {
      {{"--shape", "2", "--iterations", "1", "-o", "out.obj"}, std::sqrt(2.0), "yes"},
      {{"--shape", "2", "--iterations", "1", "-o", "out.stl"}, std::sqrt(2.0), "yes"},
      {{"--shape", "2", "--iterations", "1"}, std::sqrt(2.0), "yes"},
      {{"--shape", "2", "--iterations", "1", "--axes", "stored", "-o", "out.ply"}, -std::sqrt(2.0), "no"},
      {{"--shape", "2", "--iterations", "1", "--axes", "stored", "-o", "out.stl"}, std::sqrt(2.0), "yes"},
  };
  for (const auto& c : cases) {
    const auto lines = ReportOf(c.arguments);
    EXPECT_NEAR(Value(lines, "volume"), c.volume, 1e-5) << c.arguments.back();
    EXPECT_EQ(lines.at("outward"), c.outward) << c.arguments.back();
  }
  EXPECT_EQ(ReportOf({"--iterations", "2", "-o", "out.obj"}).at("outward"), "no");
}

TEST(StatsReport, DescribesTheMeshAfterSize) {
  const std::vector<std::string> figure = {"--shape", "2", "--iterations", "2", "--factor", "0.8", "-o", "out.stl"};
  const auto plain = ReportOf(figure);
  std::vector<std::string> sized = figure;
  sized.insert(sized.end(), {"--size", "60"});
  const auto lines = ReportOf(sized);
  EXPECT_NEAR(LargestExtent(lines), 60.0, 1e-4);
  const double factor = 60.0 / LargestExtent(plain);
  EXPECT_NEAR(Value(lines, "volume"), Value(plain, "volume") * factor * factor * factor, 1e-3);
  EXPECT_NEAR(Value(lines, "max z"), Value(plain, "max z") * factor, 1e-4);
}

// STL is z-up: its top is the stored figure's least y, the screen's top.
TEST(StatsReport, DescribesTheMeshInTheFormatsAxes) {
  const auto stored = ReportOf({"--shape", "2", "--iterations", "1", "--axes", "stored", "-o", "out.stl"});
  const auto stl = ReportOf({"--shape", "2", "--iterations", "1", "-o", "out.stl"});
  const auto obj = ReportOf({"--shape", "2", "--iterations", "1", "-o", "out.obj"});
  EXPECT_EQ(Value(stl, "max z"), -Value(stored, "min y"));
  EXPECT_EQ(Value(stl, "min y"), -Value(stored, "max z"));
  EXPECT_EQ(Value(obj, "max y"), -Value(stored, "min y"));
  EXPECT_EQ(Value(obj, "max z"), Value(stored, "max z"));
}

}  // namespace
}  // namespace veltrix::gen
