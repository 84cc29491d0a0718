// The emulated heap: a fixed budget of bytes with its largest free block.
#pragma once

#include <cstddef>
#include <vector>

namespace veltrix::platform {

inline constexpr std::size_t kDefaultHeapBytes = 300000;

class Heap {
 public:
  explicit Heap(std::size_t bytes = kDefaultHeapBytes) : capacity_(bytes) {}
  // Blocks a program did not release (it halted) go with the PC, as DOS
  // reclaims the memory of a program that ends.
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  std::size_t LargestFreeBlock() const { return capacity_ - used_; }
  void* Allocate(std::size_t bytes);  // nullptr when it does not fit
  void Release(void* block, std::size_t bytes);
  std::size_t Capacity() const { return capacity_; }
  std::size_t Used() const { return used_; }

 private:
  std::size_t capacity_;
  std::size_t used_ = 0;
  std::vector<void*> blocks_;  // allocated and not yet released
};

}  // namespace veltrix::platform
