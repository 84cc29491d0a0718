// The colours a display mode paints the figure's triangles in, for the mesh
// formats that carry colour: which colour each face takes, and the mesh split
// so that every vertex belongs to faces of one colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen/figure.h"
#include "gen/indexed_mesh.h"

namespace veltrix::gen {

// A colour index of the screen's shade palette, 0 to 15.
using ColourIndex = std::uint8_t;
using Rgb8 = std::array<std::uint8_t, 3>;

// The colour of each face (in triangle table order) and, for a mesh split by
// SplitByColour, of each vertex.
struct MeshColours {
  std::vector<ColourIndex> faces;
  std::vector<ColourIndex> vertices;
};

// The view of a screen of width x height fitted to the figure, as the program
// fits its adapter's screen.
ViewState ScreenViewOf(const Figure& figure, int width, int height);

// The colours of the first frame display mode `displayMode` draws of the figure
// with the random colours of `seed`, on the program's 640x350 screen: the
// colour the frame shows inside each triangle, so the filled modes their
// random fill and the two meshes black, inside their white edges. A triangle
// that frame does not show draws no colour and takes black, the background.
std::vector<ColourIndex> FaceColoursOf(const Figure& figure, std::uint16_t displayMode, std::uint32_t seed);

// The palette colour as 8-bit sRGB red, green and blue, as the screen shows it.
Rgb8 RgbOf(ColourIndex colour);
// One channel of 8-bit sRGB as a linear value from 0 to 1, as glTF's COLOR_0 takes it.
float LinearLevel(std::uint8_t level);

// The mesh with each vertex shared only by faces of one colour: a vertex used by
// faces of several colours becomes one vertex per colour, in order of first use.
struct ColouredMesh {
  IndexedMesh mesh;
  MeshColours colours;
};
ColouredMesh SplitByColour(const IndexedMesh& mesh, const std::vector<ColourIndex>& faceColours);

// The name of a palette colour's material in OBJ's material file.
std::string MaterialName(ColourIndex colour);
// The material file: one material for each colour the faces use, in palette order.
std::string MtlText(const std::vector<ColourIndex>& faceColours);
// The material file's path beside an OBJ file: its extension replaced by .mtl.
std::string MaterialPathBeside(const std::string& objPath);

}  // namespace veltrix::gen
