// Entry of both programs; the build chosen at compile time decides which.
#include <cstring>
#include <iostream>

#include "host/command_line.h"
#include "native/front_end.h"
#include "numeric/real.h"
#include "platform/standard_output.h"
#include "shell/veltrix.h"

int main(int argc, char** argv) {
  veltrix::host::ProgramInfo info;
  info.name = veltrix::kSoftwareReal ? "veltrix" : "veltrix-fpu";
  info.version = veltrix::kSoftwareReal ? "2.0" : "2.0mc";
  info.summary = veltrix::kSoftwareReal ? "3-D fractal surfaces, software-arithmetic build"
                                        : "3-D fractal surfaces, coprocessor build";
  veltrix::platform::IgnoreOutputSignals();
  const int exitCode = veltrix::host::RunFrontEnd(argc, argv, info, veltrix::RunVeltrix);
  // A close that fails after a clean run is still an error; one already reported is not repeated.
  if (const int error = veltrix::platform::CloseStandardOutput(); error != 0 && exitCode == 0) {
    std::cerr << info.name << ": cannot write standard output: " << std::strerror(error) << '\n';
    return veltrix::host::kExitBadHostOption;
  }
  return exitCode;
}
