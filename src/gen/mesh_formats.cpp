// Writing OBJ text and the little-endian records of binary STL and PLY.
#include "gen/mesh_formats.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace veltrix::gen {

namespace {

// Turns an indexed mesh into file bytes, appended to the stream's buffer one vertex or facet at a
// time, with Pass called after each record so that the stream can hand on what has gathered. The
// binary writers build every number through the same little-endian helpers, and the string
// functions run the same writers through Gathered, so both routes share one description of each
// format.
constexpr char kStlHeaderText[] = "Veltrix fractal surface, binary STL, facets outward";
constexpr std::size_t kStlHeaderBytes = 80;

template <typename Unsigned>
void AppendLittleEndian(std::string& bytes, Unsigned value) {
  // Shifting takes the lowest byte first whatever the host's byte order: 0x01020304 is appended as
  // 04 03 02 01.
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
    // Widened before subtracting, so that the difference of two close corners is not rounded to
    // single precision.
    u[axis] = double{second[axis]} - double{first[axis]};
    w[axis] = double{third[axis]} - double{first[axis]};
  }
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // The negated test also catches a NaN length, which a plain length <= 0 would let through to the
  // division.
  if (!(length > 0.0) || !std::isfinite(length)) return {0.0F, 0.0F, 0.0F};
  return {static_cast<Float32>(n[0] / length), static_cast<Float32>(n[1] / length),
          static_cast<Float32>(n[2] / length)};
}

std::string ObjNumber(Float32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

void WriteObj(const IndexedMesh& mesh, ByteStream& out) {
  // A reference to the stream's own buffer, not a copy: the loops go on appending to it after each
  // Pass.
  std::string& text = out.Buffer();
  text += "# Veltrix fractal surface: " + std::to_string(mesh.vertices.size()) + " vertices, " +
          std::to_string(mesh.faces.size()) + " faces\n";
  for (const Position& vertex : mesh.vertices) {
    text += "v " + ObjNumber(vertex[0]) + " " + ObjNumber(vertex[1]) + " " + ObjNumber(vertex[2]) + "\n";
    out.Pass();
  }
  for (const Face& face : mesh.faces) {
    text += "f " + std::to_string(face[0] + 1) + " " + std::to_string(face[1] + 1) + " " + std::to_string(face[2] + 1) +
            "\n";
    out.Pass();
  }
}

void WriteStl(const IndexedMesh& mesh, ByteStream& out) {
  std::string& bytes = out.Buffer();
  bytes += kStlHeaderText;
  // sizeof counts the terminating zero, hence the - 1: 51 characters of text leave 29 zero bytes.
  // A text longer than 80 would wrap this unsigned subtraction.
  bytes.append(kStlHeaderBytes - (sizeof kStlHeaderText - 1), '\0');
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(mesh.faces.size()));
  for (const Face& face : mesh.faces) {
    const Position& a = mesh.vertices[face[0]];
    const Position& b = mesh.vertices[face[1]];
    const Position& c = mesh.vertices[face[2]];
    AppendPosition(bytes, UnitNormal(a, b, c));
    AppendPosition(bytes, a);
    AppendPosition(bytes, b);
    AppendPosition(bytes, c);
    // The two-byte attribute field that ends each facet: with twelve floats of four bytes a record
    // is 50 bytes.
    AppendLittleEndian(bytes, std::uint16_t{0});
    out.Pass();
  }
}

void WritePly(const IndexedMesh& mesh, ByteStream& out) {
  std::string& bytes = out.Buffer();
  bytes +=
      "ply\n"
      "format binary_little_endian 1.0\n"
      "comment Veltrix fractal surface\n"
      "element vertex " +
      std::to_string(mesh.vertices.size()) +
      "\n"
      "property float x\n"
      "property float y\n"
      "property float z\n"
      "element face " +
      std::to_string(mesh.faces.size()) +
      "\n"
      "property list uchar int vertex_indices\n"
      "end_header\n";
  for (const Position& vertex : mesh.vertices) {
    AppendPosition(bytes, vertex);
    out.Pass();
  }
  for (const Face& face : mesh.faces) {
    bytes += static_cast<char>(3);
    // The header declares these as int; an index up to 2147483647 has the same four bytes either
    // way. With the count byte a face takes 13 bytes.
    for (std::uint32_t index : face) AppendLittleEndian(bytes, index);
    out.Pass();
  }
}

std::string ObjText(const IndexedMesh& mesh) {
  return Gathered([&mesh](ByteStream& out) { WriteObj(mesh, out); });
}

std::string StlBytes(const IndexedMesh& mesh) {
  return Gathered([&mesh](ByteStream& out) { WriteStl(mesh, out); });
}

std::string PlyBytes(const IndexedMesh& mesh) {
  return Gathered([&mesh](ByteStream& out) { WritePly(mesh, out); });
}

}  // namespace veltrix::gen
