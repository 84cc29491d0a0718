// Reading a key script file or standard input, bounded in size so that no
// input can exhaust memory.
#pragma once

#include <cstddef>
#include <string>

namespace veltrix::host {

inline constexpr std::size_t kMaximumScriptBytes = std::size_t{16} << 20;

// The whole text of `file` ("-": standard input). Throws CommandLineError for
// a file that cannot be read, a directory, a device other than a terminal, or
// a text beyond kMaximumScriptBytes.
std::string ReadScriptFile(const std::string& file);

}  // namespace veltrix::host
