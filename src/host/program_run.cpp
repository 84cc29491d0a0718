// Running the program entry and collecting what it leaves behind.
#include "host/program_run.h"

#include "host/snapshot.h"

namespace veltrix::host {

// Runs the program entry and turns its end into an exit code: a ProgramHalt is caught here, while
// other exceptions pass to the caller. FinishRun then packs code, message and final text into the
// result.
int RunOnPc(platform::Pc& pc, const ProgramEntry& entry, const std::vector<std::string>& parameters) {
  try {
    entry(pc, parameters);
    return 0;
  } catch (const platform::ProgramHalt& halt) {
    return halt.exitCode;
  }
}

HeadlessResult FinishRun(platform::Pc& pc, int exitCode, std::string message) {
  HeadlessResult result;
  result.exitCode = exitCode;
  if (pc.display == platform::DisplayKind::kText) result.finalText = FinalText(pc.console);
  result.message = std::move(message);
  return result;
}

}  // namespace veltrix::host
