// The figure as the last frame drew it, for a front end's mesh file: the
// program fills it in after each frame, a front end only reads it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace veltrix::platform {

struct ShownFigure {
  // Every point record up to the highest in use, in the pose on the screen
  // and the stored axes (x to the right, y down the screen, z towards the eye).
  std::vector<std::array<float, 3>> corners;
  // The triangles in table order, as indices into `corners`.
  std::vector<std::array<std::uint32_t, 3>> triangles;
  // The palette colour inside each triangle in that frame; 0 (black) for one
  // the frame did not show.
  std::vector<std::uint8_t> colours;
  // The palette's 16 colours as 8-bit sRGB.
  std::array<std::array<std::uint8_t, 3>, 16> palette{};
};

}  // namespace veltrix::platform
