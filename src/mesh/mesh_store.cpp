// Allocation and release of the point and triangle tables on the program's heap.
#include "mesh/mesh_store.h"

#include <memory>

namespace veltrix {

namespace {

// A block only when the largest free block can hold it, as the tables must be contiguous.
void* AllocateIfRoom(MemoryBlocks& heap, std::size_t bytes) {
  if (heap.LargestFreeBlock() < bytes) return nullptr;
  return heap.Allocate(bytes);
}

// Records are constructed in place so that no byte of a table is ever indeterminate;
// every point starts visible, as the renderers expect.
MeshTriangle* ConstructTriangles(void* block) {
  MeshTriangle* triangles = static_cast<MeshTriangle*>(block);
  std::uninitialized_value_construct_n(triangles, kTriangleCapacity);
  return triangles;
}

MeshPoint* ConstructPoints(void* block) {
  MeshPoint* points = static_cast<MeshPoint*>(block);
  std::uninitialized_fill_n(points, kPointCapacity, MeshPoint{Real{}, Real{}, Real{}, 1});
  return points;
}

}  // namespace

bool InitHeap(MeshStore& store, MemoryBlocks& heap) {
  void* triangleBlock = AllocateIfRoom(heap, kTriangleTableBytes);
  if (triangleBlock == nullptr) return false;
  void* pointBlock = AllocateIfRoom(heap, kPointTableBytes);
  if (pointBlock == nullptr) {
    // The program halts at once; giving the block back keeps the heap whole for the caller.
    heap.Release(triangleBlock, kTriangleTableBytes);
    return false;
  }
  store.triangles = ConstructTriangles(triangleBlock);
  store.points = ConstructPoints(pointBlock);
  return true;
}

void FreeHeap(MeshStore& store, MemoryBlocks& heap) {
  if (store.triangles != nullptr) heap.Release(store.triangles, kTriangleTableBytes);
  if (store.points != nullptr) heap.Release(store.points, kPointTableBytes);
  store.triangles = nullptr;
  store.points = nullptr;
}

}  // namespace veltrix
