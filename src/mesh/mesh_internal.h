// Helpers shared by the start figures and the subdivision rules: writing a
// triangle record without touching its reserved byte.
#pragma once

#include <cstdint>

#include "mesh/mesh_store.h"

namespace veltrix {

inline constexpr std::uint8_t kNewTriangleColour = 15;

// The corners of a triangle; built from int expressions such as L - 3.
struct Corners {
  constexpr Corners(int first, int second, int third)
      : a(static_cast<std::uint16_t>(first)),
        b(static_cast<std::uint16_t>(second)),
        c(static_cast<std::uint16_t>(third)) {}
  std::uint16_t a;
  std::uint16_t b;
  std::uint16_t c;
};

inline void WriteTriangle(MeshTriangle& record, Corners corners) {
  record.a = corners.a;
  record.b = corners.b;
  record.c = corners.c;
  record.colour = kNewTriangleColour;
}

}  // namespace veltrix
