// Gestures into keys: whole steps of the pointer's travel, the rest kept for
// the next motion of the same drag.
#include "host/pointer_gestures.h"

#include <cstdlib>

#include "platform/us_layout.h"

namespace veltrix::host {
namespace {

using platform::ExtendedKey;

// Turns drags, wheel notches and pinches into a queue of key strokes that NextKey hands out one at
// a time. Press picks the kind of drag and clears the travel, Move adds travel to the axes of that
// kind, and Steps queues a key for each whole step and keeps the remainder. Wheel and Pinch work
// without a drag, though a Press that starts one also clears the pinch's remainder.
constexpr platform::KeyCode kLeft = ExtendedKey(platform::kScanLeft);
constexpr platform::KeyCode kRight = ExtendedKey(platform::kScanRight);
constexpr platform::KeyCode kUp = ExtendedKey(platform::kScanUp);
constexpr platform::KeyCode kDown = ExtendedKey(platform::kScanDown);
constexpr platform::KeyCode kPgUp = ExtendedKey(platform::kScanPgUp);
constexpr platform::KeyCode kPgDn = ExtendedKey(platform::kScanPgDn);

platform::KeyCode Letter(char letter) { return *platform::KeyOfCharacter(letter); }

}  // namespace

void PointerGestures::Press(PointerButton button, bool shift) {
  // A second button during a drag changes nothing: button_ stays the first one, so releasing the
  // second does not end the drag in Release.
  if (drag_ != Drag::kNone) return;
  button_ = button;
  x_ = {};
  y_ = {};
  spread_ = {};
  if (button == PointerButton::kMiddle) {
    drag_ = Drag::kMove;
  } else if (button == PointerButton::kRight || shift) {
    drag_ = Drag::kRoll;
  } else {
    drag_ = Drag::kTurn;
  }
}

void PointerGestures::Release(PointerButton button) {
  if (button == button_) drag_ = Drag::kNone;
}

void PointerGestures::Move(int dx, int dy, int pictureWidth) {
  // A width of zero would keep the loops in Steps running for ever, as they subtract it until the
  // travel falls below it.
  if (pictureWidth <= 0) return;
  switch (drag_) {
    case Drag::kNone: return;
    case Drag::kTurn:
      Steps(x_, dx, kTurnKeysPerPictureWidth, pictureWidth, kLeft, kRight);
      Steps(y_, dy, kTurnKeysPerPictureWidth, pictureWidth, kUp, kDown);
      return;
    case Drag::kRoll: Steps(x_, dx, kTurnKeysPerPictureWidth, pictureWidth, kPgUp, kPgDn); return;
    case Drag::kMove:
      // The picture is 4:3: a tenth of its height is three quarters of a tenth of its width.
      Steps(x_, dx, kMoveKeysPerPictureSide, pictureWidth, Letter('a'), Letter('s'));
      // At a width of 640 the height is 480 and a tenth of it 48 pixels: 48 * 4 * 10 is 1920, just
      // 640 * 3, so one key.
      Steps(y_, dy * 4, kMoveKeysPerPictureSide, pictureWidth * 3, Letter('w'), Letter('z'));
      return;
  }
}

void PointerGestures::Wheel(int notches) {
  for (; notches > 0; --notches) Queue(Letter('e'));
  for (; notches < 0; ++notches) Queue(Letter('x'));
}

void PointerGestures::Pinch(int pixels, int pictureWidth) {
  if (pictureWidth <= 0) return;
  Steps(spread_, pixels, kZoomKeysPerPictureWidth, pictureWidth, Letter('x'), Letter('e'));
}

std::optional<platform::KeyCode> PointerGestures::NextKey() {
  if (keys_.empty()) return std::nullopt;
  const platform::KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

void PointerGestures::Steps(Axis& axis, int pixels, int keysPerWidth, int pictureWidth, platform::KeyCode less,
                            platform::KeyCode more) {
  // Travel is scaled up instead of divided, so no fraction is lost. With 50 keys across 640
  // pixels, a motion of 10 gives 500 and no key; 3 more give 650, one key, and 10 stays for the
  // next motion. The cast widens before multiplying, so the product cannot overflow an int.
  axis.travelled += static_cast<long long>(pixels) * keysPerWidth;
  while (axis.travelled >= pictureWidth) {
    axis.travelled -= pictureWidth;
    Queue(more);
  }
  while (axis.travelled <= -pictureWidth) {
    axis.travelled += pictureWidth;
    Queue(less);
  }
}

void PointerGestures::Queue(platform::KeyCode key) {
  // When the queue is full the new key is dropped and the older ones stay. Steps has already taken
  // its travel off, so it is not tried again.
  if (keys_.size() < kMostWaitingGestureKeys) keys_.push_back(key);
}

}  // namespace veltrix::host
