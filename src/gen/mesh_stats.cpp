// Counting the edges of the welded surface and measuring its box and volume.
#include "gen/mesh_stats.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace veltrix::gen {

namespace {

// An edge without direction: the two vertex numbers, smaller first.
std::uint64_t EdgeKey(std::uint32_t first, std::uint32_t second) {
  return (std::uint64_t{std::min(first, second)} << 32) | std::max(first, second);
}

void CountEdges(const IndexedMesh& mesh, MeshStats& stats) {
  std::unordered_map<std::uint64_t, std::size_t> uses;
  for (const Face& face : mesh.faces) {
    ++uses[EdgeKey(face[0], face[1])];
    ++uses[EdgeKey(face[1], face[2])];
    ++uses[EdgeKey(face[2], face[0])];
  }
  for (const auto& [edge, count] : uses) {
    if (count == 1) ++stats.boundaryEdges;
    if (count > 2) ++stats.nonManifoldEdges;
  }
}

// Over the corners in use only, as the scene file's extents.
void MeasureBox(const IndexedMesh& mesh, MeshStats& stats) {
  stats.minimum = stats.maximum = mesh.vertices.front();
  for (const Position& vertex : mesh.vertices) {
    for (int axis = 0; axis < 3; ++axis) {
      stats.minimum[axis] = std::min(stats.minimum[axis], vertex[axis]);
      stats.maximum[axis] = std::max(stats.maximum[axis], vertex[axis]);
    }
  }
}

// The sum of the tetrahedra from the origin to each facet, in double.
double SignedVolume(const IndexedMesh& mesh) {
  double volume = 0;
  for (const Face& face : mesh.faces) {
    const Position& a = mesh.vertices[face[0]];
    const Position& b = mesh.vertices[face[1]];
    const Position& c = mesh.vertices[face[2]];
    const double cross[3] = {double{b[1]} * c[2] - double{b[2]} * c[1], double{b[2]} * c[0] - double{b[0]} * c[2],
                             double{b[0]} * c[1] - double{b[1]} * c[0]};
    volume += a[0] * cross[0] + a[1] * cross[1] + a[2] * cross[2];
  }
  return volume / 6;
}

std::string Line(const char* key, const std::string& value) { return std::string(key) + ": " + value + "\n"; }

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

// "min x", "min y", "min z" (or max): one line per axis, easy to pick out in a script.
std::string BoxLines(const char* bound, const Position& position) {
  std::string lines;
  for (int axis = 0; axis < 3; ++axis) {
    const std::string key = std::string(bound) + " " + "xyz"[axis];
    lines += Line(key.c_str(), Number(position[axis]));
  }
  return lines;
}

}  // namespace

MeshStats ComputeStats(const MeshStore& store, const IndexedMesh& welded) {
  return ComputeStats(std::size_t{store.lastTriangle} + 1, std::size_t{store.lastPoint} + 1, welded);
}

MeshStats ComputeStats(const DenseStore& store, const IndexedMesh& welded) {
  return ComputeStats(store.triangles.size(), store.points.size(), welded);
}

MeshStats ComputeStats(std::size_t triangles, std::size_t points, const IndexedMesh& welded) {
  MeshStats stats;
  stats.triangles = triangles;
  stats.points = points;
  stats.weldedVertices = welded.vertices.size();
  CountEdges(welded, stats);
  MeasureBox(welded, stats);
  stats.volume = SignedVolume(welded);
  return stats;
}

std::string StatsText(const MeshStats& stats) {
  return Line("triangles", std::to_string(stats.triangles)) + Line("points", std::to_string(stats.points)) +
         Line("welded vertices", std::to_string(stats.weldedVertices)) +
         Line("boundary edges", std::to_string(stats.boundaryEdges)) +
         Line("non-manifold edges", std::to_string(stats.nonManifoldEdges)) + BoxLines("min", stats.minimum) +
         BoxLines("max", stats.maximum) + Line("closed", stats.Closed() ? "yes" : "no") +
         Line("volume", Number(stats.volume)) + Line("outward", stats.Outward() ? "yes" : "no");
}

}  // namespace veltrix::gen
