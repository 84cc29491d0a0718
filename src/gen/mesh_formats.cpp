// Writing OBJ text and the little-endian records of binary STL and PLY.
#include "gen/mesh_formats.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace veltrix::gen {

namespace {

constexpr char kStlHeaderText[] = "Veltrix fractal surface, binary STL, facets outward";
constexpr std::size_t kStlHeaderBytes = 80;

template <typename Unsigned>
void AppendLittleEndian(std::string& bytes, Unsigned value) {
  for (std::size_t byte = 0; byte < sizeof(Unsigned); ++byte) {
    bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
  }
}

void AppendFloat32(std::string& bytes, Float32 value) {
  AppendLittleEndian(bytes, std::bit_cast<std::uint32_t>(value));
}

void AppendPosition(std::string& bytes, const Position& position) {
  for (Float32 coordinate : position) AppendFloat32(bytes, coordinate);
}

// (second - first) x (third - first), normalised in double; 0 for a degenerate facet.
Position UnitNormal(const Position& first, const Position& second, const Position& third) {
  double u[3], w[3];
  for (int axis = 0; axis < 3; ++axis) {
    u[axis] = double{second[axis]} - double{first[axis]};
    w[axis] = double{third[axis]} - double{first[axis]};
  }
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (!(length > 0.0) || !std::isfinite(length)) return {0.0F, 0.0F, 0.0F};
  return {static_cast<Float32>(n[0] / length), static_cast<Float32>(n[1] / length),
          static_cast<Float32>(n[2] / length)};
}

// MeshLab reads the faces' colours, Blender's importer the vertices'.
constexpr char kPlyColourProperties[] =
    "property uchar red\n"
    "property uchar green\n"
    "property uchar blue\n";

void AppendRgb(std::string& bytes, ColourIndex colour) {
  for (std::uint8_t level : RgbOf(colour)) bytes += static_cast<char>(level);
}

std::string ObjNumber(Float32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

std::string ObjText(const IndexedMesh& mesh, const MeshColours* colours, const std::string& materialFile) {
  std::string text = "# Veltrix fractal surface: " + std::to_string(mesh.vertices.size()) + " vertices, " +
                     std::to_string(mesh.faces.size()) + " faces\n";
  if (colours) text += "mtllib " + materialFile + "\n";
  for (const Position& vertex : mesh.vertices) {
    text += "v " + ObjNumber(vertex[0]) + " " + ObjNumber(vertex[1]) + " " + ObjNumber(vertex[2]) + "\n";
  }
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    const Face& face = mesh.faces[f];
    if (colours && (f == 0 || colours->faces[f] != colours->faces[f - 1]))
      text += "usemtl " + MaterialName(colours->faces[f]) + "\n";
    text += "f " + std::to_string(face[0] + 1) + " " + std::to_string(face[1] + 1) + " " + std::to_string(face[2] + 1) +
            "\n";
  }
  return text;
}

std::string StlBytes(const IndexedMesh& mesh) {
  std::string bytes(kStlHeaderText);
  bytes.resize(kStlHeaderBytes, '\0');
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(mesh.faces.size()));
  for (const Face& face : mesh.faces) {
    const Position& a = mesh.vertices[face[0]];
    const Position& b = mesh.vertices[face[1]];
    const Position& c = mesh.vertices[face[2]];
    AppendPosition(bytes, UnitNormal(a, b, c));
    AppendPosition(bytes, a);
    AppendPosition(bytes, b);
    AppendPosition(bytes, c);
    AppendLittleEndian(bytes, std::uint16_t{0});
  }
  return bytes;
}

std::string PlyBytes(const IndexedMesh& mesh, const MeshColours* colours) {
  const std::string colourProperties = colours ? kPlyColourProperties : "";
  std::string bytes =
      "ply\n"
      "format binary_little_endian 1.0\n"
      "comment Veltrix fractal surface\n"
      "element vertex " +
      std::to_string(mesh.vertices.size()) +
      "\n"
      "property float x\n"
      "property float y\n"
      "property float z\n" +
      colourProperties + "element face " + std::to_string(mesh.faces.size()) +
      "\n"
      "property list uchar int vertex_indices\n" +
      colourProperties + "end_header\n";
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    AppendPosition(bytes, mesh.vertices[v]);
    if (colours) AppendRgb(bytes, colours->vertices[v]);
  }
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    bytes += static_cast<char>(3);
    for (std::uint32_t index : mesh.faces[f]) AppendLittleEndian(bytes, index);
    if (colours) AppendRgb(bytes, colours->faces[f]);
  }
  return bytes;
}

}  // namespace veltrix::gen
