// The random colours of the filled display modes: one generator, seeded once,
// whose numbers are the same with every standard library.
#pragma once

#include <cstdint>
#include <random>

namespace veltrix {

// Uniform integers for the random colours; seeded once at start-up.
class RandomColours {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Our own mapping of the 32-bit output onto 0 .. count - 1, so that a seed
  // gives the same colours with every standard library: the product with count
  // keeps its high half, and the few low halves that would favour some values
  // are drawn again. These are the numbers libstdc++'s distribution gives.
  int Next(int count) {
    const auto range = static_cast<std::uint32_t>(count);
    std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(engine_())} * range;
    if (static_cast<std::uint32_t>(product) < range) {
      const std::uint32_t threshold = (0u - range) % range;
      while (static_cast<std::uint32_t>(product) < threshold) {
        product = std::uint64_t{static_cast<std::uint32_t>(engine_())} * range;
      }
    }
    return static_cast<int>(product >> 32);
  }

 private:
  std::mt19937 engine_{0};
};

}  // namespace veltrix
