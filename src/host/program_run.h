// One run of the program on a PC that a front end has built, shared by the
// headless runner and the window.
#pragma once

#include <string>
#include <vector>

#include "host/front_end.h"
#include "host/headless.h"
#include "host/key_script.h"

namespace veltrix::host {

// The program's exit code: 0 when the entry returns, else the code it halted with.
int RunOnPc(platform::Pc& pc, const ProgramEntry& entry, const std::vector<std::string>& parameters);

// The exit code, with the text left on the screen when the display shows text.
HeadlessResult FinishRun(platform::Pc& pc, int exitCode, std::string message);

// The headless run of an already parsed script.
HeadlessResult RunHeadlessScript(const ProgramEntry& entry, KeyScript script, const HeadlessOptions& options);

}  // namespace veltrix::host
