// Test helper: reads a GIF back with giflib and plays it as a viewer would,
// giving the picture after each frame, the frame's rectangle and its delay.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/graphics.h"

namespace veltrix::host::testing_support {

struct GifPlayedFrame {
  platform::RgbImage picture;  // the whole canvas after this frame
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int delayCentiseconds = 0;
};

struct GifMovie {
  int width = 0;
  int height = 0;
  bool loops = false;  // the application extension that repeats the animation
  std::vector<GifPlayedFrame> frames;
};

namespace gif_detail {

struct Source {
  const std::vector<std::uint8_t>* bytes;
  std::size_t offset = 0;
};

inline int ReadBytes(GifFileType* file, GifByteType* target, int count) {
  auto* source = static_cast<Source*>(file->UserData);
  std::size_t left = source->bytes->size() - source->offset;
  std::size_t taken = std::min<std::size_t>(left, static_cast<std::size_t>(count));
  std::memcpy(target, source->bytes->data() + source->offset, taken);
  source->offset += taken;
  return static_cast<int>(taken);
}

inline bool Loops(const SavedImage& image) {
  for (int index = 0; index + 1 < image.ExtensionBlockCount; ++index) {
    const ExtensionBlock& block = image.ExtensionBlocks[index];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace gif_detail

// Nothing when giflib cannot read the stream; frames drawn over the canvas
// (black at first), as every frame replaces its rectangle and is kept.
inline std::optional<GifMovie> PlayGif(const std::vector<std::uint8_t>& bytes) {
  gif_detail::Source source{&bytes};
  int error = 0;
  GifFileType* file = DGifOpen(&source, &gif_detail::ReadBytes, &error);
  if (file == nullptr) return std::nullopt;
  if (DGifSlurp(file) != GIF_OK) {
    DGifCloseFile(file, &error);
    return std::nullopt;
  }
  GifMovie movie;
  movie.width = file->SWidth;
  movie.height = file->SHeight;
  platform::RgbImage canvas{movie.width, movie.height,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(movie.width) * movie.height * 3, 0)};
  for (int index = 0; index < file->ImageCount; ++index) {
    const SavedImage& image = file->SavedImages[index];
    if (index == 0) movie.loops = gif_detail::Loops(image);
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(file, index, &control);
    const GifImageDesc& desc = image.ImageDesc;
    const ColorMapObject* palette = desc.ColorMap != nullptr ? desc.ColorMap : file->SColorMap;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const GifColorType& colour = palette->Colors[image.RasterBits[y * desc.Width + x]];
        std::size_t offset = (static_cast<std::size_t>(desc.Top + y) * movie.width + desc.Left + x) * 3;
        canvas.rgb[offset] = colour.Red;
        canvas.rgb[offset + 1] = colour.Green;
        canvas.rgb[offset + 2] = colour.Blue;
      }
    }
    movie.frames.push_back({canvas, desc.Left, desc.Top, desc.Width, desc.Height, control.DelayTime});
  }
  DGifCloseFile(file, &error);
  return movie;
}

// The timing alone, for streams of many frames whose pictures would not fit.
struct GifTimeline {
  bool loops = false;
  std::vector<int> delaysCentiseconds;
};

inline std::optional<GifTimeline> ReadGifTimeline(const std::vector<std::uint8_t>& bytes) {
  gif_detail::Source source{&bytes};
  int error = 0;
  GifFileType* file = DGifOpen(&source, &gif_detail::ReadBytes, &error);
  if (file == nullptr) return std::nullopt;
  if (DGifSlurp(file) != GIF_OK) {
    DGifCloseFile(file, &error);
    return std::nullopt;
  }
  GifTimeline timeline;
  for (int index = 0; index < file->ImageCount; ++index) {
    if (index == 0) timeline.loops = gif_detail::Loops(file->SavedImages[index]);
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(file, index, &control);
    timeline.delaysCentiseconds.push_back(control.DelayTime);
  }
  DGifCloseFile(file, &error);
  return timeline;
}

}  // namespace veltrix::host::testing_support
