// Painter's ordering: the triangle table sorted by the sum of its corners' z,
// farthest first, with a Hoare quicksort on a middle pivot.
#include <algorithm>
#include <cmath>
#include <vector>

#include "numeric/ordered_key.h"
#include "numeric/rounded_double.h"
#include "view/render.h"

namespace veltrix {

namespace {

// A triangle with its depth key, worked out once per sort: the key is a pure
// function of the stored corners, so comparing these integers makes exactly
// the comparisons of the key sums and the sort the same permutation.
template <typename Key>
struct Keyed {
  Key key;
  MeshTriangle triangle;
};

template <typename Key>
bool KeyBefore(const Keyed<Key>& first, const Keyed<Key>& second) {
  return first.key < second.key;
}

#if !VELTRIX_SOFTWARE_REAL
// a + b in doubles, and whether it is exact.
bool ExactSum(double a, double b, double& sum) {
  sum = RoundedToDouble(a + b);
  return IsExactSum(a, b, sum);
}

// The coprocessor build's depth sum in doubles when both of its additions are
// exact there: then the extended sums are exact too, and the same value.
bool ExactDepthSumInDoubles(const MeshPoint* points, const MeshTriangle& triangle, double& sum) {
  double pair = 0;
  return ExactSum(points[triangle.a].z, points[triangle.b].z, pair) && ExactSum(pair, points[triangle.c].z, sum);
}
#endif

// The triangle with the key of its depth sum, and that sum as a double for the ranking.
Keyed<OrderedKey> KeyedByDepth(const MeshPoint* points, const MeshTriangle& triangle, double& depth) {
#if VELTRIX_SOFTWARE_REAL
  // On the software real's chain type: the same bits as its own sums, without unpacking.
  const ChainWide sum =
      (ChainWide(points[triangle.a].z) + ChainWide(points[triangle.b].z)) + ChainWide(points[triangle.c].z);
  depth = sum.Value();
  return {OrderedKeyOf(FromChain(sum)), triangle};
#else
  // The extended value's key would be read back from memory in pieces, which stalls.
  if (ExactDepthSumInDoubles(points, triangle, depth)) return {OrderedKeyOfDouble(depth), triangle};
  const Wide sum = (Widen(points[triangle.a].z) + Widen(points[triangle.b].z)) + Widen(points[triangle.c].z);
  depth = ToDouble(sum);
  return {OrderedKeyOf(sum), triangle};
#endif
}

struct Split {
  int lowerEnd;    // the lower part is lo..lowerEnd
  int upperStart;  // the upper part is upperStart..hi
};

template <typename Key>
Split Partition(Keyed<Key>* table, int lo, int hi) {
  // Signed 16-bit indices, as wide as the record numbers; j may end one below lo.
  // The table never exceeds 8126 records, so neither can overflow.
  auto i = static_cast<std::int16_t>(lo);
  auto j = static_cast<std::int16_t>(hi);
  const auto middle = static_cast<std::uint16_t>(static_cast<std::uint16_t>(lo + hi) >> 1);
  const Key pivot = table[middle].key;
  do {
    while (table[i].key < pivot) ++i;
    while (pivot < table[j].key) --j;
    if (i <= j) {
      const Keyed<Key> exchanged = table[i];
      table[i] = table[j];
      table[j] = exchanged;
      ++i;
      --j;
    }
  } while (i <= j);
  return {j, i};
}

// The working tables of a sort, kept from one sort to the next: a turn sorts
// the same number of triangles every frame, so after the first they need no
// new allocation.
template <typename Key>
struct SortBuffers {
  std::vector<Keyed<Key>> table;    // indexed as the triangle table
  std::vector<double> depths;       // the same, as doubles
  std::vector<Keyed<Key>> ranked;   // the table in key order
  std::vector<int> tiesBefore;      // equal neighbours in ranked up to each place
  std::vector<Keyed<Key>> pending;  // the records being put into buckets
  std::vector<int> starts;          // where each bucket begins
  std::vector<int> buckets;         // each record's bucket
  std::vector<int> next;            // where each bucket's next record goes
};

// Sorts by key with any method: a bucket per record on a monotone map of the
// depth, each bucket sorted on its own.
template <typename Key>
void Rank(SortBuffers<Key>& buffers, int lo, int hi) {
  const std::vector<double>& depths = buffers.depths;
  std::vector<Keyed<Key>>& ranked = buffers.ranked;
  const auto [lowest, highest] = std::minmax_element(depths.begin() + lo, depths.begin() + hi + 1);
  const int count = hi - lo + 1;
  const double spread = *highest - *lowest;
  // Rounded subtraction and multiplication by a positive factor never reverse
  // two depths, so the buckets come in key order.
  double perUnit = spread > 0 ? (count - 1) / spread : 0.0;
  if (!std::isfinite(perUnit)) perUnit = 0.0;  // a spread too small to divide by: one bucket
  std::vector<int>& starts = buffers.starts;
  std::vector<int>& buckets = buffers.buckets;
  starts.assign(static_cast<std::size_t>(count) + 1, 0);
  buckets.resize(static_cast<std::size_t>(count));
  for (int t = lo; t <= hi; ++t) {
    const int bucket = std::min(count - 1, static_cast<int>((depths[t] - *lowest) * perUnit));
    buckets[t - lo] = bucket;
    ++starts[bucket + 1];
  }
  for (int b = 0; b < count; ++b) starts[b + 1] += starts[b];
  std::vector<int>& next = buffers.next;
  next.assign(starts.begin(), starts.end() - 1);
  std::vector<Keyed<Key>>& pending = buffers.pending;
  pending.assign(buffers.table.begin() + lo, buffers.table.begin() + hi + 1);
  for (int t = 0; t < count; ++t) ranked[lo + next[buckets[t]]++] = pending[t];
  for (int b = 0; b < count; ++b) {
    Keyed<Key>* first = ranked.data() + lo + starts[b];
    Keyed<Key>* last = ranked.data() + lo + starts[b + 1];
    if (last - first > 1) std::sort(first, last, KeyBefore<Key>);
  }
}

// The Hoare sort of a table whose sorted order is known beforehand: a part
// without two equal keys can only end in that order, so the partitions are
// followed only into parts where equal keys meet and their order depends on
// the exchanges.
template <typename Key>
class DepthSorter {
 public:
  DepthSorter(SortBuffers<Key>& buffers, int lo, int hi)
      : table_(buffers.table.data()), lo_(lo), hi_(hi), ranked_(buffers.ranked), tiesBefore_(buffers.tiesBefore) {
    ranked_.resize(std::size_t(hi) + 1);
    Rank(buffers, lo, hi);
    tiesBefore_.resize(std::size_t(hi) + 1);
    tiesBefore_[lo] = 0;
    for (int p = lo; p < hi; ++p) tiesBefore_[p + 1] = tiesBefore_[p] + (ranked_[p].key == ranked_[p + 1].key ? 1 : 0);
  }

  // Recurses into the smaller part and loops on the larger, so the depth stays
  // logarithmic; the parts are disjoint, so the order is that of plain recursion.
  void SortRange(int lo, int hi) {
    while (lo < hi) {
      if (PlaceDistinct(lo, hi)) return;
      const Split split = Partition(table_, lo, hi);
      if (split.lowerEnd - lo < hi - split.upperStart) {
        SortRange(lo, split.lowerEnd);
        lo = split.upperStart;
      } else {
        SortRange(split.upperStart, hi);
        hi = split.lowerEnd;
      }
    }
  }

 private:
  // A part holds the keys ranked at its own positions (every partition leaves
  // smaller-or-equal keys below, greater-or-equal above); when they are all
  // distinct, the part is put in key order at once.
  bool PlaceDistinct(int lo, int hi) {
    if (tiesBefore_[hi] != tiesBefore_[lo]) return false;
    const bool sharedBelow = lo > lo_ && ranked_[lo - 1].key == ranked_[lo].key;
    const bool sharedAbove = hi < hi_ && ranked_[hi + 1].key == ranked_[hi].key;
    if (sharedBelow || sharedAbove) {
      // Which of the equal records lies here is the exchanges' doing: sort these.
      std::sort(table_ + lo, table_ + hi + 1, KeyBefore<Key>);
    } else {
      std::copy(ranked_.begin() + lo, ranked_.begin() + hi + 1, table_ + lo);
    }
    return true;
  }

  Keyed<Key>* table_;
  int lo_;
  int hi_;
  std::vector<Keyed<Key>>& ranked_;
  std::vector<int>& tiesBefore_;
};

// Sorts the keyed table of `buffers`, filled for lo..hi, and writes the
// triangles back in its order.
template <typename Key>
void SortByKeys(MeshStore& store, int lo, int hi, SortBuffers<Key>& buffers) {
  DepthSorter<Key> sorter(buffers, lo, hi);
  sorter.SortRange(lo, hi);
  for (int t = lo; t <= hi; ++t) store.triangles[t] = buffers.table[t].triangle;
}

template <typename Key>
void SizeToTable(SortBuffers<Key>& buffers, std::uint16_t hi) {
  // Indexed as the triangle table, so that the partition takes the same middles.
  buffers.table.resize(std::size_t{hi} + 1);
  buffers.depths.resize(std::size_t{hi} + 1);
}

#if !VELTRIX_SOFTWARE_REAL
// The keys of doubles when every depth sum is exact in doubles, as they
// nearly always are: half the size of the extended keys, so the sort moves
// half the bytes.
bool SortedByDoubleKeys(MeshStore& store, std::uint16_t lo, std::uint16_t hi) {
  thread_local SortBuffers<std::uint64_t> buffers;
  SizeToTable(buffers, hi);
  for (std::uint32_t t = lo; t <= hi; ++t) {
    double& depth = buffers.depths[t];
    if (!ExactDepthSumInDoubles(store.points, store.triangles[t], depth)) return false;
    buffers.table[t] = {DoubleOrderKey(depth), store.triangles[t]};
  }
  SortByKeys(store, lo, hi, buffers);
  return true;
}
#endif

}  // namespace

// Kept: the order is the Hoare quicksort's on a middle pivot, equal keys included; pictures and files show it.
void SortTriangles(MeshStore& store, std::uint16_t lo, std::uint16_t hi) {
  if (lo >= hi) return;
#if !VELTRIX_SOFTWARE_REAL
  if (SortedByDoubleKeys(store, lo, hi)) return;
#endif
  thread_local SortBuffers<OrderedKey> buffers;
  SizeToTable(buffers, hi);
  for (std::uint32_t t = lo; t <= hi; ++t)
    buffers.table[t] = KeyedByDepth(store.points, store.triangles[t], buffers.depths[t]);
  SortByKeys(store, lo, hi, buffers);
}

void SortEveryTriangle(MeshStore& store) {
  if (store.lastTriangle > 0) SortTriangles(store, 0, store.lastTriangle);
}

void SortIfNeeded(MeshStore& store, const DisplaySelection& display) {
  if (display.displayMode != kTransparentMeshMode) SortEveryTriangle(store);
}

}  // namespace veltrix
