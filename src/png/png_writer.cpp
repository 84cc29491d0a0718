// Encoding PNG files with libpng's simplified interface, which reports errors
// in the image structure instead of jumping out of the caller.
#include "png/png_writer.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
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

// Encoded once, into a stream in memory that grows as it is written: libpng's
// own memory target needs the size first, which costs a whole second encoding.
std::string PngBytes(const platform::RgbImage& image) {
  char* buffer = nullptr;
  std::size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  if (stream == nullptr) throw std::runtime_error("cannot encode PNG: no memory for the stream");
  png_image header = HeaderOf(image);
  const bool written = png_image_write_to_stdio(&header, stream, 0, image.rgb.data(), 0, nullptr) != 0;
  const bool closed = std::fclose(stream) == 0;
  std::string bytes = written && closed ? std::string(buffer, size) : std::string();
  std::free(buffer);
  if (!written) Refuse(header);
  if (!closed) throw std::runtime_error("cannot encode PNG: no memory for the stream");
  return bytes;
}

}  // namespace veltrix::png
