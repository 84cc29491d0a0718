// veltrix-gen's growable tables: the program's point records with 32-bit
// triangle corners, in use from 0 to size() - 1.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "mesh/mesh_store.h"

namespace veltrix {

struct DenseTriangle {
  std::uint32_t a;
  std::uint32_t b;
  std::uint32_t c;
};

// Corner numbers are 32-bit, and the sort and the walks count records in int.
inline constexpr std::uint64_t kDensePointLimit = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::uint64_t kDenseTriangleLimit = std::numeric_limits<std::int32_t>::max();

struct DenseStore {
  std::vector<MeshPoint> points;
  std::vector<DenseTriangle> triangles;
};

// The program's tables in use, 0 to lastPoint and 0 to lastTriangle.
DenseStore DenseCopyOf(const MeshStore& store);

}  // namespace veltrix
