// DOM keys: places by the character their key types unshifted on a US layout,
// as the window's keys are taken, and the characters a layout typed.
#include "web/dom_keys.h"

#include <array>

namespace veltrix::web {
namespace {

using host::HostKey;
using host::KeyKind;

// Turns a browser key event into a key of the shared table. HostKeyOfDomEvent decides whether the
// typed character or the key's place counts; for a place it asks HostKeyOfDomCode, which tries the
// letter, digit and keypad patterns and then searches a fixed table. No state is kept, and a key
// that nothing matches comes back as nullopt.
struct DomMapping {
  std::string_view code;
  HostKey key;
};

// The count must equal the rows: a spare entry would have an empty code, and an empty name would
// match it.
constexpr std::array<DomMapping, 44> kDomKeys{{
    {"Enter", {KeyKind::kReturn}},
    {"NumpadEnter", {KeyKind::kKeypadEnter}},
    {"Escape", {KeyKind::kEsc}},
    {"Backspace", {KeyKind::kBackspace}},
    {"Tab", {KeyKind::kTab}},
    {"ArrowUp", {KeyKind::kUp}},
    {"ArrowDown", {KeyKind::kDown}},
    {"ArrowLeft", {KeyKind::kLeft}},
    {"ArrowRight", {KeyKind::kRight}},
    {"PageUp", {KeyKind::kPgUp}},
    {"PageDown", {KeyKind::kPgDn}},
    {"Home", {KeyKind::kHome}},
    {"End", {KeyKind::kEnd}},
    {"Insert", {KeyKind::kIns}},
    {"Delete", {KeyKind::kDel}},
    {"NumpadDivide", {KeyKind::kKeypadDivide}},
    {"NumpadMultiply", {KeyKind::kKeypadMultiply}},
    {"NumpadSubtract", {KeyKind::kKeypadMinus}},
    {"NumpadAdd", {KeyKind::kKeypadPlus}},
    {"NumpadDecimal", {KeyKind::kKeypadPeriod}},
    {"Space", {KeyKind::kCharacter, ' '}},
    {"Minus", {KeyKind::kCharacter, '-'}},
    {"Equal", {KeyKind::kCharacter, '='}},
    {"BracketLeft", {KeyKind::kCharacter, '['}},
    {"BracketRight", {KeyKind::kCharacter, ']'}},
    {"Backslash", {KeyKind::kCharacter, '\\'}},
    {"Semicolon", {KeyKind::kCharacter, ';'}},
    {"Quote", {KeyKind::kCharacter, '\''}},
    {"Backquote", {KeyKind::kCharacter, '`'}},
    {"Comma", {KeyKind::kCharacter, ','}},
    {"Period", {KeyKind::kCharacter, '.'}},
    {"Slash", {KeyKind::kCharacter, '/'}},
    {"F1", {KeyKind::kFunction, 0, 1}},
    {"F2", {KeyKind::kFunction, 0, 2}},
    {"F3", {KeyKind::kFunction, 0, 3}},
    {"F4", {KeyKind::kFunction, 0, 4}},
    {"F5", {KeyKind::kFunction, 0, 5}},
    {"F6", {KeyKind::kFunction, 0, 6}},
    {"F7", {KeyKind::kFunction, 0, 7}},
    {"F8", {KeyKind::kFunction, 0, 8}},
    {"F9", {KeyKind::kFunction, 0, 9}},
    {"F10", {KeyKind::kFunction, 0, 10}},
    {"F11", {KeyKind::kFunction, 0, 11}},
    {"F12", {KeyKind::kFunction, 0, 12}},
}};

// The length test comes first, so back() has a character to read. With "Numpad", "Numpad7" passes
// (7 = 6 + 1), while "NumpadAdd" is too long and is left to the table.
bool IsSingle(std::string_view code, std::string_view prefix, char first, char last) {
  return code.size() == prefix.size() + 1 && code.starts_with(prefix) && code.back() >= first && code.back() <= last;
}

}  // namespace

std::optional<HostKey> HostKeyOfDomCode(std::string_view code) {
  // "KeyQ" becomes 'q'; Shift is applied later, when StrokeOfKey gets the held modifiers.
  if (IsSingle(code, "Key", 'A', 'Z')) return HostKey{KeyKind::kCharacter, static_cast<char>(code.back() - 'A' + 'a')};
  if (IsSingle(code, "Digit", '0', '9')) return HostKey{KeyKind::kCharacter, code.back()};
  if (IsSingle(code, "Numpad", '0', '9')) return HostKey{KeyKind::kKeypadDigit, code.back()};
  for (const DomMapping& entry : kDomKeys) {
    if (entry.code == code) return entry.key;
  }
  return std::nullopt;
}

std::optional<HostKey> HostKeyOfDomEvent(std::string_view code, std::string_view key, bool alt) {
  // Must precede the character test: with Num Lock on, "Numpad7" has the key "7", which would be
  // taken as plain typing.
  if (code.starts_with("Numpad")) return HostKeyOfDomCode(code);
  if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~') return HostKey{KeyKind::kTyped, key[0]};
  // Without the cast, a signed char would make the first byte of "é", 0xC3, negative and miss the
  // test.
  const bool offAscii = !key.empty() && static_cast<unsigned char>(key[0]) >= 0x80;
  // Alt with "å" on "KeyA" gives 'a'; without Alt the same character gives nothing, rather than a
  // letter the user did not type.
  if (offAscii) return alt ? HostKeyOfDomCode(code) : std::nullopt;
  if (!code.empty()) return HostKeyOfDomCode(code);
  // Named keys ("Enter", "ArrowUp", "F1" ...) are called as their places are.
  if (key.starts_with("Key") || key.starts_with("Digit")) return std::nullopt;
  // An empty name or "Unidentified" matches no pattern and no row, so it gives nothing.
  return HostKeyOfDomCode(key);
}

}  // namespace veltrix::web
