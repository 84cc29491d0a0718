// The mouse driver reset at start and at exit, with the cursor shape.
#include "shell/mouse_reset.h"

namespace veltrix {

MouseDriverReset::MouseDriverReset(platform::Mouse& mouse) : mouse_(mouse) {
  mousePresent_ = mouse_.Reset() != 0;
  if (mousePresent_) mouse_.DefineGraphicsCursor(kMouseHotSpotColumn, kMouseHotSpotRow, kMouseCursorMasks);
}

// The reset is issued even when no driver answered at start.
MouseDriverReset::~MouseDriverReset() { mouse_.Reset(); }

}  // namespace veltrix
