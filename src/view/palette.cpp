// The shade palette of the filled modes: colours 1 to 15 from red to light
// cyan, colour 0 black, set through the hardware numbers of paletteMap.
#include "platform/raster.h"
#include "state/program.h"
#include "view/figure_paint.h"
#include "view/render.h"

namespace veltrix {

std::array<int, 3> ShadeOfColour(int colour) {
  if (colour == 0) return {0, 0, 0};
  return {64 - 3 * colour, 3 * colour + 16, 3 * colour + 16};
}

std::array<std::uint8_t, 3> ShadeRgbOf(int colour) {
  const std::array<int, 3> shade = ShadeOfColour(colour);
  std::array<std::uint8_t, 3> rgb{};
  for (std::size_t channel = 0; channel < rgb.size(); ++channel)
    rgb[channel] = platform::EightBitLevel(static_cast<std::uint8_t>(shade[channel]));
  return rgb;
}

void SetShadePalette(Program& program) {
  platform::Graphics& graphics = program.pc.graphics;
  for (int i = 1; i <= 15; ++i) {
    const std::array<int, 3> shade = ShadeOfColour(i);
    graphics.SetRGBPalette(program.paletteMap[i], shade[0], shade[1], shade[2]);
  }
  graphics.SetRGBPalette(0, 0, 0, 0);
}

}  // namespace veltrix
