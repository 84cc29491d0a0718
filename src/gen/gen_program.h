// The whole veltrix-gen run: arguments in, file and report out, exit code back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace veltrix::gen {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitCannotWrite = 1;
inline constexpr int kExitBadArguments = 2;

// The arguments after the program name; --stats and --help go to `out`,
// every complaint to `errors`.
int RunGen(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& errors);

}  // namespace veltrix::gen
