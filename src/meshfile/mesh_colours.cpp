// The palette's colours in linear light, the mesh split by colour, and OBJ's material file.
#include "meshfile/mesh_colours.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace veltrix::meshfile {

// Undoes the sRGB transfer curve, whose straight piece near black meets a power curve at 0.04045.
// Level 10 is 0.0392 and takes the straight piece, giving about 0.00304; level 11 is 0.0431 and
// takes the power.
float LinearLevel(std::uint8_t level) {
  const double value = level / 255.0;
  return static_cast<float>(value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4));
}

ColouredMesh SplitByColour(const IndexedMesh& mesh, const MeshColours& colours) {
  const std::vector<ColourIndex>& faceColours = colours.faces;
  ColouredMesh split;
  split.colours.faces = faceColours;
  split.colours.palette = colours.palette;
  // Keyed by old vertex and colour together: vertex 5 used by faces of colours 2 and 3 gets two
  // entries, and so two new vertices.
  std::map<std::pair<std::uint32_t, ColourIndex>, std::uint32_t> vertexOf;
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    Face face{};
    for (std::size_t corner = 0; corner < face.size(); ++corner) {
      const std::uint32_t vertex = mesh.faces[f][corner];
      // The size before the push is the index the new vertex is about to have; a pair seen before
      // keeps the index it got first.
      const auto [entry, added] =
          vertexOf.try_emplace({vertex, faceColours[f]}, static_cast<std::uint32_t>(split.mesh.vertices.size()));
      if (added) {
        split.mesh.vertices.push_back(mesh.vertices[vertex]);
        // Pushed together with the position, so that both lists stay the same length and share one
        // index.
        split.colours.vertices.push_back(faceColours[f]);
      }
      face[corner] = entry->second;
    }
    split.mesh.faces.push_back(face);
  }
  return split;
}

std::string MaterialName(ColourIndex colour) { return "veltrix_colour_" + std::to_string(colour); }

std::string MtlText(const MeshColours& colours) {
  std::array<bool, 16> used{};
  for (ColourIndex colour : colours.faces) used[colour & 15] = true;
  std::string text = "# Veltrix fractal surface: the colours of its faces\n";
  for (std::size_t colour = 0; colour < used.size(); ++colour) {
    if (!used[colour]) continue;
    const Rgb8 rgb = colours.palette[colour];
    char diffuse[64];
    std::snprintf(diffuse, sizeof diffuse, "Kd %.6f %.6f %.6f\n", rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0);
    text += "newmtl " + MaterialName(static_cast<ColourIndex>(colour)) + "\n" + diffuse;
  }
  return text;
}

std::string MaterialPathBeside(const std::string& objPath) {
  const std::size_t slash = objPath.find_last_of('/');
  const std::size_t dot = objPath.find_last_of('.');
  // A dot counts only after the last slash: "out/mesh.obj" gives "out/mesh.mtl", but "out.d/mesh"
  // keeps its folder and gives "out.d/mesh.mtl".
  const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (extension ? objPath.substr(0, dot) : objPath) + ".mtl";
}

}  // namespace veltrix::meshfile
