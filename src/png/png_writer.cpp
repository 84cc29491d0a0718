// Encoding PNG files with libpng's simplified interface, which reports errors
// in the image structure instead of jumping out of the caller.
#include "png/png_writer.h"

#include <png.h>

#include <stdexcept>

namespace veltrix::png {
namespace {

png_image HeaderOf(const platform::RgbImage& image) {
  png_image header{};
  header.version = PNG_IMAGE_VERSION;
  header.width = static_cast<png_uint_32>(image.width);
  header.height = static_cast<png_uint_32>(image.height);
  header.format = PNG_FORMAT_RGB;
  return header;
}

[[noreturn]] void Refuse(png_image& header) {
  const std::string reason = header.message;
  png_image_free(&header);
  throw std::runtime_error("cannot encode PNG: " + reason);
}

}  // namespace

// The first call only measures; the second fills a buffer of that size.
std::string PngBytes(const platform::RgbImage& image) {
  png_image header = HeaderOf(image);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&header, nullptr, &size, 0, image.rgb.data(), 0, nullptr)) Refuse(header);
  std::string bytes(size, '\0');
  header = HeaderOf(image);
  if (!png_image_write_to_memory(&header, bytes.data(), &size, 0, image.rgb.data(), 0, nullptr)) Refuse(header);
  bytes.resize(size);
  return bytes;
}

}  // namespace veltrix::png
