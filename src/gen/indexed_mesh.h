// The surface as a vertex list and faces, for the modelling formats: either
// one vertex per point record in use, or welded by identical coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"

namespace veltrix::gen {

// The 32-bit IEEE single that OBJ, STL and PLY files carry.
using Float32 = float;
using Position = std::array<Float32, 3>;
using Face = std::array<std::uint32_t, 3>;  // a, b, c as the triangle stores them

struct IndexedMesh {
  std::vector<Position> vertices;
  std::vector<Face> faces;  // in triangle table order
};

// Without welding: the point records that a triangle in use refers to, in
// ascending record order. With welding: records whose three coordinates have
// identical bit patterns share one vertex, in order of first reference.
// `jobs` threads may weld; the mesh is the same for every number.
IndexedMesh MakeIndexedMesh(const DenseStore& store, bool weld, int jobs = 1);
IndexedMesh MakeIndexedMesh(const MeshStore& store, bool weld);

// The least and the most of each coordinate over the vertices; the mesh must have one.
struct MeshBox {
  Position least;
  Position most;
};
MeshBox BoxOf(const IndexedMesh& mesh);

// Scales every vertex about the origin by one factor, so that the largest of
// the mesh's extents along x, y and z becomes `size`. False, with the mesh
// unchanged, when the mesh has no extent at all (no vertices, or one point).
bool ScaleToSize(IndexedMesh& mesh, double size);

}  // namespace veltrix::gen
