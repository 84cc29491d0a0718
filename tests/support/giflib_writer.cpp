// GIF streams through giflib's encoder, written into memory.
#include "support/giflib_writer.h"

#include <gif_lib.h>

#include <array>
#include <stdexcept>
#include <string>

namespace veltrix::host::testing_support {
namespace {

// The screen size is written as the largest possible and set when the stream
// ends, since a later frame may be larger than the first.
constexpr int kOpenCanvasSize = 65535;
// The width fills bytes 6 and 7 and the height bytes 8 and 9, which is why Finish adds 2 for the
// second value.
constexpr std::size_t kWidthOffset = 6;  // after "GIF89a"

// Low byte first, as GIF stores its 16-bit numbers: 640 (0x0280) becomes 0x80, 0x02.
void PutLittleEndian16(std::vector<std::uint8_t>& bytes, std::size_t offset, int value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

GiflibWriter::GiflibWriter() {
  int error = 0;
  // giflib keeps `this` as UserData, and Append casts it back to reach bytes_.
  file_ = EGifOpen(this, &GiflibWriter::Append, &error);
  if (file_ == nullptr) throw std::runtime_error(std::string("cannot start a GIF: ") + GifErrorString(error));
  // Must come before the screen descriptor, because that call writes the signature with the
  // version in it.
  EGifSetGifVersion(file_, true);
  // No global colour table is given, so every frame has to bring its own palette.
  Check(EGifPutScreenDesc(file_, kOpenCanvasSize, kOpenCanvasSize, 8, 0, nullptr), "screen");
  // The application extension that makes viewers play the animation in a loop.
  static constexpr std::array<std::uint8_t, 3> kLoopForever{1, 0, 0};
  Check(EGifPutExtensionLeader(file_, APPLICATION_EXT_FUNC_CODE), "loop");
  Check(EGifPutExtensionBlock(file_, 11, "NETSCAPE2.0"), "loop");
  Check(EGifPutExtensionBlock(file_, kLoopForever.size(), kLoopForever.data()), "loop");
  Check(EGifPutExtensionTrailer(file_), "loop");
}

GiflibWriter::~GiflibWriter() {
  // Finish sets file_ to null, so this closes only a stream that was never finished. Closing may
  // still call Append, which works because bytes_ outlives the destructor's body.
  if (file_ != nullptr) EGifCloseFile(file_, nullptr);
}

int GiflibWriter::Append(GifFileType* file, const std::uint8_t* bytes, int count) {
  auto* writer = static_cast<GiflibWriter*>(file->UserData);
  writer->bytes_.insert(writer->bytes_.end(), bytes, bytes + count);
  // giflib takes a count smaller than the one it asked for as a failed write.
  return count;
}

void GiflibWriter::Check(int result, const char* what) const {
  if (result == GIF_ERROR) {
    throw std::runtime_error(std::string("cannot encode the GIF's ") + what + ": " + GifErrorString(file_->Error));
  }
}

// The order is fixed by the format: the control extension applies to the image that follows it,
// then come the descriptor with the palette and the rows from top to bottom.
void GiflibWriter::Write(const gif::GifFrame& frame) {
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, frame.delayCentiseconds, NO_TRANSPARENT_COLOR};
  std::array<GifByteType, 4> extension{};
  std::size_t length = EGifGCBToExtension(&control, extension.data());
  Check(EGifPutExtension(file_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension.data()), "timing");

  // GifMakeMapObject accepts only a power of two as the count, so the table can be longer than the
  // frame's palette; the entries left over stay black.
  std::vector<GifColorType> colours(static_cast<std::size_t>(gif::GifPaletteSize(frame.palette.size())));
  for (std::size_t index = 0; index < frame.palette.size(); ++index) {
    colours[index] = {frame.palette[index].red, frame.palette[index].green, frame.palette[index].blue};
  }
  ColorMapObject* palette = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  if (palette == nullptr) throw std::runtime_error("cannot encode the GIF's palette: out of memory");
  int result = EGifPutImageDesc(file_, frame.left, frame.top, frame.width, frame.height, false, palette);
  // giflib has made its own copy by now. Freeing before the check keeps the map from leaking when
  // Check throws.
  GifFreeMapObject(palette);
  Check(result, "frame");
  std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
  for (int y = 0; y < frame.height; ++y) {
    const std::uint8_t* source = frame.indices.data() + static_cast<std::size_t>(y) * frame.width;
    // EGifPutLine wants a pointer it may write through, so the frame's const indices go through a
    // copy.
    row.assign(source, source + frame.width);
    Check(EGifPutLine(file_, row.data(), frame.width), "pixels");
  }
}

std::vector<std::uint8_t> GiflibWriter::Finish(int canvasWidth, int canvasHeight) {
  int error = 0;
  int result = EGifCloseFile(file_, &error);
  // The handle is gone even when closing failed; clearing it before the throw keeps the destructor
  // from closing it twice.
  file_ = nullptr;
  if (result == GIF_ERROR) throw std::runtime_error(std::string("cannot end the GIF: ") + GifErrorString(error));
  // Only after the close has every byte passed through Append, so the real size is patched over
  // the placeholder here.
  PutLittleEndian16(bytes_, kWidthOffset, canvasWidth);
  PutLittleEndian16(bytes_, kWidthOffset + 2, canvasHeight);
  return std::move(bytes_);
}

}  // namespace veltrix::host::testing_support
