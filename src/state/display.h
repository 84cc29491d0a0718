// What the view draws with: the chosen display mode and its triangle renderer,
// and the map of the sixteen shades onto the adapter's palette.
#pragma once

#include <array>
#include <cstdint>

#include "mesh/mesh_store.h"

namespace veltrix {

struct Program;

using TriangleRenderer = void (*)(Program&, MeshTriangle);
using PaletteMap = std::array<std::uint16_t, 16>;

struct DisplaySelection {
  std::uint16_t displayMode = 3;
  TriangleRenderer currentRenderer = nullptr;
};

}  // namespace veltrix
