// The browser's keyboard: a KeyboardEvent's `code` (the physical key, named
// after its place on a US keyboard) as a key of the shared key table.
#pragma once

#include <optional>
#include <string_view>

#include "host/key_table.h"

namespace veltrix::web {

// Nothing for keys that are no PC key (the modifiers themselves, media keys ...).
std::optional<host::HostKey> HostKeyOfDomCode(std::string_view code);

}  // namespace veltrix::web
