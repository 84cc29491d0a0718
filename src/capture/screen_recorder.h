// A GIF recording on the host side: screens offered where the front end shows
// them, compared at once, scaled and encoded on a thread of its own so the
// program's frames never wait for the encoder (unless it falls far behind).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/capture_shape.h"
#include "host/gif_recording.h"

namespace veltrix::host {

// Screens waiting for the encoder at most; beyond, Offer waits for room, so a
// fast headless run cannot fill the memory (64 VGA screens take 43 MB).
inline constexpr std::size_t kMostQueuedScreens = 64;

class ScreenRecorder {
 public:
  // Starts with the screen shown at `milliseconds`.
  ScreenRecorder(const CaptureAspect& aspect, const platform::RgbImage& screen, std::uint64_t milliseconds);
  ~ScreenRecorder();
  ScreenRecorder(const ScreenRecorder&) = delete;
  ScreenRecorder& operator=(const ScreenRecorder&) = delete;

  // The screen shown from `milliseconds` on; cheap when it did not change.
  // The screen is shared with the encoder, never copied on the frame path.
  void Offer(std::shared_ptr<const platform::RgbImage> screen, std::uint64_t milliseconds);
  void Offer(const platform::RgbImage& screen, std::uint64_t milliseconds) {
    Offer(std::make_shared<const platform::RgbImage>(screen), milliseconds);
  }
  // The GIF, the last screen lasting until `milliseconds`. Throws std::runtime_error.
  std::vector<std::uint8_t> Finish(std::uint64_t milliseconds);
  // The distinct screens offered so far.
  std::size_t ScreenCount() const { return screenCount_; }

 private:
  struct Screen {
    std::shared_ptr<const platform::RgbImage> image;
    std::uint64_t milliseconds;
  };
  void Encode();

  CaptureAspect aspect_;
  std::shared_ptr<const platform::RgbImage> last_;  // the last screen offered, as shown
  std::size_t screenCount_ = 0;
  GifRecording recording_;  // used by the encoding thread only, until it ends
  std::mutex mutex_;
  std::condition_variable changed_;
  std::condition_variable room_;
  std::deque<Screen> queue_;
  bool ending_ = false;
  std::string failure_;
  std::thread encoder_;
};

}  // namespace veltrix::host
