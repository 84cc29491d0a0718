// Screenshots, @snap pictures and recordings are taken at the screen mode's
// resolution, or scaled to 4:3 at a chosen height.
#pragma once

#include "platform/graphics.h"

namespace veltrix::host {

inline constexpr int kDefaultCaptureHeight = 480;
inline constexpr int kLowestCaptureHeight = 120;
inline constexpr int kHighestCaptureHeight = 2160;

struct CaptureAspect {
  bool fourByThree = false;
  int height = kDefaultCaptureHeight;  // of the 4:3 picture; its width is 4/3 of it
  // The window's capture keys: 4:3 at the size the window shows the picture,
  // which only the window knows (CaptureImage takes `height`).
  bool windowSize = false;
};

// The screen unchanged, or scaled to 4:3 with sharp scaling.
platform::RgbImage CaptureImage(const platform::RgbImage& screen, const CaptureAspect& aspect);

}  // namespace veltrix::host
