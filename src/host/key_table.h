// The PC keyboard as every interactive front end sees it: a key named apart
// from any toolkit, with the modifiers held, gives one BIOS stroke.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/keyboard.h"

namespace veltrix::host {

enum class KeyKind {
  kCharacter,  // a key of the main block; `character` is what it types unshifted on a US layout
  kTyped,      // the printable `character` the user's own layout typed, Shift and Caps Lock in it
  kReturn,
  kKeypadEnter,
  kEsc,
  kBackspace,
  kTab,
  kUp,
  kDown,
  kLeft,
  kRight,
  kPgUp,
  kPgDn,
  kHome,
  kEnd,
  kIns,
  kDel,
  kFunction,     // `number` 1 to 12
  kKeypadDigit,  // `character` '0' to '9'
  kKeypadPeriod,
  kKeypadDivide,
  kKeypadMultiply,
  kKeypadMinus,
  kKeypadPlus,
};

struct HostKey {
  KeyKind kind = KeyKind::kCharacter;
  char character = 0;
  int number = 0;
};

struct HeldModifiers {
  bool leftShift = false;
  bool rightShift = false;
  bool capsLock = false;  // the toggle, as its light shows
  bool numLock = false;
  bool alt = false;
  bool Shift() const { return leftShift || rightShift; }
};

// The stroke of a key pressed with the modifiers held, or nothing for keys that
// type nothing on a PC (keypad 5 without Num Lock, a character off the US layout).
std::optional<platform::KeyCode> StrokeOfKey(const HostKey& key, const HeldModifiers& modifiers);

// 0040:0017 with its Shift bits (right: bit 0, left: bit 1) and the Caps Lock
// toggle (bit 6) taken from the modifiers; the other bits kept.
std::uint8_t Flags17OfHeld(std::uint8_t flags17, const HeldModifiers& modifiers);

}  // namespace veltrix::host
