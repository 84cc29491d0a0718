// A GIF89a stream built in memory through giflib: frames of palette indices
// placed anywhere on the canvas, each with its delay; no files, no SDL. The web
// page, which has no giflib, writes the same bytes with the project's own coder.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gif_encoder.h"

#if defined(__EMSCRIPTEN__)
namespace veltrix::host {
using GifWriter = GifEncoder;
}  // namespace veltrix::host
#else
struct GifFileType;

namespace veltrix::host {

class GifWriter {
 public:
  GifWriter();  // a stream that loops forever; throws std::runtime_error
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  void Write(const GifFrame& frame);
  // The whole file; the canvas is given now because frames may grow it.
  std::vector<std::uint8_t> Finish(int canvasWidth, int canvasHeight);

 private:
  static int Append(GifFileType* file, const std::uint8_t* bytes, int count);
  void Check(int result, const char* what) const;

  GifFileType* file_ = nullptr;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace veltrix::host
#endif
