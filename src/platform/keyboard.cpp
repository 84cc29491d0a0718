// The BIOS keyboard buffer: strokes typed by the host, read by the program one
// code at a time, an extended key as 0 and then its scan code.
#include "platform/keyboard.h"

#include "platform/pc.h"

namespace veltrix::platform {

void Keyboard::Type(KeyCode key) {
  if (buffer_.size() < kKeyBufferStrokes) buffer_.push_back(key);
}

bool Keyboard::KeyPressed() {
  pc_.host.Poll(pc_);
  return pendingScan_ || !buffer_.empty();
}

std::uint8_t Keyboard::ReadKey() { return Take(true); }

std::uint8_t Keyboard::DiscardKey() { return Take(false); }

std::uint8_t Keyboard::Take(bool read) {
  if (pendingScan_) {
    pendingScan_ = false;
    return scan_;
  }
  WaitUntilKeyWaiting();
  const KeyCode key = buffer_.front();
  buffer_.pop_front();
  if (read) pc_.host.KeyRead(pc_, key);
  if (key.ascii != 0) return key.ascii;
  pendingScan_ = true;
  scan_ = key.scan;
  return 0;
}

void Keyboard::WaitUntilKeyWaiting() {
  // A host may return without typing; it is simply asked again.
  while (!pendingScan_ && buffer_.empty()) pc_.host.WaitForKey(pc_);
}

}  // namespace veltrix::platform
