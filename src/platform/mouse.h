// The mouse driver of interrupt 33h: reset and graphics cursor, both harmless;
// the window never shows a mouse cursor over the emulated screen.
#pragma once

#include <array>
#include <cstdint>

namespace veltrix::platform {

class Mouse {
 public:
  // Function 0: returns AX, non-zero when a driver is installed.
  int Reset();
  // Function 9: hot spot and the two masks (screen mask first, 16 words each).
  void DefineGraphicsCursor(int hotColumn, int hotRow, const std::array<std::uint16_t, 32>& masks);

  void SetInstalled(bool installed) { installed_ = installed; }
  int ResetCount() const { return resetCount_; }
  bool CursorDefined() const { return cursorDefined_; }
  const std::array<std::uint16_t, 32>& CursorMasks() const { return masks_; }

 private:
  bool installed_ = true;
  int resetCount_ = 0;
  bool cursorDefined_ = false;
  std::array<std::uint16_t, 32> masks_{};
};

}  // namespace veltrix::platform
