// giflib's GIF encoder writing into memory, the reference that the project's
// own coder (gif/gif_encoder.h) must equal byte for byte; tests and
// benchmarks only.
#pragma once

#include <cstdint>
#include <vector>

#include "gif/gif_encoder.h"

struct GifFileType;

namespace veltrix::host::testing_support {

class GiflibWriter {
 public:
  GiflibWriter();  // a stream that loops forever; throws std::runtime_error
  ~GiflibWriter();
  GiflibWriter(const GiflibWriter&) = delete;
  GiflibWriter& operator=(const GiflibWriter&) = delete;

  void Write(const gif::GifFrame& frame);
  // The whole file; the canvas is given now because frames may grow it.
  std::vector<std::uint8_t> Finish(int canvasWidth, int canvasHeight);

 private:
  static int Append(GifFileType* file, const std::uint8_t* bytes, int count);
  void Check(int result, const char* what) const;

  GifFileType* file_ = nullptr;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace veltrix::host::testing_support
