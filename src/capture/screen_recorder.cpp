// The recording's queue: the front end's thread compares and hands over, the
// encoding thread scales and encodes in the order the screens came.
#include "capture/screen_recorder.h"

#include <stdexcept>
#include <system_error>

namespace veltrix::host {

// Hands screens from the offering thread to one encoding thread through a queue bounded in bytes.
// The mutex guards the queue, its byte count, the ending flag and the failure text; the last
// screen and the count belong to the offering thread. Finish lets the queue drain, joins the
// thread and then closes the GIF itself.
std::thread StartThread(std::function<void()> body) { return std::thread(std::move(body)); }

ScreenRecorder::ScreenRecorder(const CaptureAspect& aspect, gif::GifSink& sink, const ThreadStart& start)
    : aspect_(aspect), recording_(sink) {
  try {
    encoder_ = start([this] { Encode(); });
  } catch (const std::system_error& error) {
    throw std::runtime_error(std::string("cannot start the recording's thread: ") + error.code().message());
  }
}

ScreenRecorder::~ScreenRecorder() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_one();
  // After Finish the thread is already joined, and joining it again would throw.
  if (encoder_.joinable()) encoder_.join();
}

void ScreenRecorder::Offer(std::shared_ptr<const platform::RgbImage> screen, std::uint64_t milliseconds) {
  if (last_ && screen->width == last_->width && screen->height == last_->height && screen->rgb == last_->rgb) return;
  last_ = screen;
  ++screenCount_;
  {
    std::unique_lock lock(mutex_);
    std::size_t bytes = screen->rgb.size();
    // An empty queue admits a screen of whatever size, so an oversized one cannot wait forever.
    // With screens of 400,000 bytes two fit, and a third would make 1,200,000, over 1,048,576, so
    // it waits.
    room_.wait(lock, [this, bytes] { return queue_.empty() || queuedBytes_ + bytes <= kMostQueuedBytes; });
    queue_.push_back({std::move(screen), milliseconds});
    queuedBytes_ += bytes;
  }
  changed_.notify_one();
}

void ScreenRecorder::Encode() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return ending_ || !queue_.empty(); });
    // Empty here means ending_ woke the wait, so screens still queued at the end are encoded
    // first.
    if (queue_.empty()) return;
    Screen screen = std::move(queue_.front());
    queue_.pop_front();
    queuedBytes_ -= SizeOf(screen);
    room_.notify_one();
    // After a failure the queue is still emptied, without encoding, or Offer could wait for room
    // that never comes.
    if (!failure_.empty()) continue;
    lock.unlock();
    std::string failure;
    try {
      recording_.Offer(CaptureImage(*screen.image, aspect_), screen.milliseconds);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    screen.image.reset();
    lock.lock();
    if (failure_.empty()) failure_ = failure;
  }
}

void ScreenRecorder::Finish(std::uint64_t milliseconds) {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_one();
  encoder_.join();
  // The join above makes it sound to read failure_ and use recording_ here without the lock.
  if (!failure_.empty()) throw std::runtime_error(failure_);
  recording_.Finish(milliseconds);
}

}  // namespace veltrix::host
