// Tests of the mesh store: capacities of the two builds, allocation against a
// heap budget, and release.
#include "mesh/mesh_store.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace veltrix {
namespace {

// A heap with a fixed budget that records every request and release.
class FakeHeap : public MemoryBlocks {
 public:
  explicit FakeHeap(std::size_t budget) : budget_(budget) {}
  ~FakeHeap() override = default;

  // The whole remaining budget counts as one block, so fragmentation is not modelled.
  std::size_t LargestFreeBlock() const override { return budget_ - used_; }
  void* Allocate(std::size_t bytes) override {
    // Recorded before the size check, so a refused request is listed too.
    requests.push_back(bytes);
    if (bytes > LargestFreeBlock()) return nullptr;
    used_ += bytes;
    // The heap owns the memory until it is destroyed. Release only corrects the count, so a
    // pointer stays valid for comparison after its block was given back.
    blocks_.push_back(std::make_unique<unsigned char[]>(bytes));
    return blocks_.back().get();
  }
  void Release(void* block, std::size_t bytes) override {
    releases.push_back({block, bytes});
    // Relies on the size passed by the caller, so a release with a wrong size shows up in Used().
    used_ -= bytes;
  }
  std::size_t Used() const { return used_; }

  struct Released {
    void* block;
    std::size_t bytes;
  };
  std::vector<std::size_t> requests;
  std::vector<Released> releases;

 private:
  std::size_t budget_;
  std::size_t used_ = 0;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
};

// Table bytes are capacity times record size. A point is three reals and a flag byte: 3422 * 19 =
// 65018 with the 6-byte real and 5001 * 13 = 65013 with the 4-byte one. A triangle takes 8 bytes
// in both builds: 8126 * 8 = 65008.
TEST(MeshStoreTest, CapacitiesOfTheBuild) {
  EXPECT_EQ(kPointCapacity, kSoftwareReal ? 3422 : 5001);
  EXPECT_EQ(kLastPointIndex, kSoftwareReal ? 3421 : 5000);
  EXPECT_EQ(kPointTableBytes, kSoftwareReal ? 65018u : 65013u);
  EXPECT_EQ(kTriangleCapacity, 8126);
  EXPECT_EQ(kLastTriangleIndex, 8125);
  EXPECT_EQ(kTriangleTableBytes, 65008u);
}

TEST(MeshStoreTest, InitHeapFailsWhenEitherTableDoesNotFit) {
  // The first budget is one byte short for the triangles. The second takes the triangles and is
  // one byte short for the points, which is the case where a block must be handed back.
  const std::size_t budgets[] = {kTriangleTableBytes - 1, kTriangleTableBytes + kPointTableBytes - 1};
  for (std::size_t budget : budgets) {
    FakeHeap heap(budget);
    MeshStore store;
    EXPECT_FALSE(InitHeap(store, heap)) << "budget " << budget;
    EXPECT_EQ(store.points, nullptr);
    EXPECT_EQ(store.triangles, nullptr);
    EXPECT_EQ(heap.Used(), 0u) << "a block allocated before the failure is given back";
  }
}

TEST(MeshStoreTest, InitHeapTakesTheTrianglesFirstThenThePoints) {
  // The exact sum of both tables, so any additional request would fail.
  FakeHeap heap(kTriangleTableBytes + kPointTableBytes);
  MeshStore store;
  ASSERT_TRUE(InitHeap(store, heap));
  EXPECT_EQ(heap.requests, (std::vector<std::size_t>{kTriangleTableBytes, kPointTableBytes}));
  ASSERT_NE(store.points, nullptr);
  ASSERT_NE(store.triangles, nullptr);
  // ASSERT ends the test at the first wrong point instead of reporting thousands.
  for (int i = 0; i < kPointCapacity; ++i) ASSERT_EQ(store.points[i].visible, 1) << "point " << i;
}

TEST(MeshStoreTest, FreeHeapReleasesTheTrianglesThenThePoints) {
  FakeHeap heap(300000);
  MeshStore store;
  ASSERT_TRUE(InitHeap(store, heap));
  // Both pointers are kept first, because FreeHeap sets them to null in the store.
  void* triangles = store.triangles;
  void* points = store.points;
  FreeHeap(store, heap);
  ASSERT_EQ(heap.releases.size(), 2u);
  EXPECT_EQ(heap.releases[0].block, triangles);
  EXPECT_EQ(heap.releases[0].bytes, kTriangleTableBytes);
  EXPECT_EQ(heap.releases[1].block, points);
  EXPECT_EQ(heap.releases[1].bytes, kPointTableBytes);
  EXPECT_EQ(heap.Used(), 0u);
  EXPECT_EQ(store.points, nullptr);
  EXPECT_EQ(store.triangles, nullptr);
}

}  // namespace
}  // namespace veltrix
