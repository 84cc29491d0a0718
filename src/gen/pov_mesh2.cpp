// Writing the mesh2's vertex_vectors, texture_list and face_indices, and the
// box that scenes/render.pov points its camera at.
#include "gen/pov_mesh2.h"

#include <array>
#include <cstdio>

namespace veltrix::gen {

namespace {

// Nine significant digits read back as the same single.
std::string Number(double value) {
  char text[32];
  // The longest nine-digit result, such as -1.17549435e-308, takes 16 characters and its
  // terminator, so 32 hold any finite value.
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

std::string Vector(const Position& p) { return "<" + Number(p[0]) + ", " + Number(p[1]) + ", " + Number(p[2]) + ">"; }

std::string Declare(const char* name, double value) {
  return "#declare " + std::string(name) + " = " + Number(value) + ";\n";
}

// The names the L key's file declares: the box, its middle, and ZLoc = ZMax + (ZMax - ZMin).
std::string BoxDeclarations(const IndexedMesh& mesh) {
  // A mesh without vertices has no box to measure, so none of the names is declared.
  if (mesh.vertices.empty()) return {};
  const auto [least, most] = BoxOf(mesh);
  const char* const axes[3] = {"X", "Y", "Z"};
  std::string text;
  for (std::size_t axis = 0; axis < 3; ++axis) text += Declare((std::string(axes[axis]) + "Max").c_str(), most[axis]);
  for (std::size_t axis = 0; axis < 3; ++axis) text += Declare((std::string(axes[axis]) + "Min").c_str(), least[axis]);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    // Widened to double before the sum, so the middle is not first rounded to a single: 3 and -1
    // give 1.
    text += Declare((std::string(axes[axis]) + "Mid").c_str(), (double{most[axis]} + least[axis]) / 2);
  }
  // One whole depth beyond the greatest z: a box from z = -1 to 3 gives 3 + 4 = 7.
  return text + Declare("ZLoc", double{most[2]} + (double{most[2]} - least[2]));
}

// The textures of the colours used, in palette order; `indexOf` each colour's place.
std::string TextureList(const MeshColours& colours, std::array<int, 16>& indexOf) {
  std::array<bool, 16> used{};
  for (ColourIndex colour : colours.faces) used[colour & 15] = true;
  std::string entries;
  int count = 0;
  for (std::size_t colour = 0; colour < used.size(); ++colour) {
    if (!used[colour]) continue;
    // Places are counted over the used colours alone: with only 2 and 7 in use, 2 gets place 0 and
    // 7 gets place 1. An unused colour's entry is left as the caller set it.
    indexOf[colour] = count++;
    const Rgb8 rgb = RgbOf(static_cast<ColourIndex>(colour));
    // The count has already been raised here, so the first entry sees 1 and gets no comma before
    // it.
    entries += std::string(count > 1 ? ",\n" : "") + "    texture { pigment { srgb <" + Number(rgb[0] / 255.0) + ", " +
               Number(rgb[1] / 255.0) + ", " + Number(rgb[2] / 255.0) + "> } }";
  }
  return "  texture_list {\n    " + std::to_string(count) + ",\n" + entries + "\n  }\n";
}

}  // namespace

void WritePovMesh2(const IndexedMesh& mesh, meshfile::ByteStream& out, const MeshColours* colours) {
  std::string& text = out.Buffer();
  text += "// Veltrix fractal surface as a POV-Ray mesh2: " + std::to_string(mesh.vertices.size()) + " vertices, " +
          std::to_string(mesh.faces.size()) +
          " faces.\n// It declares the names of the program's scene file, so scenes/render.pov renders "
          "it in that file's place.\n#version 3.7;\n";
  text += BoxDeclarations(mesh);
  text += "#declare fractal = mesh2 {\n  vertex_vectors {\n    " + std::to_string(mesh.vertices.size());
  out.Records(mesh.vertices.size(), [&mesh](std::size_t first, std::size_t last, std::string& lines) {
    // `last` is itself a record to write, hence <=. Each record brings its own leading comma,
    // which the count before the list makes right even for the first, so a batch need not know
    // where it stands.
    for (std::size_t v = first; v <= last; ++v) lines += ",\n    " + Vector(mesh.vertices[v]);
  });
  std::array<int, 16> textureOf{};
  out.Buffer() += "\n  }\n";
  // Must run before the faces are written, since it fills the places they look up; mesh2 also
  // wants its texture_list ahead of face_indices.
  if (colours) out.Buffer() += TextureList(*colours, textureOf);
  out.Buffer() += "  face_indices {\n    " + std::to_string(mesh.faces.size());
  out.Records(mesh.faces.size(), [&](std::size_t first, std::size_t last, std::string& lines) {
    for (std::size_t f = first; f <= last; ++f) {
      const Face& face = mesh.faces[f];
      lines +=
          ",\n    <" + std::to_string(face[0]) + ", " + std::to_string(face[1]) + ", " + std::to_string(face[2]) + ">";
      // Colours run parallel to the mesh's faces, one for each in the same order. The mask is the
      // one TextureList used, so the place read here was filled there.
      if (colours) lines += ", " + std::to_string(textureOf[colours->faces[f] & 15]);
    }
  });
  out.Buffer() += "\n  }\n}\n";
}

std::string PovMesh2Text(const IndexedMesh& mesh, const MeshColours* colours) {
  return meshfile::Gathered([&](meshfile::ByteStream& out) { WritePovMesh2(mesh, out, colours); });
}

}  // namespace veltrix::gen
