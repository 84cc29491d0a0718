// Entry point of veltrix-gen, the generator of surfaces without the window.
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "gen/gen_program.h"
#include "platform/standard_output.h"
#include "platform/stop_signals.h"

// Sets up output and stop signal handling before any work, then passes the arguments after the
// program name to RunGen. Standard output is closed last, so that an error found only then can
// still turn a zero exit code into a failing one.
int main(int argc, char** argv) {
  veltrix::platform::IgnoreOutputSignals();
  for (const int signal : veltrix::platform::kStopSignals) veltrix::platform::EndOnStopSignal(signal);
  int exitCode = veltrix::gen::kExitCannotWrite;
  try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    exitCode = veltrix::gen::RunGen(arguments, std::cout, std::cerr);
  } catch (const std::bad_alloc&) {
    std::cerr << "veltrix-gen: out of memory\n";
    return veltrix::gen::kExitCannotWrite;
  }
  // A non-zero exit code from the run is kept, and the close error then goes unreported.
  if (const int error = veltrix::platform::CloseStandardOutput(); error != 0 && exitCode == 0) {
    std::cerr << "veltrix-gen: cannot write standard output: " << std::strerror(error) << "\n";
    return veltrix::gen::kExitCannotWrite;
  }
  return exitCode;
}
