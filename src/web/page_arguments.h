// The arguments page.js hands the program: the settings of the page's address
// and nothing else, so that no link can set another host option.
#pragma once

#include <string>
#include <vector>

#include "host/command_line.h"

namespace veltrix::web {

// Where page.js writes the key script of the address.
inline constexpr const char* kPageScriptFile = "/keys.txt";

// The host options of `arguments` when they hold only what the page passes:
// --adapter NAME, --seed N, --keys with kPageScriptFile, and one of the
// program's words MAN, CGA, EGA, VGA, VGA0, VGA1, VGA2, HERC in any case.
// Throws host::CommandLineError naming what it refuses.
host::HostOptions PageOptions(const std::vector<std::string>& arguments);

}  // namespace veltrix::web
