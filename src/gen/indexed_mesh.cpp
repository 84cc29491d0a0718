// Numbering the points of the surface as vertices, with or without welding.
#include "gen/indexed_mesh.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <tuple>
#include <utility>

#include "mesh/vector_ops.h"
#include "meshfile/thread_budget.h"

namespace veltrix::gen {

using meshfile::ThreadBudget;

namespace {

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

// A point record with its position's bits and the first corner that uses it.
struct WeldEntry {
  PositionKey key;
  std::uint64_t firstUse;
  std::uint32_t record;
};

// Sorts [first, last) by `before`, halves at once where the budget has a
// thread; a sort's result does not depend on how it was split, as no two
// entries compare equal.
template <typename Entry, typename Before>
void SortInParts(Entry* first, Entry* last, ThreadBudget& budget, const Before& before) {
  if (last - first < kSortedAlone) {
    std::sort(first, last, before);
    return;
  }
  Entry* middle = first + (last - first) / 2;
  budget.Fork([&] { SortInParts(first, middle, budget, before); }, [&] { SortInParts(middle, last, budget, before); });
  std::inplace_merge(first, middle, last, before);
}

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

// Vertex numbers of the point records in use; kUnnumbered for records no triangle uses.
std::vector<std::uint32_t> NumberRecords(const DenseStore& store, ThreadBudget& budget) {
  std::vector<std::atomic<std::uint8_t>> referenced(store.points.size());
  InParts(0, store.triangles.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      for (std::uint32_t corner : {triangle.a, triangle.b, triangle.c}) {
        referenced[corner].store(1, std::memory_order_relaxed);
      }
    }
  });
  std::vector<std::uint32_t> numbers(referenced.size(), kUnnumbered);
  std::uint32_t next = 0;
  for (std::size_t record = 0; record < referenced.size(); ++record) {
    if (referenced[record].load(std::memory_order_relaxed) != 0) numbers[record] = next++;
  }
  return numbers;
}

IndexedMesh Unwelded(const DenseStore& store, int jobs) {
  ThreadBudget budget(jobs);
  const std::vector<std::uint32_t> numbers = NumberRecords(store, budget);
  IndexedMesh mesh;
  std::size_t used = 0;
  for (const std::uint32_t number : numbers) used += number != kUnnumbered ? 1 : 0;
  mesh.vertices.resize(used);
  InParts(0, numbers.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t record = first; record < last; ++record) {
      if (numbers[record] != kUnnumbered) mesh.vertices[numbers[record]] = PositionOf(store.points[record]);
    }
  });
  mesh.faces.resize(store.triangles.size());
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

// Records with identical bits share one vertex, numbered in the order the
// faces first use them: the records sorted by bits and first use, each run
// of equal bits one vertex, the vertices then put in the order of their
// first use. Every step is a sort of distinct keys or a pass over disjoint
// parts, so the mesh is the same for every thread count.
IndexedMesh Welded(const DenseStore& store, int jobs) {
  ThreadBudget budget(jobs);
  const std::vector<std::atomic<std::uint64_t>> firstUse = FirstUses(store, budget);
  std::vector<WeldEntry> entries(store.points.size());
  InParts(0, entries.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t r = first; r < last; ++r) {
      entries[r] = {KeyOf(PositionOf(store.points[r])), firstUse[r].load(std::memory_order_relaxed),
                    static_cast<std::uint32_t>(r)};
    }
  });
  SortInParts(entries.data(), entries.data() + entries.size(), budget, [](const WeldEntry& a, const WeldEntry& b) {
    if (a.key == b.key) return a.firstUse < b.firstUse || (a.firstUse == b.firstUse && a.record < b.record);
    return KeyBefore(a.key, b.key);
  });
  // Each run of equal bits: its first use, and the vertex of each of its records.
  std::vector<std::uint32_t> vertexOf(store.points.size(), kUnnumbered);
  std::vector<std::pair<std::uint64_t, std::uint32_t>> vertexUses;  // first use, run's first entry
  for (std::size_t e = 0; e < entries.size();) {
    std::size_t end = e + 1;
    while (end < entries.size() && entries[end].key == entries[e].key) ++end;
    if (entries[e].firstUse != kNeverUsed) {
      const auto run = static_cast<std::uint32_t>(vertexUses.size());
      vertexUses.emplace_back(entries[e].firstUse, static_cast<std::uint32_t>(e));
      for (std::size_t member = e; member < end; ++member) vertexOf[entries[member].record] = run;
    }
    e = end;
  }
  SortInParts(vertexUses.data(), vertexUses.data() + vertexUses.size(), budget,
              [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::uint32_t> numberOfRun(vertexUses.size());
  IndexedMesh mesh;
  mesh.vertices.resize(vertexUses.size());
  InParts(0, vertexUses.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t number = first; number < last; ++number) {
      const WeldEntry& entry = entries[vertexUses[number].second];
      mesh.vertices[number] = PositionOf(store.points[entry.record]);
      numberOfRun[vertexOf[entry.record]] = static_cast<std::uint32_t>(number);
    }
  });
  mesh.faces.resize(store.triangles.size());
  InParts(0, store.triangles.size(), budget, [&](std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
      const DenseTriangle& triangle = store.triangles[t];
      mesh.faces[t] = {numberOfRun[vertexOf[triangle.a]], numberOfRun[vertexOf[triangle.b]],
                       numberOfRun[vertexOf[triangle.c]]};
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
