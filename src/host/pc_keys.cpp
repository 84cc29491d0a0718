// The named keys of the key scripts, and Alt with a letter, as PC strokes.
#include "host/pc_keys.h"

#include <array>
#include <cctype>

#include "platform/text_case.h"
#include "platform/us_layout.h"

namespace veltrix::host {
namespace {

// Translates key script names to strokes and back with one table for both directions. NamedKey
// lowers the name it is given and searches by name; NameOfKey searches by stroke and lets
// DisplayName restore the capitals. The first matching row wins in both. AltKeyOfLetter does not
// use the table: it builds its stroke from the scan code of the letter's own key.
struct NamedKeyEntry {
  std::string_view name;  // lower case
  platform::KeyCode code;
};

// "return" must stay ahead of "enter": they share a stroke, and NameOfKey writes back the first.
// The table is constexpr, so a dereferenced lookup that came back empty would stop the build.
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
    {"f1", *platform::FunctionKey(1)},
    {"f2", *platform::FunctionKey(2)},
    {"f3", *platform::FunctionKey(3)},
    {"f4", *platform::FunctionKey(4)},
    {"f5", *platform::FunctionKey(5)},
    {"f6", *platform::FunctionKey(6)},
    {"f7", *platform::FunctionKey(7)},
    {"f8", *platform::FunctionKey(8)},
    {"f9", *platform::FunctionKey(9)},
    {"f10", *platform::FunctionKey(10)},
    {"f11", *platform::FunctionKey(11)},
    {"f12", *platform::FunctionKey(12)},
    {"hash", *platform::KeyOfCharacter('#')},
}};

// How a name is written back: the aliases ("enter") come after the name they repeat.
std::string DisplayName(std::string_view lower) {
  // The general rule below raises only the first letter and would give "Pgup".
  if (lower == "pgup") return "PgUp";
  if (lower == "pgdn") return "PgDn";
  std::string name(lower);
  // Needs a non-empty name, which the table's rows give: "f11" becomes "F11".
  name.front() = platform::UpCase(name.front());
  return name;
}

}  // namespace

std::optional<platform::KeyCode> AltKeyOfLetter(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  // The result is used untested, which relies on the US layout having a key for each letter the
  // check above lets through.
  std::optional<platform::KeyCode> key = platform::KeyOfCharacter(letter);
  return platform::ExtendedKey(key->scan);
}

std::optional<platform::KeyCode> NamedKey(std::string_view name) {
  std::string lower = platform::LowerCase(name);
  for (const NamedKeyEntry& entry : kNamedKeys) {
    if (entry.name == lower) return entry.code;
  }
  return std::nullopt;
}

std::optional<std::string> NameOfKey(platform::KeyCode code) {
  for (const NamedKeyEntry& entry : kNamedKeys) {
    // Both parts must match. A keypad '8' typed with Num Lock has the scan code of Up but its own
    // character, so it is not named "Up".
    if (entry.code.ascii == code.ascii && entry.code.scan == code.scan) return DisplayName(entry.name);
  }
  return std::nullopt;
}

}  // namespace veltrix::host
