// The linked driver images and the detection routine of the user driver.
#include <string>

#include "gfxsetup/graphics_setup.h"
#include "state/program.h"

namespace veltrix {

// Registers a driver image with the graphics library, ending the program if it is refused, and
// answers whether the adapter that the library detects can run the user driver.
void RegisterLinkedDriver(Program& program, const platform::DriverImage& image) {
  platform::Pc& pc = program.pc;
  if (pc.graphics.RegisterBGIdriver(image) >= 0) return;
  pc.console.WriteLn("Error registering the graphics driver:" + pc.graphics.GraphErrorMsg(pc.graphics.GraphResult()));
  pc.console.WriteLn("This error should never happen; perhaps this copy of the program is corrupted.");
  pc.console.WriteLn("Program halted.");
  pc.dos.Halt(1);
}

int DetectVGA256(platform::Graphics& graphics) {
  int driver = platform::kDetect;
  int mode = 0;
  // Detection overwrites both arguments; the mode is needed for the call only.
  graphics.DetectGraph(driver, mode);
  return driver == platform::kVga || driver == platform::kMcga ? 0 : platform::grError;
}

}  // namespace veltrix
