// Toolkit-neutral keys as PC strokes on a US layout: the special keys, the
// keypad with and without Num Lock, letters with Shift, Caps Lock and Alt.
#include "host/key_table.h"

#include <array>
#include <cctype>

#include "host/pc_keys.h"
#include "platform/text_case.h"
#include "platform/us_layout.h"

namespace veltrix::host {
namespace {

// Turns a front end's key and the held modifiers into one PC stroke, or into nothing. StrokeOfKey
// settles in its switch the kinds that depend on a character, a number or a modifier; the rest
// fall through to a search of kSpecialKeys by kind, where modifiers play no part. Characters of
// the main block go through PrintableStroke and the keypad's digits and point through
// KeypadStroke. Flags17OfHeld stands apart and brings the keyboard flag byte into line with the
// same modifiers. No state is kept between calls.
struct KeyMapping {
  KeyKind kind;
  platform::KeyCode code;
};

constexpr std::array<KeyMapping, 18> kSpecialKeys{{
    {KeyKind::kReturn, platform::kReturnKey},
    {KeyKind::kKeypadEnter, platform::kReturnKey},
    {KeyKind::kEsc, platform::kEscKey},
    {KeyKind::kBackspace, platform::kBackspaceKey},
    {KeyKind::kUp, platform::ExtendedKey(platform::kScanUp)},
    {KeyKind::kDown, platform::ExtendedKey(platform::kScanDown)},
    {KeyKind::kLeft, platform::ExtendedKey(platform::kScanLeft)},
    {KeyKind::kRight, platform::ExtendedKey(platform::kScanRight)},
    {KeyKind::kPgUp, platform::ExtendedKey(platform::kScanPgUp)},
    {KeyKind::kPgDn, platform::ExtendedKey(platform::kScanPgDn)},
    {KeyKind::kHome, platform::ExtendedKey(platform::kScanHome)},
    {KeyKind::kEnd, platform::ExtendedKey(platform::kScanEnd)},
    {KeyKind::kIns, platform::ExtendedKey(platform::kScanIns)},
    {KeyKind::kDel, platform::ExtendedKey(platform::kScanDel)},
    {KeyKind::kKeypadDivide, {'/', platform::kScanKeypadSlash}},
    {KeyKind::kKeypadMultiply, {'*', platform::kScanKeypadStar}},
    {KeyKind::kKeypadMinus, {'-', platform::kScanKeypadMinus}},
    {KeyKind::kKeypadPlus, {'+', platform::kScanKeypadPlus}},
}};

// The keypad: with Num Lock on a digit (or the point) with the key's scan
// code; off, the cursor key of the same scan code, and nothing for 5.
struct KeypadKey {
  char character;
  unsigned char scan;
  bool cursorKey;
};

// Indexed by the digit minus '0', so the rows must stay in digit order. '7' picks row 7: with Num
// Lock the character '7' with Home's scan code, without it the extended Home key.
constexpr std::array<KeypadKey, 10> kKeypadDigits{{
    {'0', platform::kScanIns, true},
    {'1', platform::kScanEnd, true},
    {'2', platform::kScanDown, true},
    {'3', platform::kScanPgDn, true},
    {'4', platform::kScanLeft, true},
    {'5', platform::kScanKeypad5, false},
    {'6', platform::kScanRight, true},
    {'7', platform::kScanHome, true},
    {'8', platform::kScanUp, true},
    {'9', platform::kScanPgUp, true},
}};
constexpr KeypadKey kKeypadPeriod{'.', platform::kScanDel, true};

std::optional<platform::KeyCode> KeypadStroke(const KeypadKey& entry, bool numLock) {
  if (numLock) return platform::KeyCode{static_cast<std::uint8_t>(entry.character), entry.scan};
  if (entry.cursorKey) return platform::ExtendedKey(entry.scan);
  return std::nullopt;
}

std::optional<platform::KeyCode> PrintableStroke(char character, const HeldModifiers& modifiers) {
  // Keeps to printable ASCII. A byte above 127 is refused whether char is signed (then it is below
  // 32) or unsigned (then it is above 126).
  if (character < 32 || character > 126) return std::nullopt;
  if (std::isalpha(static_cast<unsigned char>(character))) {
    // Alt is settled before the case, so Shift and Caps Lock do not change an Alt stroke.
    if (modifiers.alt) return AltKeyOfLetter(character);
    // Shift and Caps Lock cancel each other: either alone makes 'a' into 'A', both together leave
    // it 'a'.
    bool upper = modifiers.Shift() != modifiers.capsLock;
    character = upper ? platform::UpCase(character) : platform::LowCase(character);
  } else if (modifiers.Shift()) {
    // Caps Lock has no say outside the letters: '1' stays '1' with it on, and only Shift changes
    // the character.
    character = platform::ShiftedCharacter(character);
  }
  return platform::KeyOfCharacter(character);
}

}  // namespace

std::optional<platform::KeyCode> StrokeOfKey(const HostKey& key, const HeldModifiers& modifiers) {
  switch (key.kind) {
    case KeyKind::kCharacter: return PrintableStroke(key.character, modifiers);
    case KeyKind::kTyped:
      if (key.character < 32 || key.character > 126) return std::nullopt;
      // Shift and Caps Lock are already in a typed character, so only Alt is looked at here;
      // sending it through PrintableStroke would shift a typed '!' a second time.
      if (modifiers.alt && std::isalpha(static_cast<unsigned char>(key.character)))
        return AltKeyOfLetter(key.character);
      return platform::KeyOfCharacter(key.character);
    case KeyKind::kKeypadDigit:
      // Guards the table index: ':' would give 10, one past the last row.
      if (key.character < '0' || key.character > '9') return std::nullopt;
      return KeypadStroke(kKeypadDigits[static_cast<std::size_t>(key.character - '0')], modifiers.numLock);
    case KeyKind::kKeypadPeriod: return KeypadStroke(kKeypadPeriod, modifiers.numLock);
    case KeyKind::kFunction: return platform::FunctionKey(key.number);
    // With Shift the stroke keeps Tab's scan code but becomes an extended key, so a program can
    // tell it from a plain Tab.
    case KeyKind::kTab: return modifiers.Shift() ? platform::ExtendedKey(platform::kTabKey.scan) : platform::kTabKey;
    default: break;
  }
  for (const KeyMapping& entry : kSpecialKeys) {
    if (entry.kind == key.kind) return entry.code;
  }
  // Reached by a kind with neither a case above nor a row in the table; a new KeyKind needs one of
  // them or it types nothing.
  return std::nullopt;
}

std::uint8_t Flags17OfHeld(std::uint8_t flags17, const HeldModifiers& modifiers) {
  // The three bits are cleared before they are set again, so a released key loses its bit. For
  // example 0x61 with only the left Shift held becomes 0x20 after the mask and 0x22 at the end.
  std::uint8_t mirrored = platform::kRightShiftBit | platform::kLeftShiftBit | platform::kCapsLockToggleBit;
  std::uint8_t flags = flags17 & ~mirrored;
  if (modifiers.rightShift) flags |= platform::kRightShiftBit;
  if (modifiers.leftShift) flags |= platform::kLeftShiftBit;
  if (modifiers.capsLock) flags |= platform::kCapsLockToggleBit;
  return flags;
}

}  // namespace veltrix::host
