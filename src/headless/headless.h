// One headless run of a program on a fresh emulated PC, driven by a key script
// in virtual time; used by the command line and by the scenario tests.
#pragma once

#include <string_view>

#include "host/key_script.h"
#include "host/program_entry.h"
#include "host/program_run.h"

namespace veltrix::host {

// Throws std::invalid_argument naming the line and token of a malformed script.
HeadlessResult RunHeadless(const ProgramEntry& entry, std::string_view script, const HeadlessOptions& options);

// The headless run of an already parsed script.
HeadlessResult RunHeadlessScript(const ProgramEntry& entry, KeyScript script, const HeadlessOptions& options);

}  // namespace veltrix::host
