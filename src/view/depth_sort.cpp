// Painter's ordering: the triangle table sorted by the sum of its corners' z,
// farthest first, with a Hoare quicksort on a middle pivot.
#include <vector>

#include "numeric/ordered_key.h"
#include "view/render.h"

namespace veltrix {

namespace {

// A triangle with its depth key, worked out once per sort: the key is a pure
// function of the stored corners, so comparing these integers makes exactly
// the comparisons of the key sums and the sort the same permutation.
struct KeyedTriangle {
  OrderedKey key;
  MeshTriangle triangle;
};

OrderedKey DepthKey(const MeshPoint* points, const MeshTriangle& triangle) {
  return OrderedKeyOf((Widen(points[triangle.a].z) + Widen(points[triangle.b].z)) + Widen(points[triangle.c].z));
}

struct Split {
  int lowerEnd;    // the lower part is lo..lowerEnd
  int upperStart;  // the upper part is upperStart..hi
};

Split Partition(KeyedTriangle* table, int lo, int hi) {
  // Signed 16-bit indices, as wide as the record numbers; j may end one below lo.
  // The table never exceeds 8126 records, so neither can overflow.
  auto i = static_cast<std::int16_t>(lo);
  auto j = static_cast<std::int16_t>(hi);
  const auto middle = static_cast<std::uint16_t>(static_cast<std::uint16_t>(lo + hi) >> 1);
  const OrderedKey pivot = table[middle].key;
  do {
    while (table[i].key < pivot) ++i;
    while (pivot < table[j].key) --j;
    if (i <= j) {
      const KeyedTriangle exchanged = table[i];
      table[i] = table[j];
      table[j] = exchanged;
      ++i;
      --j;
    }
  } while (i <= j);
  return {j, i};
}

// Recurses into the smaller part and loops on the larger, so the depth stays
// logarithmic; the parts are disjoint, so the order is that of plain recursion.
void SortRange(KeyedTriangle* table, int lo, int hi) {
  while (lo < hi) {
    const Split split = Partition(table, lo, hi);
    if (split.lowerEnd - lo < hi - split.upperStart) {
      SortRange(table, lo, split.lowerEnd);
      lo = split.upperStart;
    } else {
      SortRange(table, split.upperStart, hi);
      hi = split.lowerEnd;
    }
  }
}

}  // namespace

void SortTriangles(MeshStore& store, std::uint16_t lo, std::uint16_t hi) {
  if (lo >= hi) return;
  // Indexed as the triangle table, so that the partition takes the same middles.
  std::vector<KeyedTriangle> table(std::size_t{hi} + 1);
  for (std::uint32_t t = lo; t <= hi; ++t) table[t] = {DepthKey(store.points, store.triangles[t]), store.triangles[t]};
  SortRange(table.data(), lo, hi);
  for (std::uint32_t t = lo; t <= hi; ++t) store.triangles[t] = table[t].triangle;
}

void SortEveryTriangle(MeshStore& store) {
  if (store.lastTriangle > 0) SortTriangles(store, 0, store.lastTriangle);
}

void SortIfNeeded(MeshStore& store, const DisplaySelection& display) {
  if (display.displayMode != kTransparentMeshMode) SortEveryTriangle(store);
}

}  // namespace veltrix
