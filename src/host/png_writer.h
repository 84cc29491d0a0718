// PNG files of the screen: 8-bit RGB through libpng.
#pragma once

#include <filesystem>

#include "platform/graphics.h"

namespace veltrix::host {

// Throws std::runtime_error naming the file and libpng's reason.
void WritePng(const std::filesystem::path& path, const platform::RgbImage& image);

}  // namespace veltrix::host
