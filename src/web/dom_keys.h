// The browser's keyboard as keys of the shared key table: a character by what
// the key typed (KeyboardEvent.key, any layout), the other keys by their place
// (KeyboardEvent.code, named after a US keyboard).
#pragma once

#include <optional>
#include <string_view>

#include "host/key_table.h"

namespace veltrix::web {

// Nothing for keys that are no PC key (the modifiers themselves, media keys ...).
std::optional<host::HostKey> HostKeyOfDomCode(std::string_view code);

// A key event: a printable ASCII `key` is typed as it is (so "0.75" comes out
// on every layout); the keypad keeps its place, since Num Lock decides what it
// types; Alt with a character off ASCII (the Option key of a Mac) goes by
// place; other keys by `code`, or by their `key` name when `code` is empty,
// as phone keyboards send them. Nothing for a character the PC cannot type.
std::optional<host::HostKey> HostKeyOfDomEvent(std::string_view code, std::string_view key, bool alt);

}  // namespace veltrix::web
