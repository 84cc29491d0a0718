// PC key codes of the named keys of the key scripts and of Alt with a letter
// (printable characters: platform/us_layout.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace veltrix::host {

// Alt with a letter, either case: 0 and the letter key's scan code.
std::optional<platform::KeyCode> AltKeyOfLetter(char letter);
// Return, Esc, Up, F1 ... in any case.
std::optional<platform::KeyCode> NamedKey(std::string_view name);
// The key script's name of a stroke ("Return", "PgUp", "F11", "Space" ...).
std::optional<std::string> NameOfKey(platform::KeyCode code);

}  // namespace veltrix::host
