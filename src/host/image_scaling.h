// Scaling of a screen picture to any size: nearest neighbour, linear, or sharp
// (the nearest whole multiple by nearest neighbour, then filtered linearly by
// area to the size asked, so that every source pixel keeps one width).
#pragma once

#include <optional>
#include <string_view>

#include "platform/graphics.h"

namespace veltrix::host {

enum class Scaling {
  kSharp,    // every source pixel keeps one width; only its edges are blended
  kNearest,  // blocky; at sizes that are not whole multiples lines get uneven widths
  kLinear,   // smooth and soft
};

// "sharp", "nearest" or "linear", in any case.
std::optional<Scaling> ScalingOfName(std::string_view name);

// The source picture (at the screen's own resolution) stretched or shrunk to
// width x height. Every pixel of the source counts, also when shrinking. The
// result depends only on the arguments, with the same bytes on every machine.
platform::RgbImage ScaleImage(const platform::RgbImage& source, int width, int height, Scaling scaling);

}  // namespace veltrix::host
