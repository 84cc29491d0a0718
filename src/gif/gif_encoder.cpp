// GIF89a by hand: the header, the loop extension, per frame a graphics control
// block, a local colour table and the LZW-coded indices in sub-blocks; the
// canvas and the loop written again over the header at the end.
#include "gif/gif_encoder.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace veltrix::gif {
namespace {

constexpr int kLargestCode = 4095;  // codes have at most 12 bits
constexpr int kMaximumCodeBits = 12;
constexpr std::size_t kLongestSubBlock = 255;
constexpr int kOpenCanvasSize = 65535;   // until Finish knows the canvas
constexpr std::size_t kWidthOffset = 6;  // after "GIF89a"
constexpr std::size_t kLoopOffset = 13;  // after the logical screen descriptor
constexpr std::size_t kLoopLength = 19;  // the application extension that loops
// A comment of the loop extension's length that takes its place: without a
// loop a viewer plays the frames once and holds the last.
constexpr std::string_view kOnceComment("\x21\xFE\x0Fplays only once", kLoopLength);  // the closing NUL ends the block

// Codes packed from the lowest bit up, cut into sub-blocks of 255 bytes.
class CodeStream {
 public:
  explicit CodeStream(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void Put(int code, int bits) {
    pending_ |= static_cast<std::uint32_t>(code) << pendingBits_;
    pendingBits_ += bits;
    while (pendingBits_ >= 8) {
      Byte(static_cast<std::uint8_t>(pending_ & 0xFF));
      pending_ >>= 8;
      pendingBits_ -= 8;
    }
  }
  void End() {
    if (pendingBits_ > 0) Byte(static_cast<std::uint8_t>(pending_ & 0xFF));
    Flush();
    bytes_.push_back(0);  // the empty block that ends the data
  }

 private:
  void Byte(std::uint8_t byte) {
    block_.push_back(byte);
    if (block_.size() == kLongestSubBlock) Flush();
  }
  void Flush() {
    if (block_.empty()) return;
    bytes_.push_back(static_cast<std::uint8_t>(block_.size()));
    bytes_.insert(bytes_.end(), block_.begin(), block_.end());
    block_.clear();
  }

  std::vector<std::uint8_t>& bytes_;
  std::vector<std::uint8_t> block_;
  std::uint32_t pending_ = 0;
  int pendingBits_ = 0;
};

}  // namespace

void GifBytes::Append(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

void GifBytes::Rewrite(std::size_t offset, std::span<const std::uint8_t> bytes) {
  if (offset > bytes_.size() || bytes.size() > bytes_.size() - offset) {
    throw std::logic_error("a GIF's bytes rewritten beyond their end");
  }
  std::copy(bytes.begin(), bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

int GifPaletteSize(std::size_t colours) {
  int size = 2;
  while (static_cast<std::size_t>(size) < colours) size *= 2;
  return size;
}

GifEncoder::GifEncoder(GifSink& sink) : sink_(sink) {
  for (char letter : std::string_view("GIF89a")) Put(static_cast<std::uint8_t>(letter));
  Put16(kOpenCanvasSize);
  Put16(kOpenCanvasSize);
  Put(0x77);  // no global colour table; 8 bits of colour resolution and size bits as giflib sets them
  Put(0);     // background
  Put(0);     // square pixels
  // The application extension that makes viewers play the animation in a loop.
  PutAll({0x21, 0xFF, 11});
  for (char letter : std::string_view("NETSCAPE2.0")) Put(static_cast<std::uint8_t>(letter));
  PutAll({3, 1, 0, 0, 0});
  Hand();
}

void GifEncoder::Hand() {
  sink_.Append(pending_);
  handed_ += pending_.size();
  pending_.clear();
}

void GifEncoder::Put16(int value) {
  Put(static_cast<std::uint8_t>(value & 0xFF));
  Put(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

std::size_t GifEncoder::Write(const GifFrame& frame) {
  if (frame.palette.empty() || frame.palette.size() > 256 || frame.width <= 0 || frame.height <= 0 ||
      frame.indices.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
    throw std::runtime_error("cannot encode the GIF's frame: a bad size or palette");
  }
  // Graphics control: the frame stays when the next one is drawn, no transparency.
  PutAll({0x21, 0xF9, 4, 1 << 2});
  Put16(frame.delayCentiseconds);
  Put(0xFF);  // no transparent index, as giflib spells it
  Put(0);

  int paletteSize = GifPaletteSize(frame.palette.size());
  int paletteBits = 1;
  while ((1 << paletteBits) < paletteSize) ++paletteBits;
  Put(0x2C);
  const std::size_t place = handed_ + pending_.size();
  Put16(frame.left);
  Put16(frame.top);
  Put16(frame.width);
  Put16(frame.height);
  Put(static_cast<std::uint8_t>(0x80 | (paletteBits - 1)));  // a local colour table follows
  for (int index = 0; index < paletteSize; ++index) {
    GifColour colour = static_cast<std::size_t>(index) < frame.palette.size() ? frame.palette[index] : GifColour{};
    Put(colour.red);
    Put(colour.green);
    Put(colour.blue);
  }
  int minimumCodeSize = std::max(2, paletteBits);
  for (std::uint8_t index : frame.indices) {
    if (index >= paletteSize) throw std::runtime_error("cannot encode the GIF's frame: an index beyond its palette");
  }
  Put(static_cast<std::uint8_t>(minimumCodeSize));
  Compress(frame.indices, minimumCodeSize);
  Hand();
  return place;
}

void GifEncoder::Place(std::size_t where, int left, int top) {
  const std::uint8_t place[] = {static_cast<std::uint8_t>(left & 0xFF), static_cast<std::uint8_t>((left >> 8) & 0xFF),
                                static_cast<std::uint8_t>(top & 0xFF), static_cast<std::uint8_t>((top >> 8) & 0xFF)};
  sink_.Rewrite(where, place);
}

// Greedy LZW: the longest known string is extended by one index into a new
// code; a full table is cleared. A code's width is what a decoder expects
// after reading as many codes since the last clear.
void GifEncoder::Compress(const std::vector<std::uint8_t>& indices, int minimumCodeSize) {
  const int alphabet = 1 << minimumCodeSize;
  const int clearCode = alphabet;
  const int endCode = alphabet + 1;
  // The code of a known string followed by an index, or 0 for none (no string
  // gets code 0 as its extension, since codes from endCode + 1 up are new).
  std::vector<std::uint16_t> extension(static_cast<std::size_t>(kLargestCode + 1) * static_cast<std::size_t>(alphabet));
  CodeStream stream(pending_);
  int codesSinceClear = 0;
  int bits = minimumCodeSize + 1;
  int nextCode = endCode + 1;
  auto put = [&](int code) {
    while (bits < kMaximumCodeBits && endCode + codesSinceClear >= (1 << bits)) ++bits;
    stream.Put(code, bits);
    ++codesSinceClear;
  };
  auto clear = [&] {
    put(clearCode);
    std::fill(extension.begin(), extension.end(), 0);
    codesSinceClear = 0;
    bits = minimumCodeSize + 1;
    nextCode = endCode + 1;
  };
  clear();
  int prefix = indices.front();
  for (std::size_t position = 1; position < indices.size(); ++position) {
    int index = indices[position];
    std::uint16_t& known = extension[static_cast<std::size_t>(prefix) * static_cast<std::size_t>(alphabet) +
                                     static_cast<std::size_t>(index)];
    if (known != 0) {
      prefix = known;
      continue;
    }
    put(prefix);
    if (nextCode >= kLargestCode) {
      clear();
    } else {
      known = static_cast<std::uint16_t>(nextCode++);
    }
    prefix = index;
  }
  put(prefix);
  put(endCode);
  stream.End();
}

void GifEncoder::Finish(int canvasWidth, int canvasHeight, GifPlay play) {
  Put(0x3B);
  Hand();
  const std::uint8_t canvas[] = {
      static_cast<std::uint8_t>(canvasWidth & 0xFF), static_cast<std::uint8_t>((canvasWidth >> 8) & 0xFF),
      static_cast<std::uint8_t>(canvasHeight & 0xFF), static_cast<std::uint8_t>((canvasHeight >> 8) & 0xFF)};
  sink_.Rewrite(kWidthOffset, canvas);
  if (play == GifPlay::kOnce) {
    sink_.Rewrite(kLoopOffset, std::span(reinterpret_cast<const std::uint8_t*>(kOnceComment.data()), kLoopLength));
  }
}

}  // namespace veltrix::gif
