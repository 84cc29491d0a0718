// The program's whole state, owned by one object on one emulated PC, so that a
// test can build a fresh program and drive it.
#pragma once

#include <cstdint>

#include "mesh/surface.h"
#include "platform/pc.h"
#include "state/display.h"
#include "state/random_colours.h"
#include "state/view_state.h"

namespace veltrix {

// The heap of the emulated PC, as the mesh store sees it.
class PcMemoryBlocks : public MemoryBlocks {
 public:
  explicit PcMemoryBlocks(platform::Heap& heap) : heap_(heap) {}
  std::size_t LargestFreeBlock() const override { return heap_.LargestFreeBlock(); }
  void* Allocate(std::size_t bytes) override { return heap_.Allocate(bytes); }
  void Release(void* block, std::size_t bytes) override { heap_.Release(block, bytes); }

 private:
  platform::Heap& heap_;
};

struct Program {
  explicit Program(platform::Pc& machine) : pc(machine), memory(machine.heap) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  platform::Pc& pc;
  PcMemoryBlocks memory;

  Surface surface;
  ShapeSelection shape;
  FractalSelection fractal;
  ZRangePolicyProc zRangePolicy = nullptr;

  ViewState view;
  DisplaySelection display;
  PaletteMap paletteMap{};
  std::uint16_t currentPage = 0;
  RandomColours random;

  std::uint32_t iterations = 0;  // since the start figure was built; only the figure report reads it
  std::uint8_t currentKey = 0;
  bool savedCapsLock = false;
};

}  // namespace veltrix
