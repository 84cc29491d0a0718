// Each face's colour in one frame of a display mode, and the mesh split so
// that per-vertex colours give every face its own.
#include "gen/face_colours.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/raster.h"
#include "view/figure_paint.h"
#include "view/view_update.h"

namespace veltrix::gen {

namespace {

// The program's default screen, VGA's 640x350: the frame whose colours are taken.
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;

// What the frame shows inside the triangle: its fill, or for the transparent
// mesh, which fills nothing, the black behind it.
ColourIndex ColourOfPaint(const TrianglePaint& paint) {
  return static_cast<ColourIndex>(paint.edgesOnly ? kBlack : paint.fill);
}

}  // namespace

ViewState ScreenViewOf(const Figure& figure, int width, int height) {
  ViewState view = figure.view;
  FitViewToScreen(view, static_cast<std::uint16_t>(width - 1), static_cast<std::uint16_t>(height - 1));
  SetAspectFactor(view);
  return view;
}

// The walk of PaintEveryTriangle, kept with each triangle's index: the random
// colours are drawn in the same order, one for each triangle shown.
std::vector<ColourIndex> FaceColoursOf(const Figure& figure, std::uint16_t displayMode, std::uint32_t seed) {
  const MeshStore& store = figure.surface.store;
  const ProjectionTable corners(ScreenViewOf(figure, kScreenWidth, kScreenHeight), store);
  RandomColours random;
  random.Seed(seed);
  std::vector<ColourIndex> colours(std::size_t{store.lastTriangle} + 1, static_cast<ColourIndex>(kBlack));
  for (std::uint32_t i = 0; i <= store.lastTriangle; ++i) {
    if (corners.Place(store.triangles[i])) colours[i] = ColourOfPaint(PaintOfMode(displayMode, random));
  }
  return colours;
}

Rgb8 RgbOf(ColourIndex colour) {
  const std::array<int, 3> shade = ShadeOfColour(colour);
  Rgb8 rgb{};
  for (std::size_t channel = 0; channel < rgb.size(); ++channel)
    rgb[channel] = platform::EightBitLevel(static_cast<std::uint8_t>(shade[channel]));
  return rgb;
}

float LinearLevel(std::uint8_t level) {
  const double value = level / 255.0;
  return static_cast<float>(value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4));
}

ColouredMesh SplitByColour(const IndexedMesh& mesh, const std::vector<ColourIndex>& faceColours) {
  ColouredMesh split;
  split.colours.faces = faceColours;
  std::map<std::pair<std::uint32_t, ColourIndex>, std::uint32_t> vertexOf;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    Face face{};
    for (std::size_t corner = 0; corner < face.size(); ++corner) {
      const std::uint32_t vertex = mesh.faces[f][corner];
      const auto [entry, added] =
          vertexOf.try_emplace({vertex, faceColours[f]}, static_cast<std::uint32_t>(split.mesh.vertices.size()));
      if (added) {
        split.mesh.vertices.push_back(mesh.vertices[vertex]);
        split.colours.vertices.push_back(faceColours[f]);
      }
      face[corner] = entry->second;
    }
    split.mesh.faces.push_back(face);
  }
  return split;
}

std::string MaterialName(ColourIndex colour) { return "veltrix_colour_" + std::to_string(colour); }

std::string MtlText(const std::vector<ColourIndex>& faceColours) {
  std::array<bool, 16> used{};
  for (ColourIndex colour : faceColours) used[colour & 15] = true;
  std::string text = "# Veltrix fractal surface: the colours of its faces\n";
  for (std::size_t colour = 0; colour < used.size(); ++colour) {
    if (!used[colour]) continue;
    const Rgb8 rgb = RgbOf(static_cast<ColourIndex>(colour));
    char diffuse[64];
    std::snprintf(diffuse, sizeof diffuse, "Kd %.6f %.6f %.6f\n", rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
    text += "newmtl " + MaterialName(static_cast<ColourIndex>(colour)) + "\n" + diffuse;
  }
  return text;
}

std::string MaterialPathBeside(const std::string& objPath) {
  const std::size_t slash = objPath.find_last_of('/');
  const std::size_t dot = objPath.find_last_of('.');
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (extension ? objPath.substr(0, dot) : objPath) + ".mtl";
}

}  // namespace veltrix::gen
