// The front ends of both programs: the command line, the window and the
// headless key-script runner around one run of the program on the emulated PC.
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

// Parses the host options, builds the PC and the front end, runs the program
// and returns the process exit code.
int RunFrontEnd(int argc, char** argv, const ProgramInfo& info, const ProgramEntry& entry);

// The --version line of every Veltrix program: its name, its own version
// label and the version of Veltrix, "veltrix-fpu 2.0mc (Veltrix 2.0.0)".
std::string VersionText(const std::string& name, const std::string& label);

}  // namespace veltrix::host
