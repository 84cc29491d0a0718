// What --stats reports about a surface: its size, the edges of the welded
// surface that are open or shared by more than two triangles, its box and volume.
#pragma once

#include <cstddef>
#include <string>

#include "gen/indexed_mesh.h"
#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"

namespace veltrix::gen {

struct MeshStats {
  std::size_t triangles = 0;
  std::size_t points = 0;  // point records in use, 0 to lastPoint
  std::size_t weldedVertices = 0;
  std::size_t boundaryEdges = 0;     // welded edges used by exactly one triangle
  std::size_t nonManifoldEdges = 0;  // welded edges used by more than two
  Position minimum{};
  Position maximum{};
  double volume = 0;  // signed: positive when the facets run counter-clockwise seen from outside
  bool Closed() const { return boundaryEdges == 0 && nonManifoldEdges == 0; }
  bool Outward() const { return Closed() && volume > 0; }
};

// `welded`: the store's welded mesh as the file holds it (axes, size, placement).
MeshStats ComputeStats(const MeshStore& store, const IndexedMesh& welded);
MeshStats ComputeStats(const DenseStore& store, const IndexedMesh& welded);
MeshStats ComputeStats(std::size_t triangles, std::size_t points, const IndexedMesh& welded);
// One "key: value" line each.
std::string StatsText(const MeshStats& stats);

}  // namespace veltrix::gen
