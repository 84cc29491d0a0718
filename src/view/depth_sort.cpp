// Painter's ordering: the triangle table sorted by the sum of its corners' z,
// farthest first, with a Hoare quicksort on a middle pivot.
#include "view/render.h"

namespace veltrix {

namespace {

// Recomputed from the point table at every comparison, never cached.
Wide DepthKey(const MeshPoint* points, const MeshTriangle& triangle) {
  return (Widen(points[triangle.a].z) + Widen(points[triangle.b].z)) + Widen(points[triangle.c].z);
}

struct Split {
  int lowerEnd;    // the lower part is lo..lowerEnd
  int upperStart;  // the upper part is upperStart..hi
};

Split Partition(MeshStore& store, int lo, int hi) {
  MeshTriangle* triangles = store.triangles;
  const MeshPoint* points = store.points;
  // Signed 16-bit indices, as wide as the record numbers; j may end one below lo.
  // The table never exceeds 8126 records, so neither can overflow.
  auto i = static_cast<std::int16_t>(lo);
  auto j = static_cast<std::int16_t>(hi);
  const auto middle = static_cast<std::uint16_t>(static_cast<std::uint16_t>(lo + hi) >> 1);
  const MeshTriangle pivot = triangles[middle];
  do {
    while (DepthKey(points, triangles[i]) < DepthKey(points, pivot)) ++i;
    while (DepthKey(points, pivot) < DepthKey(points, triangles[j])) --j;
    if (i <= j) {
      const MeshTriangle exchanged = triangles[i];
      triangles[i] = triangles[j];
      triangles[j] = exchanged;
      ++i;
      --j;
    }
  } while (i <= j);
  return {j, i};
}

// Recurses into the smaller part and loops on the larger, so the depth stays
// logarithmic; the parts are disjoint, so the order is that of plain recursion.
void SortRange(MeshStore& store, int lo, int hi) {
  while (lo < hi) {
    const Split split = Partition(store, lo, hi);
    if (split.lowerEnd - lo < hi - split.upperStart) {
      SortRange(store, lo, split.lowerEnd);
      lo = split.upperStart;
    } else {
      SortRange(store, split.upperStart, hi);
      hi = split.lowerEnd;
    }
  }
}

}  // namespace

void SortTriangles(MeshStore& store, std::uint16_t lo, std::uint16_t hi) { SortRange(store, lo, hi); }

void SortEveryTriangle(MeshStore& store) {
  if (store.lastTriangle > 0) SortTriangles(store, 0, store.lastTriangle);
}

void SortIfNeeded(MeshStore& store, const DisplaySelection& display) {
  if (display.displayMode != kTransparentMeshMode) SortEveryTriangle(store);
}

}  // namespace veltrix
