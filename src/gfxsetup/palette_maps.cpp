// Which hardware palette numbers the 16 colours have in the chosen driver and mode.
#include "gfxsetup/graphics_setup.h"

namespace veltrix {

PaletteMap SelectPaletteMap(int driver, int mode) {
  switch (driver) {
    case platform::kCga:
    case platform::kMcga:
    case platform::kIbm8514:
    case platform::kHercMono:
    case platform::kAtt400:
    case platform::kPc3270: return kPaletteMapLow;
    case platform::kVga:
    case platform::kEga:
    case platform::kEga64:
    case platform::kEgaMono: return mode == 0 ? kPaletteMapLow : kPaletteMapHigh;
    default: return kPaletteMapHigh;
  }
}

}  // namespace veltrix
