// What the emulated PC asks of its front end: the moments when the program
// waits for a key, pauses, or merely tests the keyboard.
#pragma once

#include "platform/keyboard.h"

namespace veltrix::platform {

class Pc;

class HostLink {
 public:
  virtual ~HostLink() = default;
  // The program waits for a key and the buffer is empty. The host types at
  // least one key, or ends the program by calling pc.dos.Halt.
  virtual void WaitForKey(Pc& pc) = 0;
  // The program pauses (Delay). Virtual hosts advance their clock; either kind
  // may type keys meanwhile.
  virtual void Pause(Pc& pc, unsigned milliseconds) = 0;
  // A bare key-waiting test. Scripted keys are never typed here; type-ahead
  // keys and a window's real keys may be.
  virtual void Poll(Pc& pc) = 0;
  // The program took a stroke from the buffer to read it (a flush that throws
  // strokes away does not count): a saved session is these strokes in order.
  virtual void KeyRead(const Pc& /*pc*/, KeyCode /*key*/) {}
};

}  // namespace veltrix::platform
