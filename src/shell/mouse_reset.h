// The mouse driver handling: a reset and an arrow cursor at start, and a reset
// again on every way out of the program, so no stray cursor is ever drawn.
#pragma once

#include <array>
#include <cstdint>

#include "platform/mouse.h"

namespace veltrix {

// Screen mask rows 0..15, then cursor mask rows 0..15; bit 15 is the leftmost
// pixel. An arrow pointing up and to the left.
inline constexpr std::array<std::uint16_t, 32> kMouseCursorMasks = {
    0xFFFF, 0x8FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F, 0x801F, 0x800F,
    0x801F, 0x807F, 0x887F, 0xDC3F, 0xFC3F, 0x0000, 0x0000, 0x2000, 0x3000, 0x3800, 0x3C00,
    0x3E00, 0x3F00, 0x3F80, 0x3FC0, 0x3FE0, 0x3E00, 0x3300, 0x2300, 0x0180, 0x0180,
};
inline constexpr int kMouseHotSpotColumn = 1;
inline constexpr int kMouseHotSpotRow = 1;

// Constructed as the last module start; its destructor is the exit action, so
// it runs after a normal end, after a halt and after any other unwinding.
class MouseDriverReset {
 public:
  explicit MouseDriverReset(platform::Mouse& mouse);
  ~MouseDriverReset();
  MouseDriverReset(const MouseDriverReset&) = delete;
  MouseDriverReset& operator=(const MouseDriverReset&) = delete;

  bool MousePresent() const { return mousePresent_; }

 private:
  platform::Mouse& mouse_;
  bool mousePresent_ = false;
};

}  // namespace veltrix
