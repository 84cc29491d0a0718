// Writing PNG files with libpng's simplified interface, which reports errors
// in the image structure instead of jumping out of the caller.
#include "host/png_writer.h"

#include <png.h>

#include <stdexcept>

namespace veltrix::host {

void WritePng(const std::filesystem::path& path, const platform::RgbImage& image) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = PNG_FORMAT_RGB;
  int written = png_image_write_to_file(&header, path.c_str(), 0, image.rgb.data(), 0, nullptr);
  if (!written) {
    std::string reason = header.message;
    png_image_free(&header);
    throw std::runtime_error("cannot write " + path.string() + ": " + reason);
  }
}

}  // namespace veltrix::host
