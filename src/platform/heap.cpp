// The emulated heap: blocks really allocated and zeroed, counted against the budget.
#include "platform/heap.h"

#include <algorithm>
#include <cstdlib>

namespace veltrix::platform {

void* Heap::Allocate(std::size_t bytes) {
  if (bytes > LargestFreeBlock()) return nullptr;
  void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (block == nullptr) return nullptr;
  used_ += bytes;
  blocks_.push_back(block);
  return block;
}

void Heap::Release(void* block, std::size_t bytes) {
  if (block == nullptr) return;
  std::free(block);
  used_ -= bytes;
  std::erase(blocks_, block);
}

Heap::~Heap() {
  for (void* block : blocks_) std::free(block);
}

}  // namespace veltrix::platform
