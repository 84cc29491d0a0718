// Copying the program's tables into growable ones.
#include "mesh/dense_store.h"

namespace veltrix {

// Copies the used part of both tables, widening the triangle corners to 32 bits and dropping each
// triangle's colour.
DenseStore DenseCopyOf(const MeshStore& store) {
  DenseStore dense;
  // lastPoint is an index, so a value of 0 still copies one point.
  dense.points.assign(store.points, store.points + store.lastPoint + 1);
  dense.triangles.reserve(std::size_t{store.lastTriangle} + 1);
  for (std::uint32_t t = 0; t <= store.lastTriangle; ++t) {
    const MeshTriangle& triangle = store.triangles[t];
    dense.triangles.push_back({triangle.a, triangle.b, triangle.c});
  }
  return dense;
}

}  // namespace veltrix
