// Each face's colour in one frame of a display mode, and the mesh split so
// that per-vertex colours give every face its own.
#include "gen/face_colours.h"

#include "view/figure_paint.h"
#include "view/view_update.h"

namespace veltrix::gen {

namespace {

// The program's default screen, VGA's 640x350: the frame whose colours are taken.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;

}  // namespace

// The walk of PaintEveryTriangle, kept with each triangle's index: the random
// colours are drawn in the same order, one for each triangle shown.
std::vector<ColourIndex> FaceColoursOf(const Figure& figure, std::uint16_t displayMode, std::uint32_t seed) {
  const MeshStore& store = figure.surface.store;
  const ProjectionTable corners(ScreenViewOf(figure, kScreenWidth, kScreenHeight), store);
  RandomColours random;
  random.Seed(seed);
  std::vector<ColourIndex> colours(std::size_t{store.lastTriangle} + 1, static_cast<ColourIndex>(kBlack));
  for (std::uint32_t i = 0; i <= store.lastTriangle; ++i) {
    if (corners.Place(store.triangles[i]))
      colours[i] = static_cast<ColourIndex>(InsideColour(PaintOfMode(displayMode, random)));
  }
  return colours;
}

Rgb8 RgbOf(ColourIndex colour) { return ShadeRgbOf(colour); }

Palette ShadePalette() {
  Palette palette{};
  for (std::size_t colour = 0; colour < palette.size(); ++colour)
    palette[colour] = RgbOf(static_cast<ColourIndex>(colour));
  return palette;
}

}  // namespace veltrix::gen
