// The point and triangle tables of the one surface the program builds, with
// their fixed capacities, allocated once from the emulated heap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "numeric/real.h"

namespace veltrix {

#pragma pack(push, 1)
struct MeshPoint {
  Real x;
  Real y;
  Real z;
  std::uint8_t visible;
};

struct MeshTriangle {
  std::uint16_t a;
  std::uint16_t b;
  std::uint16_t c;
  std::uint8_t reserved;
  std::uint8_t colour;
};
#pragma pack(pop)

static_assert(sizeof(MeshPoint) == (kSoftwareReal ? 19 : 13));
static_assert(sizeof(MeshTriangle) == 8);

struct Vector3 {
  Real x;
  Real y;
  Real z;
};

inline constexpr std::uint16_t kPointCapacity = kSoftwareReal ? 3422 : 5001;
inline constexpr std::uint16_t kLastPointIndex = kPointCapacity - 1;
inline constexpr std::uint16_t kTriangleCapacity = 8126;
inline constexpr std::uint16_t kLastTriangleIndex = kTriangleCapacity - 1;
inline constexpr std::size_t kPointTableBytes = sizeof(MeshPoint) * kPointCapacity;
inline constexpr std::size_t kTriangleTableBytes = sizeof(MeshTriangle) * kTriangleCapacity;

inline constexpr char kOutOfMemoryLine[] =
    "Not enough memory to execute. Halting execution in Procedure InitHeap.  Sorry.";

// What the mesh store needs of the heap: the largest free block and blocks.
class MemoryBlocks {
 public:
  virtual ~MemoryBlocks() = default;
  virtual std::size_t LargestFreeBlock() const = 0;
  virtual void* Allocate(std::size_t bytes) = 0;
  virtual void Release(void* block, std::size_t bytes) = 0;
};

struct MeshStore {
  MeshPoint* points = nullptr;        // kPointCapacity records
  MeshTriangle* triangles = nullptr;  // kTriangleCapacity records
  std::uint16_t lastPoint = 0;        // index of the highest point in use
  std::uint16_t lastTriangle = 0;     // index of the highest triangle in use
};

// Allocates the triangle table, then the point table, each after testing the
// largest free block. False when memory is short; the caller then writes
// kOutOfMemoryLine and halts with exit code 0.
bool InitHeap(MeshStore& store, MemoryBlocks& heap);
void FreeHeap(MeshStore& store, MemoryBlocks& heap);

}  // namespace veltrix
