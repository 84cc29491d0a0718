// A GIF recording on the host side: screens offered where the front end shows
// them, compared at once, scaled and encoded into a sink on a thread of its own
// so the program's frames never wait for the encoder (unless it falls behind).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/capture_shape.h"
#include "host/gif_recording.h"

namespace veltrix::host {

// The bytes of the screens waiting for the encoder at most (a VGA screen);
// beyond, Offer waits for room, so a fast headless run costs no more memory
// than this however far the encoder falls behind. One screen always fits.
inline constexpr std::size_t kMostQueuedBytes = 1 << 20;

// Starts a thread running `body`; std::thread's constructor, which throws
// std::system_error when the system has no thread to give.
using ThreadStart = std::function<std::thread(std::function<void()> body)>;
std::thread StartThread(std::function<void()> body);

class ScreenRecorder {
 public:
  // Codes into `sink`, which must outlive the recorder. Throws
  // std::runtime_error when the encoder's thread cannot start.
  ScreenRecorder(const CaptureAspect& aspect, gif::GifSink& sink, const ThreadStart& start = StartThread);
  ~ScreenRecorder();
  ScreenRecorder(const ScreenRecorder&) = delete;
  ScreenRecorder& operator=(const ScreenRecorder&) = delete;

  // The screen shown from `milliseconds` on; cheap when it did not change.
  // The screen is shared with the encoder, never copied on the frame path.
  void Offer(std::shared_ptr<const platform::RgbImage> screen, std::uint64_t milliseconds);
  void Offer(const platform::RgbImage& screen, std::uint64_t milliseconds) {
    Offer(std::make_shared<const platform::RgbImage>(screen), milliseconds);
  }
  // Ends the GIF in the sink, the last screen lasting until `milliseconds`;
  // needs a screen offered first. Throws std::runtime_error.
  void Finish(std::uint64_t milliseconds);
  // The distinct screens offered so far.
  std::size_t ScreenCount() const { return screenCount_; }

 private:
  struct Screen {
    std::shared_ptr<const platform::RgbImage> image;
    std::uint64_t milliseconds;
  };
  void Encode();
  static std::size_t SizeOf(const Screen& screen) { return screen.image->rgb.size(); }

  CaptureAspect aspect_;
  std::shared_ptr<const platform::RgbImage> last_;  // the last screen offered, as shown
  std::size_t screenCount_ = 0;
  GifRecording recording_;  // used by the encoding thread only, until it ends
  std::mutex mutex_;
  std::condition_variable changed_;
  std::condition_variable room_;
  std::deque<Screen> queue_;
  std::size_t queuedBytes_ = 0;
  bool ending_ = false;
  std::string failure_;
  std::thread encoder_;
};

}  // namespace veltrix::host
