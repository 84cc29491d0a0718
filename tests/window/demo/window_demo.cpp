// A small program for the window tests: a text screen that logs every key it
// reads, G for a filled polygon in VGA 640x480, T back to text, Esc to end.
#include <string>

#include "native/front_end.h"

namespace {

using veltrix::platform::Pc;

void ShowTextScreen(Pc& pc) {
  pc.console.TextMode();
  pc.console.WriteLn("Veltrix window test: G graphics, T text, Esc end");
}

void ShowPicture(Pc& pc) {
  for (const veltrix::platform::DriverImage& image : veltrix::platform::BuiltInDriverImages()) {
    pc.graphics.RegisterBGIdriver(image);
  }
  int driver = veltrix::platform::kVga;
  int mode = 2;
  pc.graphics.InitGraph(driver, mode, "");
  const veltrix::platform::PointType quad[4] = {{160, 120}, {480, 120}, {480, 360}, {160, 360}};
  pc.graphics.SetColor(14);
  pc.graphics.SetFillStyle(1, 14);
  pc.graphics.FillPoly(4, quad);
}

// One line per key: its codes, and "shift" when a Shift key is held.
void LogKey(Pc& pc, int first) {
  std::string line = "key " + std::to_string(first);
  if (first == 0) line += " " + std::to_string(pc.keyboard.ReadKey());
  if (pc.keyboard.Flags17() & (veltrix::platform::kLeftShiftBit | veltrix::platform::kRightShiftBit)) line += " shift";
  if (pc.display == veltrix::platform::DisplayKind::kText) pc.console.WriteLn(line);
}

void RunDemo(Pc& pc, const std::vector<std::string>&) {
  ShowTextScreen(pc);
  while (true) {
    int key = pc.keyboard.ReadKey();
    if (key == 27) return;
    if (key == 'g') {
      ShowPicture(pc);
    } else if (key == 't') {
      pc.graphics.CloseGraph();
      ShowTextScreen(pc);
    } else {
      LogKey(pc, key);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  veltrix::host::ProgramInfo info{"veltrix-window-demo", "1.0", "test program of the window front end"};
  return veltrix::host::RunFrontEnd(argc, argv, info, RunDemo);
}
