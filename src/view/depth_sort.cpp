// Painter's ordering: the triangle table sorted by the sum of its corners' z,
// farthest first, with a Hoare quicksort on a middle pivot.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "numeric/ordered_key.h"
#include "numeric/real48_double.h"
#include "numeric/rounded_double.h"
#include "view/hoare_partition.h"
#include "view/render.h"

namespace veltrix {

namespace {

// A triangle with its depth key, worked out once per sort: the key is a pure
// function of the stored corners, so comparing these integers makes exactly
// the comparisons of the key sums and the sort the same permutation.
template <typename Key, typename Triangle>
struct Keyed {
  Key key;
  Triangle triangle;
};

// veltrix-gen's: twenty bytes, not twenty-four, since two tables of them are
// the sort's largest part at millions of triangles.
#pragma pack(push, 4)
template <>
struct Keyed<std::uint64_t, DenseTriangle> {
  std::uint64_t key;
  DenseTriangle triangle;
};
#pragma pack(pop)
static_assert(sizeof(Keyed<std::uint64_t, DenseTriangle>) == 20);

template <typename Entry>
bool KeyBefore(const Entry& first, const Entry& second) {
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
template <typename Triangle>
bool ExactDepthSumInDoubles(const MeshPoint* points, const Triangle& triangle, double& sum) {
  double pair = 0;
  return ExactSum(points[triangle.a].z, points[triangle.b].z, pair) && ExactSum(pair, points[triangle.c].z, sum);
}
#endif

// The triangle with the key of its depth sum, and that sum as a double for the ranking.
template <typename Triangle>
Keyed<OrderedKey, Triangle> KeyedByDepth(const MeshPoint* points, const Triangle& triangle, double& depth) {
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

// Parts smaller than this are not worth a fork.
constexpr int kForkedPart = 1 << 16;

// The record numbers of a table: the program's are signed 16-bit, as wide as
// its record numbers (its table never exceeds 8126 records, so neither
// overflows); veltrix-gen's growable tables, of at most INT32_MAX records, in 64 bits.
template <typename Triangle>
struct IndicesOf {
  using Signed = std::int64_t;
  using Unsigned = std::uint64_t;
};
template <>
struct IndicesOf<MeshTriangle> {
  using Signed = std::int16_t;
  using Unsigned = std::uint16_t;
};

// The working tables of a sort, kept from one sort to the next: a turn sorts
// the same number of triangles every frame, so after the first they need no
// new allocation. Lean ones (veltrix-gen's, as large as its mesh) give each
// table back as soon as it has served.
template <typename Entry>
struct SortBuffers {
  GrowableTable<Entry> table;   // indexed as the triangle table; every record in use written before read
  std::vector<double> depths;   // the same, as doubles, for keys that are not doubles themselves
  GrowableTable<Entry> ranked;  // the table in key order
  std::vector<int> tiesBefore;  // equal neighbours in ranked up to each place
  std::vector<int> starts;      // where each bucket begins, then where it ends
  bool lean = false;
};

template <typename Table>
void GiveBack(Table& table) {
  Table().swap(table);
}

// body(first, last) over lo..hi, in parts that the fork may run at once;
// for work whose parts touch disjoint records only.
template <typename Body>
void InParts(int lo, int hi, const ForkJoin& fork, const Body& body) {
  if (!fork || hi - lo < kForkedPart) {
    body(lo, hi);
    return;
  }
  const int middle = lo + (hi - lo) / 2;
  fork([&] { InParts(lo, middle, fork, body); }, [&] { InParts(middle + 1, hi, fork, body); });
}

// Tables at least this large are ranked and partitioned in pieces by the fork.
constexpr int kTableInPieces = 1 << 16;
constexpr int kPieces = 8;
// Below this many records a part is partitioned by the plain loop.
constexpr int kPartitionedAlone = 1 << 18;
constexpr int kPartitionPieces = 16;

int PiecesFor(int count, const ForkJoin& fork) { return fork && count >= kTableInPieces ? kPieces : 1; }

// The first place of piece `piece` of `pieces` of lo..hi.
int PieceStart(int lo, int hi, int pieces, int piece) {
  return lo + static_cast<int>((std::int64_t{hi} - lo + 1) * piece / pieces);
}

// The least and the most depth of lo..hi.
template <typename DepthOf>
std::pair<double, double> DepthRange(int lo, int hi, int pieces, const ForkJoin& fork, const DepthOf& depthOf) {
  std::vector<std::pair<double, double>> ranges(static_cast<std::size_t>(pieces));
  ForEachPiece(0, pieces, fork, [&](int piece) {
    const int first = PieceStart(lo, hi, pieces, piece);
    double least = depthOf(first);
    double most = least;
    const int end = PieceStart(lo, hi, pieces, piece + 1);
    for (int t = first + 1; t < end; ++t) {
      const double depth = depthOf(t);
      least = std::min(least, depth);
      most = std::max(most, depth);
    }
    ranges[piece] = {least, most};
  });
  std::pair<double, double> range = ranges[0];
  for (const auto& [least, most] : ranges) range = {std::min(range.first, least), std::max(range.second, most)};
  return range;
}

// Counts become places: each piece's start in each bucket, the buckets in
// order and the pieces in order within each; counts[piece * buckets + bucket].
void PlacesFromCounts(std::vector<int>& counts, int buckets, int pieces, const ForkJoin& fork) {
  const auto rangeStart = [&](int range) { return PieceStart(0, buckets - 1, pieces, range); };
  std::vector<int> before(static_cast<std::size_t>(pieces) + 1, 0);
  // The pieces of the buckets after the first need the records in the buckets before them.
  ForEachPiece(1, pieces, fork, [&](int range) {
    const int end = rangeStart(range);
    for (int b = rangeStart(range - 1); b < end; ++b) {
      for (int piece = 0; piece < pieces; ++piece) before[range] += counts[std::size_t(piece) * buckets + b];
    }
  });
  for (int range = 1; range < pieces; ++range) before[range] += before[range - 1];
  ForEachPiece(0, pieces, fork, [&](int range) {
    int place = before[range];
    const int end = rangeStart(range + 1);
    for (int b = rangeStart(range); b < end; ++b) {
      for (int piece = 0; piece < pieces; ++piece) {
        int& count = counts[std::size_t(piece) * buckets + b];
        const int records = count;
        count = place;
        place += records;
      }
    }
  });
}

// Sorts by key with any method: a bucket per record on a monotone map of the
// depth, each bucket sorted on its own; the order of equal keys is of no
// account. depthOf(t): the depth of table[t] as a double. Large tables are
// counted and scattered in pieces, each with counts of its own.
template <typename Entry, typename DepthOf>
void Rank(SortBuffers<Entry>& buffers, int lo, int hi, const ForkJoin& fork, const DepthOf& depthOf) {
  GrowableTable<Entry>& ranked = buffers.ranked;
  const int count = hi - lo + 1;
  const int pieces = PiecesFor(count, fork);
  const std::pair<double, double> depths = DepthRange(lo, hi, pieces, fork, depthOf);
  const double least = depths.first;
  const double most = depths.second;
  // Lean tables take a bucket per four records (eight in pieces): at most four
  // bytes a record of counts, and buckets still small enough to sort on their own.
  const int recordsPerBucket = pieces > 1 ? 8 : 4;
  const int bucketCount = buffers.lean ? std::max(1, count / recordsPerBucket) : count;
  const double spread = most - least;
  // Rounded subtraction and multiplication by a positive factor never reverse
  // two depths, so the buckets come in key order.
  double perUnit = spread > 0 ? (bucketCount - 1) / spread : 0.0;
  if (!std::isfinite(perUnit)) perUnit = 0.0;  // a spread too small to divide by: one bucket
  const auto bucketOf = [&](int t) {
    return std::min(bucketCount - 1, static_cast<int>((depthOf(t) - least) * perUnit));
  };
  std::vector<int>& places = buffers.starts;
  places.assign(std::size_t(pieces) * bucketCount, 0);
  ForEachPiece(0, pieces, fork, [&](int piece) {
    int* counts = places.data() + std::size_t(piece) * bucketCount;
    const int end = PieceStart(lo, hi, pieces, piece + 1);
    for (int t = PieceStart(lo, hi, pieces, piece); t < end; ++t) {
      ++counts[bucketOf(t)];
    }
  });
  PlacesFromCounts(places, bucketCount, pieces, fork);
  // Each piece's place in a bucket moves on as it fills; the last piece's ends where the next bucket begins.
  const Entry* table = buffers.table.data();
  ForEachPiece(0, pieces, fork, [&](int piece) {
    int* next = places.data() + std::size_t(piece) * bucketCount;
    const int end = PieceStart(lo, hi, pieces, piece + 1);
    for (int t = PieceStart(lo, hi, pieces, piece); t < end; ++t) {
      ranked[lo + next[bucketOf(t)]++] = table[t];
    }
  });
  const int* ends = places.data() + std::size_t(pieces - 1) * bucketCount;
  // More ranges than pieces, since the buckets hold unequal numbers of records.
  const int ranges = pieces > 1 ? 4 * pieces : 1;
  ForEachPiece(0, ranges, fork, [&](int range) {
    const int end = PieceStart(0, bucketCount - 1, ranges, range + 1);
    for (int b = PieceStart(0, bucketCount - 1, ranges, range); b < end; ++b) {
      Entry* first = ranked.data() + lo + (b == 0 ? 0 : ends[b - 1]);
      Entry* last = ranked.data() + lo + ends[b];
      if (last - first > 1) std::sort(first, last, KeyBefore<Entry>);
    }
  });
  if (buffers.lean) GiveBack(places);
}

// tiesBefore[p]: the equal neighbours in ranked lo..p, counted in pieces.
template <typename Entry>
void CountTies(const GrowableTable<Entry>& ranked, std::vector<int>& tiesBefore, int lo, int hi, const ForkJoin& fork) {
  const int pieces = PiecesFor(hi - lo + 1, fork);
  const auto tieAt = [&](int p) { return ranked[p].key == ranked[p + 1].key ? 1 : 0; };
  // Piece k holds places PieceStart(k) + 1 up to PieceStart(k + 1), each counting the tie just below it.
  std::vector<int> before(static_cast<std::size_t>(pieces), 0);
  ForEachPiece(1, pieces, fork, [&](int piece) {
    for (int p = PieceStart(lo, hi, pieces, piece - 1); p < PieceStart(lo, hi, pieces, piece); ++p) {
      before[piece] += tieAt(p);
    }
  });
  for (int piece = 1; piece < pieces; ++piece) before[piece] += before[piece - 1];
  tiesBefore[lo] = 0;
  ForEachPiece(0, pieces, fork, [&](int piece) {
    int ties = before[piece];
    const int last = piece + 1 == pieces ? hi : PieceStart(lo, hi, pieces, piece + 1);
    for (int p = PieceStart(lo, hi, pieces, piece); p < last; ++p) {
      ties += tieAt(p);
      tiesBefore[p + 1] = ties;
    }
  });
}

// The Hoare sort of a table whose sorted order is known beforehand: a part
// without two equal keys can only end in that order, so the partitions are
// followed only into parts where equal keys meet and their order depends on
// the exchanges.
template <typename Entry>
class DepthSorter {
 public:
  template <typename DepthOf>
  DepthSorter(SortBuffers<Entry>& buffers, int lo, int hi, const ForkJoin& fork, const DepthOf& depthOf)
      : table_(buffers.table.data()),
        lo_(lo),
        hi_(hi),
        ranked_(buffers.ranked),
        tiesBefore_(buffers.tiesBefore),
        fork_(fork) {
    ranked_.resize(std::size_t(hi) + 1);
    Rank(buffers, lo, hi, fork, depthOf);
    tiesBefore_.resize(std::size_t(hi) + 1);
    CountTies(ranked_, tiesBefore_, lo, hi, fork);
  }

  // Recurses into the smaller part and loops on the larger, so the depth stays
  // logarithmic; the parts are disjoint, so the order is that of plain
  // recursion, and large parts may be sorted at once by the fork.
  void SortRange(int lo, int hi) {
    while (lo < hi) {
      if (PlaceDistinct(lo, hi)) return;
      const Split split = PartitionOf(lo, hi);
      if (fork_ && hi - lo >= kForkedPart) {
        fork_([&] { SortRange(lo, split.lowerEnd); }, [&] { SortRange(split.upperStart, hi); });
        return;
      }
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
  Split PartitionOf(int lo, int hi) {
    using Indices = IndicesOf<decltype(Entry::triangle)>;
    if (fork_ && hi - lo >= kPartitionedAlone) return PartitionInPieces(table_, lo, hi, kPartitionPieces, fork_);
    return Partition<typename Indices::Signed, typename Indices::Unsigned>(table_, lo, hi);
  }

  // A part holds the keys ranked at its own positions (every partition leaves
  // smaller-or-equal keys below, greater-or-equal above); when they are all
  // distinct, the part is put in key order at once.
  bool PlaceDistinct(int lo, int hi) {
    if (tiesBefore_[hi] != tiesBefore_[lo]) return false;
    const bool sharedBelow = lo > lo_ && ranked_[lo - 1].key == ranked_[lo].key;
    const bool sharedAbove = hi < hi_ && ranked_[hi + 1].key == ranked_[hi].key;
    if (sharedBelow || sharedAbove) {
      // Which of the equal records lies here is the exchanges' doing: sort these.
      std::sort(table_ + lo, table_ + hi + 1, KeyBefore<Entry>);
    } else {
      std::copy(ranked_.begin() + lo, ranked_.begin() + hi + 1, table_ + lo);
    }
    return true;
  }

  Entry* table_;
  int lo_;
  int hi_;
  GrowableTable<Entry>& ranked_;
  std::vector<int>& tiesBefore_;
  const ForkJoin& fork_;
};

// Sorts the keyed table of `buffers`, filled for lo..hi.
template <typename Entry, typename DepthOf>
void OrderByKeys(int lo, int hi, SortBuffers<Entry>& buffers, const ForkJoin& fork, const DepthOf& depthOf) {
  DepthSorter<Entry> sorter(buffers, lo, hi, fork, depthOf);
  sorter.SortRange(lo, hi);
  if (buffers.lean) {
    GiveBack(buffers.ranked);
    GiveBack(buffers.tiesBefore);
    GiveBack(buffers.depths);
  }
}

// The triangles of the sorted table, in its order.
template <typename Entry, typename Triangle>
void WriteBack(Triangle* triangles, int lo, int hi, SortBuffers<Entry>& buffers, const ForkJoin& fork) {
  InParts(lo, hi, fork, [&](int first, int last) {
    for (int t = first; t <= last; ++t) triangles[t] = buffers.table[t].triangle;
  });
  if (buffers.lean) GiveBack(buffers.table);
}

#if !VELTRIX_SOFTWARE_REAL
// The double an order key of DoubleOrderKey was made from (zero as +0).
double DoubleOfOrderKey(std::uint64_t key) {
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  return DoubleOfBits((key & kTop) != 0 ? key & ~kTop : ~key);
}
#endif

// The sort of one kind of triangle table, with its working tables, in three
// steps, so that the triangle table itself can be given back while the keyed
// table holds its records: Fill, Order, WriteBack.
template <typename Triangle>
class TableSorter {
 public:
  explicit TableSorter(bool lean = false) {
#if !VELTRIX_SOFTWARE_REAL
    doubles_.lean = lean;
#endif
    extended_.lean = lean;
  }

  void Fill(const MeshPoint* points, const Triangle* triangles, int lo, int hi, const ForkJoin& fork) {
#if !VELTRIX_SOFTWARE_REAL
    doubleKeys_ = FilledWithDoubleKeys(points, triangles, lo, hi, fork);
    if (doubleKeys_) return;
    GiveBackIfLean(doubles_.table);
#endif
    extended_.table.resize(std::size_t(hi) + 1);
    extended_.depths.resize(std::size_t(hi) + 1);
    InParts(lo, hi, fork, [&](int first, int last) {
      for (int t = first; t <= last; ++t) extended_.table[t] = KeyedByDepth(points, triangles[t], extended_.depths[t]);
    });
  }

  void Order(int lo, int hi, const ForkJoin& fork) {
#if !VELTRIX_SOFTWARE_REAL
    if (doubleKeys_) {
      const auto* table = &doubles_.table;
      OrderByKeys(lo, hi, doubles_, fork, [table](int t) { return DoubleOfOrderKey((*table)[t].key); });
      return;
    }
#endif
    const auto* depths = &extended_.depths;
    OrderByKeys(lo, hi, extended_, fork, [depths](int t) { return (*depths)[t]; });
  }

  void WriteBack(Triangle* triangles, int lo, int hi, const ForkJoin& fork) {
#if !VELTRIX_SOFTWARE_REAL
    if (doubleKeys_) {
      veltrix::WriteBack(triangles, lo, hi, doubles_, fork);
      return;
    }
#endif
    veltrix::WriteBack(triangles, lo, hi, extended_, fork);
  }

 private:
  template <typename Table>
  void GiveBackIfLean(Table& table) {
    if (extended_.lean) GiveBack(table);
  }

#if !VELTRIX_SOFTWARE_REAL
  // The keys of doubles when every depth sum is exact in doubles, as they
  // nearly always are: half the size of the extended keys, so the sort moves
  // half the bytes, and the depths are the keys' own.
  bool FilledWithDoubleKeys(const MeshPoint* points, const Triangle* triangles, int lo, int hi, const ForkJoin& fork) {
    // Indexed as the triangle table, so that the partition takes the same middles.
    doubles_.table.resize(std::size_t(hi) + 1);
    std::atomic<bool> exact = true;
    InParts(lo, hi, fork, [&](int first, int last) {
      for (int t = first; t <= last && exact.load(std::memory_order_relaxed); ++t) {
        double depth = 0;
        if (!ExactDepthSumInDoubles(points, triangles[t], depth)) {
          exact = false;
          return;
        }
        doubles_.table[t] = {DoubleOrderKey(depth), triangles[t]};
      }
    });
    return exact;
  }

  SortBuffers<Keyed<std::uint64_t, Triangle>> doubles_;
  bool doubleKeys_ = false;
#endif
  SortBuffers<Keyed<OrderedKey, Triangle>> extended_;
};

}  // namespace

// Kept: the order is the Hoare quicksort's on a middle pivot, equal keys included; pictures and files show it.
void SortTriangles(MeshStore& store, std::uint16_t lo, std::uint16_t hi) {
  if (lo >= hi) return;
  thread_local TableSorter<MeshTriangle> sorter;
  const ForkJoin inTurn;
  sorter.Fill(store.points, store.triangles, lo, hi, inTurn);
  sorter.Order(lo, hi, inTurn);
  sorter.WriteBack(store.triangles, lo, hi, inTurn);
}

void SortEveryTriangle(MeshStore& store) {
  if (store.lastTriangle > 0) SortTriangles(store, 0, store.lastTriangle);
}

// The same order on veltrix-gen's growable tables. Their working tables are
// as large as the mesh, so each goes as soon as it has served, and the
// triangle table itself while the keyed table holds its records.
void SortEveryTriangle(DenseStore& store, const ForkJoin& fork) {
  if (store.triangles.size() < 2) return;
  const int hi = static_cast<int>(store.triangles.size() - 1);
  TableSorter<DenseTriangle> sorter(true);
  sorter.Fill(store.points.data(), store.triangles.data(), 0, hi, fork);
  GiveBack(store.triangles);
  sorter.Order(0, hi, fork);
  store.triangles.resize(std::size_t(hi) + 1);
  sorter.WriteBack(store.triangles.data(), 0, hi, fork);
}

void SortIfNeeded(MeshStore& store, const DisplaySelection& display) {
  if (display.displayMode != kTransparentMeshMode) SortEveryTriangle(store);
}

}  // namespace veltrix
