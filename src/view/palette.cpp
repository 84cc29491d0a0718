// The shade palette of the filled modes: colours 1 to 15 from red to light
// cyan, colour 0 black, set through the hardware numbers of paletteMap.
#include "state/program.h"
#include "view/render.h"

namespace veltrix {

void SetShadePalette(Program& program) {
  platform::Graphics& graphics = program.pc.graphics;
  for (int i = 1; i <= 15; ++i) graphics.SetRGBPalette(program.paletteMap[i], 64 - 3 * i, 3 * i + 16, 3 * i + 16);
  graphics.SetRGBPalette(0, 0, 0, 0);
}

}  // namespace veltrix
