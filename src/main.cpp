// Entry of both programs; the build chosen at compile time decides which.
#include "host/front_end.h"
#include "numeric/real.h"
#include "shell/veltrix.h"

int main(int argc, char** argv) {
  veltrix::host::ProgramInfo info;
  info.name = veltrix::kSoftwareReal ? "veltrix" : "veltrix-fpu";
  info.version = veltrix::kSoftwareReal ? "2.0" : "2.0mc";
  info.summary = veltrix::kSoftwareReal
                     ? "3-D fractal surfaces, software-arithmetic build"
                     : "3-D fractal surfaces, coprocessor build";
  return veltrix::host::RunFrontEnd(argc, argv, info, veltrix::RunVeltrix);
}
