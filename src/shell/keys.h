// The keyboard helpers every screen of the program uses: flushing, waiting for
// one key, the Space check of the first display and the modifier tests.
#pragma once

#include "platform/pc.h"

namespace veltrix {

// Reads and discards keys while any are waiting; never blocks.
inline void FlushKeys(platform::Pc& pc) {
  while (pc.keyboard.KeyPressed()) pc.keyboard.ReadKey();
}

// Waits for one key and discards it, both codes of an extended key included.
inline void WaitForKey(platform::Pc& pc) {
  pc.keyboard.WaitUntilKeyWaiting();
  if (pc.keyboard.ReadKey() == 0) pc.keyboard.ReadKey();
}

// Without blocking: true when the waiting key is a Space. Any other key waiting
// is consumed all the same.
inline bool SpaceWasPressed(platform::Pc& pc) {
  if (!pc.keyboard.KeyPressed()) return false;
  std::uint8_t code = pc.keyboard.ReadKey();
  if (code == 0) code = pc.keyboard.ReadKey();
  return code == 32;
}

inline bool ShiftHeld(platform::Pc& pc) {
  return (pc.keyboard.Flags17() & (platform::kRightShiftBit | platform::kLeftShiftBit)) != 0;
}

// The Caps Lock key physically held down, not the toggle.
inline bool CapsLockHeld(platform::Pc& pc) {
  return (pc.keyboard.Flags18() & platform::kCapsLockHeldBit) != 0;
}

inline void SetCapsLockToggle(platform::Pc& pc, bool on) {
  std::uint8_t flags = pc.keyboard.Flags17();
  flags = on ? (flags | platform::kCapsLockToggleBit) : (flags & ~platform::kCapsLockToggleBit);
  pc.keyboard.SetFlags17(flags);
}

}  // namespace veltrix
