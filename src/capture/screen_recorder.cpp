// The recording's queue: the front end's thread compares and hands over, the
// encoding thread scales and encodes in the order the screens came.
#include "capture/screen_recorder.h"

#include <stdexcept>

namespace veltrix::host {

ScreenRecorder::ScreenRecorder(const CaptureAspect& aspect, const platform::RgbImage& screen,
                               std::uint64_t milliseconds)
    : aspect_(aspect) {
  encoder_ = std::thread([this] { Encode(); });
  Offer(screen, milliseconds);
}

ScreenRecorder::~ScreenRecorder() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_one();
  if (encoder_.joinable()) encoder_.join();
}

void ScreenRecorder::Offer(std::shared_ptr<const platform::RgbImage> screen, std::uint64_t milliseconds) {
  if (last_ && screen->width == last_->width && screen->height == last_->height && screen->rgb == last_->rgb) return;
  last_ = screen;
  ++screenCount_;
  {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [this] { return queue_.size() < kMostQueuedScreens; });
    queue_.push_back({std::move(screen), milliseconds});
  }
  changed_.notify_one();
}

void ScreenRecorder::Encode() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return ending_ || !queue_.empty(); });
    if (queue_.empty()) return;
    Screen screen = std::move(queue_.front());
    queue_.pop_front();
    room_.notify_one();
    if (!failure_.empty()) continue;
    lock.unlock();
    std::string failure;
    try {
      recording_.Offer(CaptureImage(*screen.image, aspect_), screen.milliseconds);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    lock.lock();
    if (failure_.empty()) failure_ = failure;
  }
}

std::vector<std::uint8_t> ScreenRecorder::Finish(std::uint64_t milliseconds) {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_one();
  encoder_.join();
  if (!failure_.empty()) throw std::runtime_error(failure_);
  return recording_.Finish(milliseconds);
}

}  // namespace veltrix::host
