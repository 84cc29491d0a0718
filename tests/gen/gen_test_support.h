// Shared pieces of the veltrix-gen tests: a scratch directory, whole-file
// reads, figure requests and little-endian field readers for the binary formats.
#pragma once

#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gen/figure.h"
#include "gen/gen_options.h"

namespace veltrix::gen::testing_support {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    char pattern[] = "/tmp/veltrix-gen-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(path_); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::size_t EntryCount() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(path_), {}));
  }

 private:
  std::filesystem::path path_;
};

// A PNG file's pixels as 8-bit RGB, read by libpng; nothing when it cannot
// be read or is not of width x height.
inline std::optional<std::vector<std::uint8_t>> DecodedRgb(const std::string& file, int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return std::nullopt;
  if (static_cast<int>(image.width) != width || static_cast<int>(image.height) != height) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
  return rgb;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline FigureRequest Request(std::uint16_t shape, std::uint16_t type, int iterations,
                             Orientation orientation = Orientation::kStart) {
  FigureRequest request;
  request.shape = shape;
  request.fractalType = type;
  request.triangleFactor = StoreReal(Constant(1.0));
  request.iterations = iterations;
  request.orientation = orientation;
  return request;
}

inline std::uint32_t Uint32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int byte = 3; byte >= 0; --byte) value = value << 8 | static_cast<unsigned char>(bytes.at(at + byte));
  return value;
}

inline std::uint16_t Uint16At(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) |
                                    static_cast<unsigned char>(bytes.at(at + 1)) << 8);
}

inline double Float32At(const std::string& bytes, std::size_t at) {
  const std::uint32_t bits = Uint32At(bytes, at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace veltrix::gen::testing_support
