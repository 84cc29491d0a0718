// Mouse and touch gestures as the PC keys they stand for: a drag turns the
// figure by whole turn keys, a middle drag moves the picture, the wheel and a
// pinch enlarge and reduce. The keys wait here, in the front end, and are typed
// one at each wait for a key, so none is flushed, the BIOS buffer never
// overflows, and a saved session holds them as the keys the program read.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/keyboard.h"

namespace veltrix::host {

// Pixels of the picture's width a drag crosses for half a turn: 50 turn keys of 3.6 degrees.
inline constexpr int kTurnKeysPerPictureWidth = 50;
// A, S, W, Z move the picture by a tenth of the screen, so a move key per tenth.
inline constexpr int kMoveKeysPerPictureSide = 10;
// E and X enlarge and reduce a step, so a step per tenth of the width the fingers spread or close.
inline constexpr int kZoomKeysPerPictureWidth = 10;
// At most a whole turn waits; a drag beyond it while the program draws is lost.
inline constexpr std::size_t kMostWaitingGestureKeys = 100;

enum class PointerButton { kLeft, kMiddle, kRight };

class PointerGestures {
 public:
  // A button goes down: a drag starts. Shift with the left button turns as the right one does.
  void Press(PointerButton button, bool shift);
  // The button of the drag goes up: the drag ends; keys it made still wait.
  void Release(PointerButton button);
  // The pointer moved by (dx, dy) pixels over a picture `pictureWidth` pixels wide.
  void Move(int dx, int dy, int pictureWidth);
  // Wheel notches, positive away from the user: E enlarges, X reduces.
  void Wheel(int notches);
  // Two fingers spread (positive) or closed by `pixels` over the picture: E and X by whole steps.
  void Pinch(int pixels, int pictureWidth);
  // The next waiting key, taken from the queue.
  std::optional<platform::KeyCode> NextKey();
  std::size_t WaitingKeys() const { return keys_.size(); }

 private:
  enum class Drag { kNone, kTurn, kRoll, kMove };

  struct Axis {
    long long travelled = 0;  // pixels times the keys per picture width, not yet a key
  };

  // Turns the axis's travel into keys: `keysPerWidth` keys across `pictureWidth` pixels.
  void Steps(Axis& axis, int pixels, int keysPerWidth, int pictureWidth, platform::KeyCode less,
             platform::KeyCode more);
  void Queue(platform::KeyCode key);

  Drag drag_ = Drag::kNone;
  PointerButton button_ = PointerButton::kLeft;
  Axis x_;
  Axis y_;
  Axis spread_;
  std::deque<platform::KeyCode> keys_;
};

}  // namespace veltrix::host
