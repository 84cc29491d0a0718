// veltrix-gen's growable tables: the program's point records with 32-bit
// triangle corners, in use from 0 to size() - 1.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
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

// An allocator whose resize leaves the new records to their writer instead of
// zeroing them first: the tables of millions of records are written whole
// right after they grow, by several threads, each touching its own part first.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <typename U>
  explicit UninitialisedAllocator(const UninitialisedAllocator<U>& /*other*/) noexcept {}
  template <typename U>
  void construct(U* place) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(place)) U;
  }
  template <typename U, typename... Arguments>
  void construct(U* place, Arguments&&... arguments) {
    ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
  }
};

template <typename T>
using GrowableTable = std::vector<T, UninitialisedAllocator<T>>;

struct DenseStore {
  GrowableTable<MeshPoint> points;
  GrowableTable<DenseTriangle> triangles;
};

// The program's tables in use, 0 to lastPoint and 0 to lastTriangle.
DenseStore DenseCopyOf(const MeshStore& store);

}  // namespace veltrix
