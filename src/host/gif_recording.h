// An animated GIF of a changing screen: one frame per distinct screen, timed
// by the clock the caller passes, each storing only the rectangle that
// changed, each screen in the middle of a canvas as large as the largest.
// Frames in, bytes out to a sink as they are coded: no files, no SDL, usable
// by every front end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gif/gif_encoder.h"
#include "platform/graphics.h"

namespace veltrix::host {

class GifRecording {
 public:
  explicit GifRecording(gif::GifSink& sink) : writer_(sink) {}
  // The screen shown from `milliseconds` on (a clock that never runs back);
  // a screen equal to the one shown now only extends it.
  void Offer(const platform::RgbImage& screen, std::uint64_t milliseconds);
  // Ends the file, the last screen lasting until `milliseconds`. Needs one Offer first.
  void Finish(std::uint64_t milliseconds);
  // The distinct screens offered so far.
  std::size_t ScreenCount() const { return screenCount_; }

 private:
  struct Offset {
    int left = 0;
    int top = 0;
  };
  // A frame as written, with the canvas it was placed on: moved at the end
  // when a larger screen grew the canvas after it (a few bytes a frame).
  struct PlacedFrame {
    std::size_t where;
    int left;
    int top;
    int canvasWidth;
    int canvasHeight;
  };

  // True when the screen was the last and is held for good.
  bool WritePending(std::uint64_t until, bool last);
  gif::GifFrame ChangedFrame() const;
  Offset PendingOffset() const;
  void WriteFrame(const gif::GifFrame& frame);

  gif::GifEncoder writer_;
  platform::RgbImage written_;  // what a viewer shows after the frames written so far
  platform::RgbImage pending_;  // the screen shown now, written when it ends
  std::uint64_t pendingSince_ = 0;
  std::size_t screenCount_ = 0;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  std::vector<PlacedFrame> placed_;
};

// The largest GIF delay; a screen shown longer is continued in further frames.
inline constexpr std::uint16_t kLongestGifDelay = 65535;
// A last screen shown longer than an hour is one frame of a GIF that plays
// once: a viewer holds it for good, which covers any time it was shown, where
// continuing it would take a frame per 655 seconds however long it stayed.
inline constexpr std::uint64_t kLongestContinuedEnd = 360'000;  // centiseconds

// Indices into a palette of at most 256 colours: the exact colours when there
// are so few, else the most frequent ones with every other colour mapped to
// its nearest. Colours are taken from `rgb`, 3 bytes a pixel.
struct IndexedPixels {
  std::vector<gif::GifColour> palette;
  std::vector<std::uint8_t> indices;
};
IndexedPixels IndexColours(const std::vector<std::uint8_t>& rgb);

}  // namespace veltrix::host
