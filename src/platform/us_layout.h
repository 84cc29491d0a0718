// The keys of a US PC keyboard: the scan code of each, what the keys of the
// main block type unshifted and shifted, and the strokes of the control keys.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace veltrix::platform {

// Scan codes of the keys outside the rows of the main block below.
enum : std::uint8_t {
  kScanEsc = 1,
  kScanBackspace = 14,
  kScanTab = 15,
  kScanReturn = 28,
  kScanKeypadSlash = 53,  // the BIOS gives the code of the main block's / key
  kScanKeypadStar = 55,
  kScanSpace = 57,
  kScanF1 = 59,  // F1 to F10 are consecutive
  kScanHome = 71,
  kScanUp = 72,
  kScanPgUp = 73,
  kScanKeypadMinus = 74,
  kScanLeft = 75,
  kScanKeypad5 = 76,
  kScanRight = 77,
  kScanKeypadPlus = 78,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPgDn = 81,
  kScanIns = 82,
  kScanDel = 83,
  kScanF11 = 133,
  kScanF12 = 134,
};

// One row of the main block: keys of consecutive scan codes from the first,
// each typing the character at its place in `plain`, with Shift in `shifted`.
struct KeyRow {
  std::uint8_t firstScan;
  std::string_view plain;
  std::string_view shifted;
};

inline constexpr std::array<KeyRow, 5> kMainBlockRows{{
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {kScanSpace, " ", " "},
}};

inline constexpr KeyCode kReturnKey{kReturnCode, kScanReturn};
inline constexpr KeyCode kEscKey{kEscCode, kScanEsc};
inline constexpr KeyCode kBackspaceKey{kBackspaceCode, kScanBackspace};
inline constexpr KeyCode kTabKey{kTabCode, kScanTab};
inline constexpr KeyCode kSpaceKey{kSpaceCode, kScanSpace};

// A printable character (32 to 126): its code and the scan code of the key
// that types it, with Shift or without.
constexpr std::optional<KeyCode> KeyOfCharacter(char character) {
  for (const KeyRow& row : kMainBlockRows) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      const std::size_t position = keys.find(character);
      if (position != std::string_view::npos) {
        return KeyCode{static_cast<std::uint8_t>(character), static_cast<std::uint8_t>(row.firstScan + position)};
      }
    }
  }
  return std::nullopt;
}

// What the key of an unshifted character types with Shift held; any other
// character is returned as it is.
constexpr char ShiftedCharacter(char character) {
  for (const KeyRow& row : kMainBlockRows) {
    const std::size_t position = row.plain.find(character);
    if (position != std::string_view::npos) return row.shifted[position];
  }
  return character;
}

// The stroke of F1 to F12.
constexpr std::optional<KeyCode> FunctionKey(int number) {
  if (number >= 1 && number <= 10) return ExtendedKey(static_cast<std::uint8_t>(kScanF1 + number - 1));
  if (number == 11) return ExtendedKey(kScanF11);
  if (number == 12) return ExtendedKey(kScanF12);
  return std::nullopt;
}

}  // namespace veltrix::platform
