// What every front end knows of the program it runs: its name and version,
// and the entry that runs it on an emulated PC.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/pc.h"

namespace veltrix::host {

struct ProgramInfo {
  std::string name;     // "veltrix-fpu" or "veltrix"
  std::string version;  // shown by --version
  std::string summary;  // one line for --help
};

// Runs the program on a fresh PC. It returns normally (exit code 0) or halts
// through pc.dos.Halt with its code.
using ProgramEntry = std::function<void(platform::Pc& pc, const std::vector<std::string>& parameters)>;

}  // namespace veltrix::host
