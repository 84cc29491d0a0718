// The mouse driver's two functions: a counted reset and a recorded cursor
// shape; the cursor itself is never shown.
#include "platform/mouse.h"

namespace veltrix::platform {

namespace {

constexpr int kDriverInstalled = -1;  // AX = FFFFh
constexpr int kNoDriver = 0;

}  // namespace

int Mouse::Reset() {
  ++resetCount_;
  return installed_ ? kDriverInstalled : kNoDriver;
}

void Mouse::DefineGraphicsCursor(int, int, const std::array<std::uint16_t, 32>& masks) {
  masks_ = masks;
  cursorDefined_ = true;
}

}  // namespace veltrix::platform
