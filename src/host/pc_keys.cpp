// The US keyboard layout as PC scan codes, and the named keys of the key scripts.
#include "host/pc_keys.h"

#include <array>
#include <cctype>

#include "host/lower_case.h"

namespace veltrix::host {
namespace {

// One row of the main block: consecutive scan codes from the first.
struct KeyRow {
  unsigned char firstScan;
  std::string_view plain;
  std::string_view shifted;
};

constexpr std::array<KeyRow, 5> kRows{{
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {57, " ", " "},
}};

struct NamedKeyEntry {
  std::string_view name;  // lower case
  platform::KeyCode code;
};

constexpr std::array<NamedKeyEntry, 29> kNamedKeys{{
    {"return", kReturnKey},
    {"enter", kReturnKey},
    {"esc", kEscKey},
    {"space", {32, 57}},
    {"backspace", kBackspaceKey},
    {"tab", kTabKey},
    {"up", ExtendedKey(kScanUp)},
    {"down", ExtendedKey(kScanDown)},
    {"left", ExtendedKey(kScanLeft)},
    {"right", ExtendedKey(kScanRight)},
    {"pgup", ExtendedKey(kScanPgUp)},
    {"pgdn", ExtendedKey(kScanPgDn)},
    {"home", ExtendedKey(kScanHome)},
    {"end", ExtendedKey(kScanEnd)},
    {"ins", ExtendedKey(kScanIns)},
    {"del", ExtendedKey(kScanDel)},
    {"f1", ExtendedKey(kScanF1)},
    {"f2", ExtendedKey(kScanF1 + 1)},
    {"f3", ExtendedKey(kScanF1 + 2)},
    {"f4", ExtendedKey(kScanF1 + 3)},
    {"f5", ExtendedKey(kScanF1 + 4)},
    {"f6", ExtendedKey(kScanF1 + 5)},
    {"f7", ExtendedKey(kScanF1 + 6)},
    {"f8", ExtendedKey(kScanF1 + 7)},
    {"f9", ExtendedKey(kScanF1 + 8)},
    {"f10", ExtendedKey(kScanF1 + 9)},
    {"f11", ExtendedKey(kScanF11)},
    {"f12", ExtendedKey(kScanF12)},
    {"hash", {'#', 4}},
}};

}  // namespace

std::optional<platform::KeyCode> KeyOfCharacter(char character) {
  for (const KeyRow& row : kRows) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      std::size_t position = keys.find(character);
      if (position != std::string_view::npos) {
        return platform::KeyCode{static_cast<std::uint8_t>(character),
                                 static_cast<std::uint8_t>(row.firstScan + position)};
      }
    }
  }
  return std::nullopt;
}

char ShiftedCharacter(char character) {
  for (const KeyRow& row : kRows) {
    std::size_t position = row.plain.find(character);
    if (position != std::string_view::npos) return row.shifted[position];
  }
  return character;
}

std::optional<platform::KeyCode> AltKeyOfLetter(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  std::optional<platform::KeyCode> key = KeyOfCharacter(letter);
  return ExtendedKey(key->scan);
}

std::optional<platform::KeyCode> NamedKey(std::string_view name) {
  std::string lower = LowerCase(name);
  for (const NamedKeyEntry& entry : kNamedKeys) {
    if (entry.name == lower) return entry.code;
  }
  return std::nullopt;
}

}  // namespace veltrix::host
