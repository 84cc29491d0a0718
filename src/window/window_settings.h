// How the window is asked to show the screen; kept apart from the SDL2 window
// itself so that a build without SDL2 still reads the window options.
#pragma once

#include <optional>

#include "host/image_scaling.h"

namespace veltrix::host {

struct WindowSettings {
  std::optional<int> scale;  // times 640x480; the largest that fits when absent
  bool fullScreen = false;
  Scaling scaling = Scaling::kSharp;
};

}  // namespace veltrix::host
