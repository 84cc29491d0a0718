// The colours of a mesh's faces as the formats that carry colour take them:
// palette indices, the palette's sRGB, and the mesh split so that every
// vertex belongs to faces of one colour.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "meshfile/indexed_mesh.h"

namespace veltrix::meshfile {

// A colour index of the screen's palette, 0 to 15.
using ColourIndex = std::uint8_t;
using Rgb8 = std::array<std::uint8_t, 3>;
using Palette = std::array<Rgb8, 16>;

// The colour of each face (in triangle table order) and, for a mesh split by
// SplitByColour, of each vertex; `palette` gives each index its 8-bit sRGB.
struct MeshColours {
  std::vector<ColourIndex> faces;
  std::vector<ColourIndex> vertices;
  Palette palette{};
};

// One channel of 8-bit sRGB as a linear value from 0 to 1, as glTF's COLOR_0 takes it.
float LinearLevel(std::uint8_t level);

// The mesh with each vertex shared only by faces of one colour: a vertex used by
// faces of several colours becomes one vertex per colour, in order of first use.
struct ColouredMesh {
  IndexedMesh mesh;
  MeshColours colours;
};
ColouredMesh SplitByColour(const IndexedMesh& mesh, const MeshColours& colours);

// The name of a palette colour's material in OBJ's material file.
std::string MaterialName(ColourIndex colour);
// The material file: one material for each colour the faces use, in palette order.
std::string MtlText(const MeshColours& colours);
// The material file's path beside an OBJ file: its extension replaced by .mtl.
std::string MaterialPathBeside(const std::string& objPath);

}  // namespace veltrix::meshfile
