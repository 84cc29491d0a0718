// PC key codes of what the front ends type: printable characters on a US
// keyboard, the named keys of the key scripts, and Alt with a letter.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace veltrix::host {

// A printable character (32 to 126): its ASCII code and the scan code of the
// key that types it on a US keyboard.
std::optional<platform::KeyCode> KeyOfCharacter(char character);
// What a US keyboard types for the unshifted character with Shift held.
char ShiftedCharacter(char character);
// Alt with a letter, either case: 0 and the letter key's scan code.
std::optional<platform::KeyCode> AltKeyOfLetter(char letter);
// Return, Esc, Up, F1 ... in any case.
std::optional<platform::KeyCode> NamedKey(std::string_view name);
// The key script's name of a stroke ("Return", "PgUp", "F11", "Space" ...).
std::optional<std::string> NameOfKey(platform::KeyCode code);

}  // namespace veltrix::host
