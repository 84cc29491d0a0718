// Translation of SDL keys to PC key codes on a US layout.
#include "host/window_keys.h"

#include <array>
#include <cctype>

#include "host/pc_keys.h"
#include "platform/text_case.h"

namespace veltrix::host {
namespace {

// Turns an SDL key and its modifiers into the key code a PC program would read. PcKeyOfSdlKey
// tries the keypad first, then the function keys, Tab and the table of special keys, and leaves
// the rest to PrintableKey; a key that none of them knows gives no stroke. Flags17OfModifiers
// carries the modifiers into the keyboard flag byte, and IsFullScreenToggle picks out the one
// combination meant for the window.
struct KeyMapping {
  SDL_Keycode key;
  platform::KeyCode code;
};

constexpr std::array<KeyMapping, 20> kSpecialKeys{{
    {SDLK_RETURN, platform::kReturnKey},
    {SDLK_KP_ENTER, platform::kReturnKey},
    {SDLK_ESCAPE, platform::kEscKey},
    {SDLK_BACKSPACE, platform::kBackspaceKey},
    {SDLK_UP, platform::ExtendedKey(platform::kScanUp)},
    {SDLK_DOWN, platform::ExtendedKey(platform::kScanDown)},
    {SDLK_LEFT, platform::ExtendedKey(platform::kScanLeft)},
    {SDLK_RIGHT, platform::ExtendedKey(platform::kScanRight)},
    {SDLK_PAGEUP, platform::ExtendedKey(platform::kScanPgUp)},
    {SDLK_PAGEDOWN, platform::ExtendedKey(platform::kScanPgDn)},
    {SDLK_HOME, platform::ExtendedKey(platform::kScanHome)},
    {SDLK_END, platform::ExtendedKey(platform::kScanEnd)},
    {SDLK_INSERT, platform::ExtendedKey(platform::kScanIns)},
    {SDLK_DELETE, platform::ExtendedKey(platform::kScanDel)},
    {SDLK_F11, platform::ExtendedKey(platform::kScanF11)},
    {SDLK_F12, platform::ExtendedKey(platform::kScanF12)},
    {SDLK_KP_DIVIDE, {'/', 53}},
    {SDLK_KP_MULTIPLY, {'*', 55}},
    {SDLK_KP_MINUS, {'-', 74}},
    {SDLK_KP_PLUS, {'+', 78}},
}};

// The keypad: with Num Lock on a digit (or the point) with the key's scan
// code; off, the cursor key of the same scan code, and nothing for 5.
struct KeypadKey {
  SDL_Keycode key;
  char character;
  unsigned char scan;
  bool cursorKey;
};

constexpr std::array<KeypadKey, 11> kKeypadKeys{{
    {SDLK_KP_7, '7', platform::kScanHome, true},
    {SDLK_KP_8, '8', platform::kScanUp, true},
    {SDLK_KP_9, '9', platform::kScanPgUp, true},
    {SDLK_KP_4, '4', platform::kScanLeft, true},
    {SDLK_KP_5, '5', 76, false},
    {SDLK_KP_6, '6', platform::kScanRight, true},
    {SDLK_KP_1, '1', platform::kScanEnd, true},
    {SDLK_KP_2, '2', platform::kScanDown, true},
    {SDLK_KP_3, '3', platform::kScanPgDn, true},
    {SDLK_KP_0, '0', platform::kScanIns, true},
    {SDLK_KP_PERIOD, '.', platform::kScanDel, true},
}};

const KeypadKey* KeypadKeyOf(SDL_Keycode key) {
  for (const KeypadKey& entry : kKeypadKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

std::optional<platform::KeyCode> KeypadStroke(const KeypadKey& entry, bool numLock) {
  // The character and the scan code are both kept, so keypad 7 with Num Lock on gives '7' with the
  // scan code of Home, not that of the 7 in the top row.
  if (numLock) return platform::KeyCode{static_cast<std::uint8_t>(entry.character), entry.scan};
  if (entry.cursorKey) return platform::ExtendedKey(entry.scan);
  return std::nullopt;
}

std::optional<platform::KeyCode> PrintableKey(SDL_Keycode key, std::uint16_t modifiers) {
  // SDL numbers printable keys by their unshifted ASCII character, while arrows and other named
  // keys lie far above 126; the range also makes the cast to char lossless.
  if (key < 32 || key > 126) return std::nullopt;
  char character = static_cast<char>(key);
  bool shift = (modifiers & KMOD_SHIFT) != 0;
  if (std::isalpha(static_cast<unsigned char>(character))) {
    // Alt counts for letters only and wins over Shift and Caps Lock; with a digit or a sign it is
    // ignored.
    if ((modifiers & KMOD_ALT) != 0) return AltKeyOfLetter(character);
    // Shift and Caps Lock cancel each other: either one alone gives 'A', both together give 'a'.
    bool upper = shift != ((modifiers & KMOD_CAPS) != 0);
    character = upper ? platform::UpCase(character) : platform::LowCase(character);
  } else if (shift) {
    character = ShiftedCharacter(character);
  }
  return KeyOfCharacter(character);
}

}  // namespace

std::optional<platform::KeyCode> PcKeyOfSdlKey(SDL_Keycode key, std::uint16_t modifiers) {
  if (const KeypadKey* keypad = KeypadKeyOf(key)) return KeypadStroke(*keypad, (modifiers & KMOD_NUM) != 0);
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    // SDL numbers F1 to F10 consecutively, so F3 becomes kScanF1 + 2. F11 and F12 have their own
    // entries in the table.
    return platform::ExtendedKey(static_cast<std::uint8_t>(platform::kScanF1 + (key - SDLK_F1)));
  }
  // Shift+Tab has no character of its own, so it is sent as an extended key with Tab's scan code.
  if (key == SDLK_TAB) return (modifiers & KMOD_SHIFT) ? platform::ExtendedKey(platform::kTabKey.scan) : platform::kTabKey;
  for (const KeyMapping& entry : kSpecialKeys) {
    if (entry.key == key) return entry.code;
  }
  return PrintableKey(key, modifiers);
}

std::uint8_t Flags17OfModifiers(std::uint8_t flags17, std::uint16_t modifiers) {
  std::uint8_t mirrored = platform::kRightShiftBit | platform::kLeftShiftBit | platform::kCapsLockToggleBit;
  // The three mirrored bits are cleared first, so a Shift released since the last call drops out;
  // the other bits pass through unchanged.
  std::uint8_t flags = flags17 & ~mirrored;
  if (modifiers & KMOD_RSHIFT) flags |= platform::kRightShiftBit;
  if (modifiers & KMOD_LSHIFT) flags |= platform::kLeftShiftBit;
  if (modifiers & KMOD_CAPS) flags |= platform::kCapsLockToggleBit;
  return flags;
}

// PcKeyOfSdlKey ignores Alt on these keys and gives a plain Return, so a caller must ask here to
// tell the two presses apart.
bool IsFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers) {
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

}  // namespace veltrix::host
