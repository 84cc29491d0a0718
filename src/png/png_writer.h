// PNG pictures: 8-bit RGB through libpng, encoded in memory so that the
// platform's safe writer can put them in place; the captures and veltrix-gen share it.
#pragma once

#include <string>

#include "platform/graphics.h"

namespace veltrix::png {

// The bytes of the PNG file. Throws std::runtime_error with libpng's reason.
std::string PngBytes(const platform::RgbImage& image);

}  // namespace veltrix::png
