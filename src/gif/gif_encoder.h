// A GIF89a stream built by the project's own LZW coder: frames of palette
// indices placed anywhere on the canvas, each with its delay, handed to a sink
// as they are coded. It needs no library, so the web page records with it; its
// bytes are those of giflib's encoder for the same frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace veltrix::gif {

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

// Where the stream goes as it grows: bytes appended in order, and the header's
// few bytes that are known only at the end written again where they stand.
// Either may throw std::runtime_error.
class GifSink {
 public:
  virtual ~GifSink() = default;
  virtual void Append(std::span<const std::uint8_t> bytes) = 0;
  virtual void Rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) = 0;
};

// The whole stream held in memory.
class GifBytes final : public GifSink {
 public:
  void Append(std::span<const std::uint8_t> bytes) override;
  void Rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) override;
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

enum class GifPlay { kLoop, kOnce };

class GifEncoder {
 public:
  explicit GifEncoder(GifSink& sink);  // a stream that loops forever, unless Finish says otherwise

  // Each frame reaches the sink whole before Write returns. Gives where the
  // frame's place on the canvas stands in the stream, for Place.
  std::size_t Write(const GifFrame& frame);
  // Moves a frame written before to another place on the canvas: `where` is
  // what its Write gave.
  void Place(std::size_t where, int left, int top);
  // Ends the stream; the canvas is given now because frames may grow it.
  // kOnce plays the frames once and holds the last.
  void Finish(int canvasWidth, int canvasHeight, GifPlay play = GifPlay::kLoop);

 private:
  void Put(std::uint8_t byte) { pending_.push_back(byte); }
  void PutAll(std::initializer_list<std::uint8_t> bytes) { pending_.insert(pending_.end(), bytes); }
  void Put16(int value);
  void Compress(const std::vector<std::uint8_t>& indices, int minimumCodeSize);
  void Hand();

  GifSink& sink_;
  std::vector<std::uint8_t> pending_;  // coded, not yet handed to the sink
  std::size_t handed_ = 0;             // the bytes the sink has
};

// The colour table's size for `colours` colours: a power of two, at least 2.
int GifPaletteSize(std::size_t colours);

}  // namespace veltrix::gif
