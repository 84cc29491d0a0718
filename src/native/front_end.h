// The native programs' front end: the command line checked before anything
// runs, then one run headless or in the window, and its text and exit code.
#pragma once

#include <string>

#include "host/program_entry.h"

namespace veltrix::host {

// Parses the host options, builds the PC and the front end, runs the program
// and returns the process exit code.
int RunFrontEnd(int argc, char** argv, const ProgramInfo& info, const ProgramEntry& entry);

// The --version line of every Veltrix program: its name, its own version
// label and the version of Veltrix, "veltrix-fpu 2.0mc (Veltrix 2.0.0)".
std::string VersionText(const std::string& name, const std::string& label);

}  // namespace veltrix::host
