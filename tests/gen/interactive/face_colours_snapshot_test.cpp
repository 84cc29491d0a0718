// The face colours of --colours against the program's own screen: each
// triangle's colour in the PLY file is the colour of the snapshot's pixels
// inside it, where no other triangle reaches, in the frame the program draws
// first in that display mode with that seed.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>

#include "../gen_test_support.h"
#include "gen/face_colours.h"
#include "gen/gen_program.h"
#include "headless/headless.h"
#include "shell/veltrix.h"
#include "support/png_reader.h"
#include "view/projection.h"

namespace veltrix::gen {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDirectory;

struct ColourCase {
  std::uint16_t shape;
  std::uint16_t type;
  int iterations;
  std::uint16_t mode;
  std::uint32_t seed;
};

void PrintTo(const ColourCase& c, std::ostream* out) {
  *out << "shape " << c.shape << " type " << c.type << " iterations " << c.iterations << " mode " << c.mode << " seed "
       << c.seed;
}

std::string Repeated(const char* key, int count) {
  return count > 0 ? " " + std::string(key) + "*" + std::to_string(count) : "";
}

// The figure built and iterated in the solid mesh, which draws no random
// colour; the options screen then chooses the mode (D from solid: 3 -> 4 -> 1 -> 2),
// so its redraw is the first frame that draws colours.
std::optional<host::testing_support::PngPicture> Snapshot(const ScratchDirectory& scratch, const ColourCase& c) {
  constexpr int kPresses[] = {0, 2, 3, 0, 1};
  const std::string keys = "Return Space" + Repeated("F", c.type - 1) + Repeated("I", c.shape - 1) + " Esc" +
                           (c.shape > 1 ? " I" : "") + Repeated("Return", c.iterations) + " Space" +
                           Repeated("D", kPresses[c.mode]) + " Esc @snap shot Esc";
  host::HeadlessOptions options;
  options.seed = c.seed;
  options.snapDirectory = scratch.Path();
  const host::HeadlessResult result = host::RunHeadless(RunVeltrix, keys, options);
  EXPECT_EQ(result.exitCode, 0) << result.message;
  return host::testing_support::ReadPng(scratch.Path() / "shot.png");
}

// The red, green and blue of each face of the binary PLY file veltrix-gen writes.
std::vector<Rgb8> PlyFaceColours(const ScratchDirectory& scratch, const ColourCase& c) {
  const std::string path = scratch.File("colours.ply");
  std::ostringstream out, errors;
  EXPECT_EQ(RunGen({"--shape", std::to_string(c.shape), "--type", std::to_string(c.type), "--iterations",
                    std::to_string(c.iterations), "--colours", std::to_string(c.mode), "--seed", std::to_string(c.seed),
                    "-o", path},
                   out, errors),
            kExitSuccess)
      << errors.str();
  const std::string bytes = ReadBytes(path);
  const std::size_t body = bytes.find("end_header\n") + 11;
  std::size_t vertices = 0, faces = 0;
  std::istringstream header(bytes.substr(0, body));
  for (std::string line; std::getline(header, line);) {
    std::istringstream fields(line);
    std::string word, element;
    if (fields >> word >> element && word == "element") (element == "vertex" ? fields >> vertices : fields >> faces);
  }
  std::vector<Rgb8> colours;
  // A vertex is three floats and three bytes; a face a count, three ints and three bytes.
  for (std::size_t at = body + vertices * 15 + 13; colours.size() < faces; at += 16) {
    colours.push_back({static_cast<std::uint8_t>(bytes.at(at)), static_cast<std::uint8_t>(bytes.at(at + 1)),
                       static_cast<std::uint8_t>(bytes.at(at + 2))});
  }
  return colours;
}

// How far the point lies inside the triangle's edges (negative outside), in pixels.
double Inside(const ScreenPolygon& polygon, double x, double y) {
  double area = 0;
  for (int edge = 0; edge < 3; ++edge) {
    const auto& p = polygon[edge];
    const auto& q = polygon[(edge + 1) % 3];
    area += double(p.x) * q.y - double(q.x) * p.y;
  }
  double least = 1e9;
  for (int edge = 0; edge < 3; ++edge) {
    const auto& p = polygon[edge];
    const auto& q = polygon[(edge + 1) % 3];
    const double length = std::hypot(q.x - p.x, q.y - p.y);
    if (length == 0) return -1;
    const double side = ((q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x)) / length;
    least = std::min(least, area > 0 ? side : -side);
  }
  return least;
}

// Distance from the point to the nearest of the triangle's edges.
double FromEdges(const ScreenPolygon& polygon, double x, double y) {
  double least = 1e9;
  for (int edge = 0; edge < 3; ++edge) {
    const auto& p = polygon[edge];
    const auto& q = polygon[(edge + 1) % 3];
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double squared = dx * dx + dy * dy;
    const double t = squared > 0 ? std::clamp(((x - p.x) * dx + (y - p.y) * dy) / squared, 0.0, 1.0) : 0;
    least = std::min(least, std::hypot(x - p.x - t * dx, y - p.y - t * dy));
  }
  return least;
}

class FaceColoursOnTheScreen : public ::testing::TestWithParam<ColourCase> {};

TEST_P(FaceColoursOnTheScreen, AreTheSnapshotsColoursInsideEachTriangle) {
  const ColourCase& c = GetParam();
  ScratchDirectory scratch;
  const std::optional<host::testing_support::PngPicture> shot = Snapshot(scratch, c);
  ASSERT_TRUE(shot.has_value());
  const std::vector<Rgb8> colours = PlyFaceColours(scratch, c);

  Figure figure;
  FigureRequest request = testing_support::Request(c.shape, c.type, c.iterations);
  BuildFigure(figure, request);
  const MeshStore& store = figure.surface.store;
  ASSERT_EQ(colours.size(), std::size_t{store.lastTriangle} + 1);
  const ProjectionTable corners(ScreenViewOf(figure, shot->width, shot->height), store);
  std::vector<std::pair<std::uint32_t, ScreenPolygon>> shown;
  for (std::uint32_t i = 0; i <= store.lastTriangle; ++i) {
    if (const auto polygon = corners.Place(store.triangles[i])) shown.emplace_back(i, *polygon);
  }
  // Two pixels clear of every edge: the outlines and the rasteriser's rounding stay out.
  constexpr double kClear = 2;
  std::size_t checkedTriangles = 0, checkedPixels = 0;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const auto& [index, polygon] = shown[k];
    bool checked = false;
    const auto [minX, maxX] = std::minmax({polygon[0].x, polygon[1].x, polygon[2].x});
    const auto [minY, maxY] = std::minmax({polygon[0].y, polygon[1].y, polygon[2].y});
    for (int y = std::max(minY, 0); y <= std::min(maxY, shot->height - 1); ++y) {
      for (int x = std::max(minX, 0); x <= std::min(maxX, shot->width - 1); ++x) {
        if (Inside(polygon, x, y) < kClear) continue;
        bool clear = true;
        for (std::size_t other = 0; other < shown.size() && clear; ++other) {
          if (other == k) continue;
          const ScreenPolygon& near = shown[other].second;
          // A later triangle paints over this one; any triangle's edges may cross it.
          clear = FromEdges(near, x, y) >= kClear && (other < k || Inside(near, x, y) < 0);
        }
        if (!clear) continue;
        EXPECT_EQ(shot->Pixel(x, y), colours[index]) << "triangle " << index << " at " << x << "," << y;
        checked = true;
        ++checkedPixels;
      }
    }
    checkedTriangles += checked;
  }
  // Enough of the figure is seen to make the comparison count.
  EXPECT_GE(checkedTriangles * 4, shown.size()) << checkedTriangles << " of " << shown.size();
  EXPECT_GT(checkedPixels, 200u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FaceColoursOnTheScreen,
                         ::testing::Values(ColourCase{1, 1, 2, 1, 7}, ColourCase{2, 3, 2, 2, 11},
                                           ColourCase{2, 1, 1, 1, 4294967295u}, ColourCase{4, 5, 2, 2, 3},
                                           ColourCase{3, 9, 2, 1, 1}, ColourCase{2, 2, 1, 3, 5},
                                           ColourCase{1, 8, 3, 4, 2}),
                         [](const ::testing::TestParamInfo<ColourCase>& test_case) {
                           return "Case" + std::to_string(test_case.index);
                         });

}  // namespace
}  // namespace veltrix::gen
