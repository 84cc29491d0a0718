// The shape of screenshots, @snap pictures and recordings: the mode's own
// pixels, or the 4:3 picture the window shows, at a height of choice.
#pragma once

#include "platform/graphics.h"

namespace veltrix::host {

inline constexpr int kDefaultCaptureHeight = 480;
inline constexpr int kLowestCaptureHeight = 120;
inline constexpr int kHighestCaptureHeight = 2160;

struct CaptureAspect {
  bool fourByThree = false;
  int height = kDefaultCaptureHeight;  // of the 4:3 picture; its width is 4/3 of it
};

// The screen as captured: unchanged when native, else sharply scaled to 4:3.
platform::RgbImage CaptureImage(const platform::RgbImage& screen, const CaptureAspect& aspect);

}  // namespace veltrix::host
