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
#include "meshfile/mesh_colours.h"

namespace veltrix::gen {

using meshfile::ColouredMesh;
using meshfile::ColourIndex;
using meshfile::MeshColours;
using meshfile::Palette;
using meshfile::Rgb8;

// The colours of the first frame display mode `displayMode` draws of the figure
// with the random colours of `seed`, on the program's 640x350 screen: the
// colour the frame shows inside each triangle, so the filled modes their
// random fill and the two meshes black, inside their white edges. A triangle
// that frame does not show draws no colour and takes black, the background.
std::vector<ColourIndex> FaceColoursOf(const Figure& figure, std::uint16_t displayMode, std::uint32_t seed);

// The palette colour as 8-bit sRGB red, green and blue, as the screen shows it.
Rgb8 RgbOf(ColourIndex colour);
// The 16 colours of the shade palette, as RgbOf gives them.
Palette ShadePalette();

}  // namespace veltrix::gen
