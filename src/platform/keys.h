// The keyboard helpers every screen of the program uses: flushing, waiting for
// one key, the Space check of the first display and the modifier tests.
#pragma once

#include "platform/pc.h"

namespace veltrix::platform {

// Discards keys while any are waiting; never blocks.
inline void FlushKeys(Pc& pc) {
  while (pc.keyboard.KeyPressed()) pc.keyboard.DiscardKey();
}

// Waits for one key and discards it, both codes of an extended key included.
inline void WaitForKey(Pc& pc) {
  pc.keyboard.WaitUntilKeyWaiting();
  ReadKeyOrScan(pc.keyboard);
}

// Without blocking: true when the waiting key is a Space. Any other key waiting
// is consumed all the same.
inline bool SpaceWasPressed(Pc& pc) {
  if (!pc.keyboard.KeyPressed()) return false;
  return ReadKeyOrScan(pc.keyboard) == kSpaceCode;
}

inline bool ShiftHeld(Pc& pc) { return (pc.keyboard.Flags17() & (kRightShiftBit | kLeftShiftBit)) != 0; }

// The Caps Lock key physically held down, not the toggle.
inline bool CapsLockHeld(Pc& pc) { return (pc.keyboard.Flags18() & kCapsLockHeldBit) != 0; }

inline void SetCapsLockToggle(Pc& pc, bool on) {
  std::uint8_t flags = pc.keyboard.Flags17();
  flags = on ? (flags | kCapsLockToggleBit) : (flags & ~kCapsLockToggleBit);
  pc.keyboard.SetFlags17(flags);
}

}  // namespace veltrix::platform
