// The US keyboard layout as PC scan codes, and the named keys of the key scripts.
#include "host/pc_keys.h"

#include <array>
#include <cctype>

#include "platform/text_case.h"

namespace veltrix::host {
namespace {

// One row of the main block: consecutive scan codes from the first.
struct KeyRow {
  unsigned char firstScan;
  // Both strings of a row must have the same length and order: an index found in one is used in
  // the other, and is added to firstScan.
  std::string_view plain;
  std::string_view shifted;
};

// 'G' is at index 4 of the row starting at 30, so its scan code is 34, the same as for 'g'.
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

// Order matters to NameOfKey, which takes the first match: "enter" is accepted in a script, but
// the stroke is written back as "Return". The "hash" entry equals what KeyOfCharacter gives for
// '#'.
constexpr std::array<NamedKeyEntry, 29> kNamedKeys{{
    {"return", platform::kReturnKey},
    {"enter", platform::kReturnKey},
    {"esc", platform::kEscKey},
    {"space", platform::kSpaceKey},
    {"backspace", platform::kBackspaceKey},
    {"tab", platform::kTabKey},
    {"up", platform::ExtendedKey(platform::kScanUp)},
    {"down", platform::ExtendedKey(platform::kScanDown)},
    {"left", platform::ExtendedKey(platform::kScanLeft)},
    {"right", platform::ExtendedKey(platform::kScanRight)},
    {"pgup", platform::ExtendedKey(platform::kScanPgUp)},
    {"pgdn", platform::ExtendedKey(platform::kScanPgDn)},
    {"home", platform::ExtendedKey(platform::kScanHome)},
    {"end", platform::ExtendedKey(platform::kScanEnd)},
    {"ins", platform::ExtendedKey(platform::kScanIns)},
    {"del", platform::ExtendedKey(platform::kScanDel)},
    {"f1", platform::ExtendedKey(platform::kScanF1)},
    {"f2", platform::ExtendedKey(platform::kScanF1 + 1)},
    {"f3", platform::ExtendedKey(platform::kScanF1 + 2)},
    {"f4", platform::ExtendedKey(platform::kScanF1 + 3)},
    {"f5", platform::ExtendedKey(platform::kScanF1 + 4)},
    {"f6", platform::ExtendedKey(platform::kScanF1 + 5)},
    {"f7", platform::ExtendedKey(platform::kScanF1 + 6)},
    {"f8", platform::ExtendedKey(platform::kScanF1 + 7)},
    {"f9", platform::ExtendedKey(platform::kScanF1 + 8)},
    {"f10", platform::ExtendedKey(platform::kScanF1 + 9)},
    {"f11", platform::ExtendedKey(platform::kScanF11)},
    {"f12", platform::ExtendedKey(platform::kScanF12)},
    {"hash", {'#', 4}},
}};

// How a name is written back: the aliases ("enter") come after the name they repeat.
std::string DisplayName(std::string_view lower) {
  // These two names have a capital inside; for the others raising the first letter is enough, as
  // in "f11" to "F11".
  if (lower == "pgup") return "PgUp";
  if (lower == "pgdn") return "PgDn";
  std::string name(lower);
  name.front() = platform::UpCase(name.front());
  return name;
}

}  // namespace

std::optional<platform::KeyCode> KeyOfCharacter(char character) {
  for (const KeyRow& row : kRows) {
    // The space is in both strings of its row, and the plain one is found first with the same
    // result.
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

// Only the unshifted strings are searched, so a character that is already shifted, such as '!',
// comes back unchanged, as does one that is not on the layout.
char ShiftedCharacter(char character) {
  for (const KeyRow& row : kRows) {
    std::size_t position = row.plain.find(character);
    if (position != std::string_view::npos) return row.shifted[position];
  }
  return character;
}

std::optional<platform::KeyCode> AltKeyOfLetter(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  // The rows hold the ASCII letters in both cases, so the lookup finds them; 'a' and 'A' both give
  // scan code 30.
  std::optional<platform::KeyCode> key = KeyOfCharacter(letter);
  return platform::ExtendedKey(key->scan);
}

std::optional<platform::KeyCode> NamedKey(std::string_view name) {
  // The table's names are in lower case, so the name is lowered once and then compared exactly.
  std::string lower = platform::LowerCase(name);
  for (const NamedKeyEntry& entry : kNamedKeys) {
    if (entry.name == lower) return entry.code;
  }
  return std::nullopt;
}

std::optional<std::string> NameOfKey(platform::KeyCode code) {
  for (const NamedKeyEntry& entry : kNamedKeys) {
    // Both bytes must match: '3' and '#' share scan code 4, and the extended keys are told apart
    // by their scan codes.
    if (entry.code.ascii == code.ascii && entry.code.scan == code.scan) return DisplayName(entry.name);
  }
  return std::nullopt;
}

}  // namespace veltrix::host
