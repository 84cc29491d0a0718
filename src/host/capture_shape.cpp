// 4:3 captures use sharp scaling, so that lines one pixel wide keep an even width.
#include "host/capture_shape.h"

#include "host/image_scaling.h"

namespace veltrix::host {

platform::RgbImage CaptureImage(const platform::RgbImage& screen, const CaptureAspect& aspect) {
  if (!aspect.fourByThree) return screen;
  return ScaleImage(screen, (aspect.height * 4 + 1) / 3, aspect.height, Scaling::kSharp);
}

}  // namespace veltrix::host
