// What each display mode paints for a shown triangle, and the walk over a
// figure in drawing order: the program's screen and veltrix-gen's pictures
// both draw through it.
#pragma once

#include <array>
#include <cstdint>

#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"
#include "state/random_colours.h"
#include "state/view_state.h"
#include "view/projection.h"

namespace veltrix {

inline constexpr int kOutlineColour = 15;
inline constexpr int kBlack = 0;

// The colours of one shown triangle: filled in `fill` and outlined in
// `outline`, or, for the transparent mesh, only two edges in `outline`.
struct TrianglePaint {
  int outline;
  int fill;
  bool edgesOnly;
};

// The paint of display mode 1 to 4; a filled mode draws its random colour here.
TrianglePaint PaintOfMode(std::uint16_t displayMode, RandomColours& random);

// A colour index of the shade palette as 6-bit red, green and blue.
std::array<int, 3> ShadeOfColour(int colour);
// The same as the screen shows it, in 8-bit sRGB.
std::array<std::uint8_t, 3> ShadeRgbOf(int colour);

// What a frame shows inside a triangle: its fill, or for the transparent
// mesh, which fills nothing, the black behind it.
inline int InsideColour(const TrianglePaint& paint) { return paint.edgesOnly ? kBlack : paint.fill; }

// The corners of a frame and the triangles walked, of the program's tables
// (0..lastTriangle) or of veltrix-gen's growable ones (all of them).
inline ProjectionTable CornersOf(const ViewState& view, const MeshStore& store) { return {view, store}; }
inline DenseProjectionTable CornersOf(const ViewState& view, const DenseStore& store) { return {view, store}; }
inline std::uint32_t TrianglesOf(const MeshStore& store) { return std::uint32_t{store.lastTriangle} + 1; }
inline std::uint32_t TrianglesOf(const DenseStore& store) { return static_cast<std::uint32_t>(store.triangles.size()); }

// Every triangle of the store that the view shows, in the stored order, with
// its corners and its paint: draw(index, const ScreenPolygon&, const TrianglePaint&).
template <typename Store, typename Draw>
void PaintEveryTriangle(const ViewState& view, const Store& store, std::uint16_t displayMode, RandomColours& random,
                        Draw draw) {
  const auto corners = CornersOf(view, store);
  const std::uint32_t triangles = TrianglesOf(store);
  for (std::uint32_t i = 0; i < triangles; ++i) {
    const auto polygon = corners.Place(store.triangles[i]);
    if (polygon) draw(i, *polygon, PaintOfMode(displayMode, random));
  }
}

}  // namespace veltrix
