// The depth sort's work in pieces on several threads against the same work in
// one: the partition's exchanges, and the dense sort as a whole, on tables full of ties.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "view/hoare_partition.h"
#include "view/render.h"
#include "view_bench.h"

namespace veltrix::testing {
namespace {

struct Record {
  int key;
  int id;
};

// Both here, the second after the first.
const ForkJoin kInTurn = [](const std::function<void()>& first, const std::function<void()>& second) {
  first();
  second();
};

// `first` on a thread of its own, `second` here.
const ForkJoin kOnThreads = [](const std::function<void()>& first, const std::function<void()>& second) {
  std::thread helper(first);
  second();
  helper.join();
};

std::vector<Record> RandomRecords(int count, int keys, std::mt19937& engine) {
  std::uniform_int_distribution<int> key(0, keys - 1);
  std::vector<Record> records;
  for (int id = 0; id < count; ++id) records.push_back({key(engine), id});
  return records;
}

TEST(PartitionInPieces, MakesThePlainLoopsExchangesAndSplit) {
  struct Case {
    int keys;  // 1: every key equal
    int longest;
  };
  std::mt19937 engine(29);
  for (const Case& c : {Case{1, 70}, Case{2, 70}, Case{3, 70}, Case{8, 70}, Case{1000, 70}, Case{3, 3000}}) {
    for (int count = 1; count <= c.longest; count += count < 70 ? 1 : 997) {
      for (int round = 0; round < 4; ++round) {
        const std::vector<Record> start = RandomRecords(count, c.keys, engine);
        // A part that does not start at 0, as the sort's inner parts do not.
        const int lo = round % 2 == 0 ? 0 : count / 3;
        if (lo >= count) continue;
        std::vector<Record> plain = start;
        const Split expected = Partition<std::int64_t, std::uint64_t>(plain.data(), lo, count - 1);
        for (const int pieces : {1, 2, 3, 5, 8, 64}) {
          SCOPED_TRACE(::testing::Message()
                       << "keys " << c.keys << " count " << count << " lo " << lo << " pieces " << pieces);
          std::vector<Record> inPieces = start;
          const Split split =
              PartitionInPieces(inPieces.data(), lo, count - 1, pieces, count < 1000 ? kInTurn : kOnThreads);
          ASSERT_EQ(split.lowerEnd, expected.lowerEnd);
          ASSERT_EQ(split.upperStart, expected.upperStart);
          for (int place = 0; place < count; ++place) ASSERT_EQ(inPieces[place].id, plain[place].id) << place;
        }
      }
    }
  }
}

// A dense store of separate triangles, each of whose depth sums is one of
// `depths` values, so that the table is full of equal keys.
DenseStore StoreOfTies(int count, int depths, unsigned seed) {
  std::mt19937 engine(seed);
  std::uniform_int_distribution<int> depth(0, depths - 1);
  DenseStore store;
  for (int t = 0; t < count; ++t) {
    const auto first = static_cast<std::uint32_t>(store.points.size());
    for (int corner = 0; corner < 3; ++corner) {
      MeshPoint point{};
      point.x = ToReal(0.5 * corner);
      point.y = ToReal(0.25 * (t % 7));
      point.z = ToReal(corner == 0 ? depth(engine) / 4.0 : 0.0);
      store.points.push_back(point);
    }
    store.triangles.push_back({first, first + 1, first + 2});
  }
  return store;
}

// Large enough that the ranking, the tie counts and the first partitions go in pieces.
TEST(SortEveryTriangle, GivesTheSameOrderOnThreadsAsInOne) {
  for (const int depths : {3, 1000, 1 << 20}) {
    SCOPED_TRACE(depths);
    DenseStore alone = StoreOfTies(300000, depths, static_cast<unsigned>(depths));
    DenseStore onThreads = alone;
    SortEveryTriangle(alone);
    SortEveryTriangle(onThreads, kOnThreads);
    ASSERT_EQ(onThreads.triangles.size(), alone.triangles.size());
    EXPECT_EQ(
        std::memcmp(onThreads.triangles.data(), alone.triangles.data(), alone.triangles.size() * sizeof(DenseTriangle)),
        0);
    for (std::size_t t = 0; t + 1 < alone.triangles.size(); ++t) {
      ASSERT_FALSE(Widen(alone.points[alone.triangles[t + 1].a].z) < Widen(alone.points[alone.triangles[t].a].z)) << t;
    }
  }
}

}  // namespace
}  // namespace veltrix::testing
