// Finding the base's plane from the start figure's points, which every
// iteration keeps and every turn turns, and turning the mesh onto it.
#include "gen/rest_on_base.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gen/mesh_stats.h"
#include "mesh/surface.h"

namespace veltrix::gen {

namespace {

using Vector = std::array<double, 3>;

// The Pyramid: triangle 0 over points 0, 1, 2 is its base, point 3 its apex.
constexpr std::uint16_t kPyramid = 2;
constexpr std::uint32_t kApex = 3;

// Below the plane by more than this part of the figure's size counts as below,
// beyond the rounding of midpoints stored in single precision.
constexpr double kFlatness = 1e-5;

Vector PointOf(const DenseStore& store, std::uint32_t record) {
  const MeshPoint& point = store.points[record];
  return {ToDouble(Widen(point.x)), ToDouble(Widen(point.y)), ToDouble(Widen(point.z))};
}

Vector Minus(const Vector& p, const Vector& q) { return {p[0] - q[0], p[1] - q[1], p[2] - q[2]}; }
double Dot(const Vector& u, const Vector& w) { return u[0] * w[0] + u[1] * w[1] + u[2] * w[2]; }
Vector Cross(const Vector& u, const Vector& w) {
  return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

// The base's unit normal pointing away from the apex, and a point of the base.
struct BasePlane {
  Vector outward;
  Vector corner;
};

BasePlane BaseOf(const DenseStore& store) {
  const Vector corner = PointOf(store, 0);
  Vector normal = Cross(Minus(PointOf(store, 1), corner), Minus(PointOf(store, 2), corner));
  const double length = std::sqrt(Dot(normal, normal));
  const double towardsApex = Dot(normal, Minus(PointOf(store, kApex), corner));
  for (double& component : normal) component /= towardsApex > 0 ? -length : length;
  return {normal, corner};
}

}  // namespace

std::optional<std::string> CheckRestOnBase(std::uint16_t shape, const DenseStore& store) {
  if (shape != kPyramid)
    return std::string("--rest base: the start figure \"") + ShapeName(shape) + "\" has no closed base";
  const IndexedMesh welded = MakeIndexedMesh(store, true);
  const MeshStats stats = ComputeStats(store, welded);
  if (stats.boundaryEdges > 0)
    return "--rest base: the surface is open (" + std::to_string(stats.boundaryEdges) +
           " boundary edges, see --stats); only a closed surface stands on its base";
  const BasePlane base = BaseOf(store);
  double extent = 0, deepest = 0;
  for (const Position& vertex : welded.vertices) {
    const Vector offset = Minus({vertex[0], vertex[1], vertex[2]}, base.corner);
    extent = std::max(extent, std::sqrt(Dot(offset, offset)));
    deepest = std::max(deepest, Dot(offset, base.outward));
  }
  if (deepest > kFlatness * extent)
    return "--rest base: the base grew outwards, so the figure would stand on the tips of its spikes; it stays "
           "flat with a negative --factor or an inward type such as 4 \"Middle Triangle Inwards\"";
  return std::nullopt;
}

// Rodrigues' rotation taking the unit vector `from` onto `to`; a half turn
// about x when they are opposite.
void TurnOntoBase(IndexedMesh& mesh, const DenseStore& store) {
  const Vector from = BaseOf(store).outward;
  const Vector to = {0, 1, 0};
  const Vector axis = Cross(from, to);
  const double cosine = Dot(from, to);
  std::array<Vector, 3> rotation{};
  if (cosine < -1 + 1e-12) {
    rotation = {Vector{1, 0, 0}, Vector{0, -1, 0}, Vector{0, 0, -1}};
  } else {
    const double k = 1 / (1 + cosine);
    const auto& [x, y, z] = axis;
    rotation = {Vector{1 - k * (y * y + z * z), k * x * y - z, k * x * z + y},
                Vector{k * x * y + z, 1 - k * (x * x + z * z), k * y * z - x},
                Vector{k * x * z - y, k * y * z + x, 1 - k * (x * x + y * y)}};
  }
  for (Position& vertex : mesh.vertices) {
    const Vector p = {vertex[0], vertex[1], vertex[2]};
    for (std::size_t row = 0; row < 3; ++row) vertex[row] = static_cast<Float32>(Dot(rotation[row], p));
  }
}

}  // namespace veltrix::gen
