// Writing OBJ text and the little-endian records of binary STL and PLY.
#include "meshfile/mesh_formats.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "meshfile/float_bits.h"

namespace veltrix::meshfile {

namespace {

// Must stay within kStlHeaderBytes, or the padding length in WriteStl would wrap round. It must
// not begin with "solid" either, the word by which readers know an ASCII STL.
constexpr char kStlHeaderText[] = "Veltrix fractal surface, binary STL, facets outward";
constexpr std::size_t kStlHeaderBytes = 80;

template <typename Unsigned>
void AppendLittleEndian(std::string& bytes, Unsigned value) {
  // Shifting takes the low byte first whatever the host's own order: a 32-bit 0x01020304 goes out
  // as 04 03 02 01. The argument's type alone sets how many bytes are written, so a caller must
  // pass exactly the width the format wants.
  for (std::size_t byte = 0; byte < sizeof(Unsigned); ++byte) {
    bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
  }
}

void AppendFloat32(std::string& bytes, Float32 value) { AppendLittleEndian(bytes, BitsOf(value)); }

void AppendPosition(std::string& bytes, const Position& position) {
  for (Float32 coordinate : position) AppendFloat32(bytes, coordinate);
}

// (second - first) x (third - first), normalised in double; 0 for a degenerate facet.
Position UnitNormal(const Position& first, const Position& second, const Position& third) {
  double u[3], w[3];
  // Widened before subtracting, so that the products below neither round nor underflow as singles:
  // edges of 1e-12 give squares near 1e-48, which a single would turn into 0.
  for (int axis = 0; axis < 3; ++axis) {
    u[axis] = double{second[axis]} - double{first[axis]};
    w[axis] = double{third[axis]} - double{first[axis]};
  }
  // With corners (0,0,0), (1,0,0), (0,1,0) this is (0,0,1); swapping the last two corners turns it
  // to (0,0,-1), so the normal follows the face's winding.
  const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Put as a negation so that a NaN length is caught as well as 0; dividing by either would put
  // NaN into the file.
  if (!(length > 0.0) || !std::isfinite(length)) return {0.0F, 0.0F, 0.0F};
  return {static_cast<Float32>(n[0] / length), static_cast<Float32>(n[1] / length),
          static_cast<Float32>(n[2] / length)};
}

// MeshLab reads the faces' colours, Blender's importer the vertices'.
constexpr char kPlyColourProperties[] =
    "property uchar red\n"
    "property uchar green\n"
    "property uchar blue\n";

void AppendRgb(std::string& bytes, const Rgb8& rgb) {
  for (std::uint8_t level : rgb) bytes += static_cast<char>(level);
}

// %g drops trailing zeros, so 0.5 stays "0.5" while the single nearest 0.1 becomes "0.100000001".
// Even a long one such as "-1.17549435e-38" fits the buffer easily.
std::string ObjNumber(Float32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

void WriteObj(const IndexedMesh& mesh, ByteStream& out, const MeshColours* colours, const std::string& materialFile) {
  out.Buffer() += "# Veltrix fractal surface: " + std::to_string(mesh.vertices.size()) + " vertices, " +
                  std::to_string(mesh.faces.size()) + " faces\n";
  if (colours) out.Buffer() += "mtllib " + materialFile + "\n";
  // The range includes `last`, here and in the other record writers. Each block's text depends
  // only on its range and on data that is not changed meanwhile.
  out.Records(mesh.vertices.size(), [&mesh](std::size_t first, std::size_t last, std::string& lines) {
    for (std::size_t v = first; v <= last; ++v) {
      const Position& vertex = mesh.vertices[v];
      lines += "v " + ObjNumber(vertex[0]) + " " + ObjNumber(vertex[1]) + " " + ObjNumber(vertex[2]) + "\n";
    }
  });
  out.Records(mesh.faces.size(), [&mesh, colours](std::size_t first, std::size_t last, std::string& lines) {
    for (std::size_t f = first; f <= last; ++f) {
      const Face& face = mesh.faces[f];
      // The previous colour is looked up in the list, not remembered, so a block that starts in
      // the middle of the mesh decides rightly too. Colours 2, 2, 5 give a usemtl before faces 0
      // and 2 only. Testing f == 0 first keeps f - 1 from wrapping.
      if (colours && (f == 0 || colours->faces[f] != colours->faces[f - 1]))
        lines += "usemtl " + MaterialName(colours->faces[f]) + "\n";
      lines += "f " + std::to_string(face[0] + 1) + " " + std::to_string(face[1] + 1) + " " +
               std::to_string(face[2] + 1) + "\n";
    }
  });
}

// One facet's 50 bytes: the normal, the three corners, a zero attribute count.
class StlFacet {
 public:
  StlFacet(const Position& a, const Position& b, const Position& c) {
    Put(UnitNormal(a, b, c));
    Put(a);
    Put(b);
    Put(c);
  }
  // The view points into this facet and must be copied before the facet goes; WriteStl appends it
  // within the same expression that makes the temporary.
  std::string_view Bytes() const { return {bytes_.data(), bytes_.size()}; }

 private:
  void Put(const Position& position) {
    for (Float32 coordinate : position) {
      const auto bits = BitsOf(coordinate);
      for (int byte = 0; byte < 4; ++byte) bytes_[at_++] = static_cast<char>((bits >> (8 * byte)) & 0xFF);
    }
  }

  // Four Puts of 12 bytes fill 48; the last two are never written and stay zero from this
  // initialiser, which makes them the attribute count.
  std::array<char, 50> bytes_{};
  std::size_t at_ = 0;
};

void WriteStl(const IndexedMesh& mesh, ByteStream& out) {
  std::string& bytes = out.Buffer();
  bytes += kStlHeaderText;
  // sizeof counts the terminating zero, which += did not append, hence the - 1. The padding brings
  // the header to exactly 80 bytes, where readers look for the facet count.
  bytes.append(kStlHeaderBytes - (sizeof kStlHeaderText - 1), '\0');
  // The cast fixes the count at four bytes; a std::size_t would commonly append eight and shift
  // every facet. The file is 84 + 50 bytes per face, so 12 faces make 684.
  AppendLittleEndian(bytes, static_cast<std::uint32_t>(mesh.faces.size()));
  out.Records(mesh.faces.size(), [&mesh](std::size_t first, std::size_t last, std::string& facets) {
    for (std::size_t f = first; f <= last; ++f) {
      const Face& face = mesh.faces[f];
      facets += StlFacet(mesh.vertices[face[0]], mesh.vertices[face[1]], mesh.vertices[face[2]]).Bytes();
    }
  });
}

void WritePly(const IndexedMesh& mesh, ByteStream& out, const MeshColours* colours) {
  // Declared after the coordinates and again after the index list, the same places where the
  // records below append their colour bytes. Header and records must change together, since the
  // binary data has no markers of its own.
  const std::string colourProperties = colours ? kPlyColourProperties : "";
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
      "property float z\n" +
      colourProperties + "element face " + std::to_string(mesh.faces.size()) +
      "\n"
      "property list uchar int vertex_indices\n" +
      colourProperties + "end_header\n";
  out.Records(mesh.vertices.size(), [&mesh, colours](std::size_t first, std::size_t last, std::string& records) {
    for (std::size_t v = first; v <= last; ++v) {
      AppendPosition(records, mesh.vertices[v]);
      // Needs an entry in colours->vertices for every vertex, as SplitByColour fills it; colours
      // with only the face list set are not enough here.
      if (colours) AppendRgb(records, colours->palette[colours->vertices[v] & 15]);
    }
  });
  out.Records(mesh.faces.size(), [&mesh, colours](std::size_t first, std::size_t last, std::string& records) {
    for (std::size_t f = first; f <= last; ++f) {
      // The uchar count of the list. With three 4-byte indices a face takes 13 bytes, or 16 with
      // its colour; a vertex takes 12 or 15.
      records += static_cast<char>(3);
      for (std::uint32_t index : mesh.faces[f]) AppendLittleEndian(records, index);
      if (colours) AppendRgb(records, colours->palette[colours->faces[f] & 15]);
    }
  });
}

std::string ObjText(const IndexedMesh& mesh, const MeshColours* colours, const std::string& materialFile) {
  return Gathered([&](ByteStream& out) { WriteObj(mesh, out, colours, materialFile); });
}

std::string StlBytes(const IndexedMesh& mesh) {
  return Gathered([&mesh](ByteStream& out) { WriteStl(mesh, out); });
}

std::string PlyBytes(const IndexedMesh& mesh, const MeshColours* colours) {
  return Gathered([&](ByteStream& out) { WritePly(mesh, out, colours); });
}

}  // namespace veltrix::meshfile
