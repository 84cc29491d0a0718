// Numbering the points of the surface as vertices, with or without welding.
#include "gen/indexed_mesh.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <tuple>
#include <utility>

#include "mesh/vector_ops.h"
#include "meshfile/thread_budget.h"
#include "view/hoare_partition.h"

namespace veltrix::gen {

using meshfile::ThreadBudget;

namespace {

// Cannot clash with a real number: corners are 16-bit record indexes, so there are at most 65536
// vertices.
constexpr std::uint32_t kUnnumbered = UINT32_MAX;

// The three bit patterns of a position, so that -0 and +0 stay apart and no
// tolerance can join points the program keeps separate.
struct PositionKey {
  std::uint32_t x, y, z;
  bool operator==(const PositionKey&) const = default;
};

Position PositionOf(const MeshPoint& point) { return FloatsOf(point); }

PositionKey KeyOf(const Position& position) {
  return {std::bit_cast<std::uint32_t>(position[0]), std::bit_cast<std::uint32_t>(position[1]),
          std::bit_cast<std::uint32_t>(position[2])};
}

constexpr std::uint64_t kNeverUsed = UINT64_MAX;
// Below this many records a sort is not split.
constexpr std::ptrdiff_t kSortedAlone = std::ptrdiff_t{1} << 16;

bool KeyBefore(const PositionKey& first, const PositionKey& second) {
  return std::tie(first.x, first.y, first.z) < std::tie(second.x, second.y, second.z);
}

// A point record some triangle uses, with its position's bits.
struct WeldEntry {
  PositionKey key;
  std::uint32_t record;
};

bool EntryBefore(const WeldEntry& first, const WeldEntry& second) {
  return KeyBefore(first.key, second.key) || (first.key == second.key && first.record < second.record);
}

// Equal positions share a bucket; a bucket's records are few enough to sort alone.
constexpr int kWeldBuckets = 4096;
// Tables split into this many pieces when they are large enough to share.
constexpr int kPieces = 8;

int BucketOf(const PositionKey& key) {
  std::uint64_t mixed = (key.x * 0x9E3779B97F4A7C15U) ^ (key.y * 0xC2B2AE3D27D4EB4FU) ^ (key.z * 0x165667B19E3779F9U);
  mixed ^= mixed >> 29;
  return static_cast<int>((mixed * 0xBF58476D1CE4E5B9U) >> 52);
}
static_assert(kWeldBuckets == 1 << 12);

// The first place of piece `piece` of `pieces` of [0, count).
std::size_t PieceStart(std::size_t count, int pieces, int piece) { return count * piece / pieces; }

// body(first, last) over [0, count) in parts, at once where the budget has threads.
template <typename Body>
void InParts(std::size_t first, std::size_t last, ThreadBudget& budget, const Body& body) {
  if (last - first < static_cast<std::size_t>(kSortedAlone)) {
    body(first, last);
    return;
  }
  const std::size_t middle = first + (last - first) / 2;
  budget.Fork([&] { InParts(first, middle, budget, body); }, [&] { InParts(middle, last, budget, body); });
}

// Vertex numbers of the point records in use, in record order, counted in
// pieces of the records; kUnnumbered for records no triangle uses.
GrowableTable<std::uint32_t> NumberRecords(const DenseStore& store, ThreadBudget& budget, std::uint32_t& used) {
  const auto fork = [&budget](const auto& first, const auto& second) { budget.Fork(first, second); };
  std::vector<std::atomic<std::uint8_t>> referenced(store.points.size());
  InParts(0, store.triangles.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      for (std::uint32_t corner : {triangle.a, triangle.b, triangle.c}) {
        referenced[corner].store(1, std::memory_order_relaxed);
      }
    }
  });
  const auto isReferenced = [&](std::size_t r) { return referenced[r].load(std::memory_order_relaxed) != 0; };
  const std::size_t records = referenced.size();
  const int pieces = records >= std::size_t(kSortedAlone) ? kPieces : 1;
  std::vector<std::uint32_t> numbersBefore(std::size_t(pieces) + 1, 0);
  ForEachPiece(0, pieces, fork, [&](int piece) {
    const std::size_t end = PieceStart(records, pieces, piece + 1);
    for (std::size_t r = PieceStart(records, pieces, piece); r < end; ++r) {
      numbersBefore[piece + 1] += isReferenced(r) ? 1 : 0;
    }
  });
  for (int piece = 0; piece < pieces; ++piece) numbersBefore[piece + 1] += numbersBefore[piece];
  GrowableTable<std::uint32_t> numbers(records);
  ForEachPiece(0, pieces, fork, [&](int piece) {
    std::uint32_t next = numbersBefore[piece];
    const std::size_t end = PieceStart(records, pieces, piece + 1);
    for (std::size_t r = PieceStart(records, pieces, piece); r < end; ++r) {
      numbers[r] = isReferenced(r) ? next++ : kUnnumbered;
    }
  });
  used = numbersBefore.back();
  return numbers;
}

IndexedMesh Unwelded(const DenseStore& store, int jobs) {
  ThreadBudget budget(jobs);
  IndexedMesh mesh;
  GrowableTable<std::uint32_t> numbers;
  // The faces' table is zeroed, on one thread as a vector is, while the vertices are made.
  budget.Fork([&] { mesh.faces.resize(store.triangles.size()); },
              [&] {
                std::uint32_t used = 0;
                numbers = NumberRecords(store, budget, used);
                mesh.vertices.resize(used);
                InParts(0, numbers.size(), budget, [&](std::size_t first, std::size_t last) {
                  for (std::size_t record = first; record < last; ++record) {
                    if (numbers[record] != kUnnumbered) {
                      mesh.vertices[numbers[record]] = PositionOf(store.points[record]);
                    }
                  }
                });
              });
  InParts(0, store.triangles.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      mesh.faces[t] = {numbers[triangle.a], numbers[triangle.b], numbers[triangle.c]};
    }
  });
  return mesh;
}

// The first corner (3 t + corner) that uses each record.
std::vector<std::atomic<std::uint64_t>> FirstUses(const DenseStore& store, ThreadBudget& budget) {
  std::vector<std::atomic<std::uint64_t>> firstUse(store.points.size());
  InParts(0, firstUse.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t r = first; r < last; ++r) firstUse[r].store(kNeverUsed, std::memory_order_relaxed);
  });
  InParts(0, store.triangles.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      const std::uint32_t corners[3] = {triangle.a, triangle.b, triangle.c};
      for (std::uint64_t corner = 0; corner < 3; ++corner) {
        std::atomic<std::uint64_t>& use = firstUse[corners[corner]];
        const std::uint64_t mine = 3 * t + corner;
        std::uint64_t seen = use.load(std::memory_order_relaxed);
        while (mine < seen && !use.compare_exchange_weak(seen, mine, std::memory_order_relaxed)) {
        }
      }
    }
  });
  return firstUse;
}

// The used records grouped by their bits: hashed into buckets, each piece of
// the records counted and scattered on its own, then each bucket sorted.
GrowableTable<WeldEntry> GroupedByBits(const DenseStore& store, const std::vector<std::atomic<std::uint64_t>>& firstUse,
                                       int pieces, ThreadBudget& budget, std::vector<std::size_t>& bucketEnds) {
  const auto fork = [&budget](const auto& first, const auto& second) { budget.Fork(first, second); };
  const std::size_t records = store.points.size();
  const auto used = [&](std::size_t r) { return firstUse[r].load(std::memory_order_relaxed) != kNeverUsed; };
  const auto bucketOf = [&](std::size_t r) { return BucketOf(KeyOf(PositionOf(store.points[r]))); };
  std::vector<std::size_t> places(std::size_t(pieces) * kWeldBuckets, 0);
  ForEachPiece(0, pieces, fork, [&](int piece) {
    std::size_t* counts = places.data() + std::size_t(piece) * kWeldBuckets;
    const std::size_t end = PieceStart(records, pieces, piece + 1);
    for (std::size_t r = PieceStart(records, pieces, piece); r < end; ++r) {
      if (used(r)) ++counts[bucketOf(r)];
    }
  });
  // Each piece's place in each bucket, the buckets in order and the pieces in order within each.
  std::size_t place = 0;
  bucketEnds.assign(kWeldBuckets, 0);
  for (int bucket = 0; bucket < kWeldBuckets; ++bucket) {
    for (int piece = 0; piece < pieces; ++piece) {
      std::size_t& count = places[std::size_t(piece) * kWeldBuckets + bucket];
      const std::size_t inPiece = count;
      count = place;
      place += inPiece;
    }
    bucketEnds[bucket] = place;
  }
  GrowableTable<WeldEntry> entries(place);
  ForEachPiece(0, pieces, fork, [&](int piece) {
    std::size_t* next = places.data() + std::size_t(piece) * kWeldBuckets;
    const std::size_t end = PieceStart(records, pieces, piece + 1);
    for (std::size_t r = PieceStart(records, pieces, piece); r < end; ++r) {
      if (used(r)) {
        const PositionKey key = KeyOf(PositionOf(store.points[r]));
        entries[next[BucketOf(key)]++] = {key, static_cast<std::uint32_t>(r)};
      }
    }
  });
  ForEachPiece(0, pieces, fork, [&](int piece) {
    for (int bucket = kWeldBuckets * piece / pieces; bucket < kWeldBuckets * (piece + 1) / pieces; ++bucket) {
      std::sort(entries.data() + (bucket == 0 ? 0 : bucketEnds[bucket - 1]), entries.data() + bucketEnds[bucket],
                EntryBefore);
    }
  });
  return entries;
}

// Records with identical bits share one vertex, numbered in the order the
// faces first use them. Each group of equal bits has for its representative
// the record used first; the corners where representatives are first used,
// counted in pieces of the faces, give the numbers. Every step is a count,
// a sort of distinct keys or a pass over disjoint parts, so the mesh is the
// same for every thread count.
IndexedMesh Welded(const DenseStore& store, int jobs) {
  ThreadBudget budget(jobs);
  const auto fork = [&budget](const auto& first, const auto& second) { budget.Fork(first, second); };
  const std::vector<std::atomic<std::uint64_t>> firstUse = FirstUses(store, budget);
  const auto useOf = [&](std::uint32_t record) { return firstUse[record].load(std::memory_order_relaxed); };
  const int recordPieces = store.points.size() >= std::size_t(kSortedAlone) ? kPieces : 1;
  std::vector<std::size_t> bucketEnds;
  const GrowableTable<WeldEntry> entries = GroupedByBits(store, firstUse, recordPieces, budget, bucketEnds);
  GrowableTable<std::uint32_t> representative(store.points.size());  // of each used record
  ForEachPiece(0, recordPieces, fork, [&](int piece) {
    for (int bucket = kWeldBuckets * piece / recordPieces; bucket < kWeldBuckets * (piece + 1) / recordPieces;
         ++bucket) {
      for (std::size_t e = bucket == 0 ? 0 : bucketEnds[bucket - 1]; e < bucketEnds[bucket];) {
        std::size_t end = e + 1;
        std::uint32_t first = entries[e].record;
        for (; end < bucketEnds[bucket] && entries[end].key == entries[e].key; ++end) {
          if (useOf(entries[end].record) < useOf(first)) first = entries[end].record;
        }
        for (; e < end; ++e) representative[entries[e].record] = first;
      }
    }
  });
  const std::size_t triangles = store.triangles.size();
  const int facePieces = triangles >= std::size_t(kSortedAlone) ? kPieces : 1;
  // Whether corner `corner` of triangle t is where its group is first used.
  const auto firstUseAt = [&](std::size_t t, int corner, std::uint32_t record) {
    return representative[record] == record && useOf(record) == 3 * t + corner;
  };
  std::vector<std::uint32_t> numbersBefore(std::size_t(facePieces) + 1, 0);
  ForEachPiece(0, facePieces, fork, [&](int piece) {
    const std::size_t end = PieceStart(triangles, facePieces, piece + 1);
    for (std::size_t t = PieceStart(triangles, facePieces, piece); t < end; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      numbersBefore[piece + 1] += (firstUseAt(t, 0, triangle.a) ? 1 : 0) + (firstUseAt(t, 1, triangle.b) ? 1 : 0) +
                                  (firstUseAt(t, 2, triangle.c) ? 1 : 0);
    }
  });
  for (int piece = 0; piece < facePieces; ++piece) numbersBefore[piece + 1] += numbersBefore[piece];
  IndexedMesh mesh;
  mesh.vertices.resize(numbersBefore.back());
  GrowableTable<std::uint32_t> numberOf(store.points.size());  // of each representative
  ForEachPiece(0, facePieces, fork, [&](int piece) {
    std::uint32_t number = numbersBefore[piece];
    const std::size_t end = PieceStart(triangles, facePieces, piece + 1);
    for (std::size_t t = PieceStart(triangles, facePieces, piece); t < end; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      const std::uint32_t corners[3] = {triangle.a, triangle.b, triangle.c};
      for (int corner = 0; corner < 3; ++corner) {
        if (!firstUseAt(t, corner, corners[corner])) continue;
        numberOf[corners[corner]] = number;
        mesh.vertices[number++] = PositionOf(store.points[corners[corner]]);
      }
    }
  });
  mesh.faces.resize(triangles);
  InParts(0, triangles, budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      mesh.faces[t] = {numberOf[representative[triangle.a]], numberOf[representative[triangle.b]],
                       numberOf[representative[triangle.c]]};
    }
  });
  return mesh;
}

}  // namespace

IndexedMesh MakeIndexedMesh(const DenseStore& store, bool weld, int jobs) {
  return weld ? Welded(store, jobs) : Unwelded(store, jobs);
}

IndexedMesh MakeIndexedMesh(const MeshStore& store, bool weld) { return MakeIndexedMesh(DenseCopyOf(store), weld); }

}  // namespace veltrix::gen
