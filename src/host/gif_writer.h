// A GIF89a stream built in memory through giflib: frames of palette indices
// placed anywhere on the canvas, each with its delay; no files, no SDL.
#pragma once

#include <cstdint>
#include <vector>

struct GifFileType;

namespace veltrix::host {

struct GifColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const GifColour&) const = default;
};

// One frame: a rectangle of the canvas, its pixels as indices into its own palette.
struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<GifColour> palette;     // 1 to 256 colours
  std::vector<std::uint8_t> indices;  // width x height, rows top to bottom
  std::uint16_t delayCentiseconds = 0;
};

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
