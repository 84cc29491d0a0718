// Captures in the window's shape, scaled sharply as the window scales them.
#include "host/capture_aspect.h"

#include "host/image_scaling.h"

namespace veltrix::host {

platform::RgbImage CaptureImage(const platform::RgbImage& screen, const CaptureAspect& aspect) {
  if (!aspect.fourByThree) return screen;
  return ScaleImage(screen, (aspect.height * 4 + 1) / 3, aspect.height, Scaling::kSharp);
}

}  // namespace veltrix::host
