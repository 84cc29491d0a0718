// A GIF89a stream built in memory by the project's own LZW coder: frames of
// palette indices placed anywhere on the canvas, each with its delay. It needs
// no library, so the web page records with it; its bytes are those of giflib's
// encoder for the same frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

class GifEncoder {
 public:
  GifEncoder();  // a stream that loops forever

  void Write(const GifFrame& frame);
  // The whole file; the canvas is given now because frames may grow it.
  std::vector<std::uint8_t> Finish(int canvasWidth, int canvasHeight);

 private:
  void Put(std::uint8_t byte) { bytes_.push_back(byte); }
  void PutAll(std::initializer_list<std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes); }
  void Put16(int value);
  void Compress(const std::vector<std::uint8_t>& indices, int minimumCodeSize);

  std::vector<std::uint8_t> bytes_;
};

// The colour table's size for `colours` colours: a power of two, at least 2.
int GifPaletteSize(std::size_t colours);

}  // namespace veltrix::host
