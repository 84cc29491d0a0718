// Three-dimensional vector arithmetic on MeshPoint values. Arguments are taken
// by value, so the result record may be one of them; only x, y, z are written.
#pragma once

#include <array>

#include "mesh/mesh_store.h"
#include "numeric/real.h"

namespace veltrix {

inline constexpr double kApexRatio = 0.272165527;

void ScaleVector(MeshPoint& result, Real s, MeshPoint v);
void AddVectors(MeshPoint& result, MeshPoint a, MeshPoint b);
void CrossProduct(MeshPoint& result, MeshPoint a, MeshPoint b);
void Interpolate(MeshPoint& result, Real t, MeshPoint a, MeshPoint b);
// The centroid of a, b, c moved along the unit normal by perimeter * apexRatio * f.
// A triangle whose normal has length 0 keeps the centroid.
void DisplacedCentroid(MeshPoint& result, MeshPoint a, MeshPoint b, MeshPoint c, Real f);

// The point's coordinates as the 32-bit floats of the mesh files, each rounded once.
inline std::array<float, 3> FloatsOf(const MeshPoint& point) {
  return {static_cast<float>(ToDouble(Widen(point.x))), static_cast<float>(ToDouble(Widen(point.y))),
          static_cast<float>(ToDouble(Widen(point.z)))};
}

}  // namespace veltrix
