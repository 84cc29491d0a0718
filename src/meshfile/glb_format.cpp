// Writing the GLB header, the JSON chunk that describes the mesh and the BIN
// chunk that holds it, all little-endian.
#include "meshfile/glb_format.h"

#include <cstdint>
#include <cstdio>

#include "meshfile/float_bits.h"

namespace veltrix::meshfile {

namespace {

// Append32 writes the low byte first, so this value leaves as 67 6C 54 46, the letters g, l, T, F
// in reading order. The two chunk types below are spelt backwards for the same reason.
constexpr std::uint32_t kGlbMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kGlbVersion = 2;
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;   // "BIN\0"
// glTF takes these four codes from OpenGL's enumeration, so they are fixed by the format and must
// not be renumbered.
constexpr int kFloatComponent = 5126;
constexpr int kUnsignedIntComponent = 5125;
constexpr int kArrayBuffer = 34962;
constexpr int kElementArrayBuffer = 34963;

// Shifts the bytes out of the value instead of copying its memory, so the file is little-endian
// whatever the machine's byte order.
void Append32(std::string& bytes, std::uint32_t value) {
  for (int byte = 0; byte < 4; ++byte) bytes += static_cast<char>((value >> (8 * byte)) & 0xFF);
}

// The outer remainder keeps a text that already fits from getting four more blanks: length 1022
// gets 2, length 1024 gets 0. Blanks are legal after JSON, and they keep the BIN chunk behind it
// aligned to four bytes.
void PadWithBlanks(std::string& json) { json.append((4 - json.size() % 4) % 4, ' '); }

// Seventeen digits give the single's exact value, as the validator compares min and max with the data.
std::string ExactNumber(Float32 value) {
  // The longest finite single takes 23 characters here (sign, 17 digits, point, and an exponent
  // such as e-38), so 40 leaves room to spare.
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", double{value});
  return text;
}

std::string Triple(const Position& position) {
  return "[" + ExactNumber(position[0]) + "," + ExactNumber(position[1]) + "," + ExactNumber(position[2]) + "]";
}

// The accessor and the buffer view of COLOR_0, after the indices.
std::string ColourAccessor(const IndexedMesh& mesh) {
  return R"(,{"bufferView":2,"componentType":)" + std::to_string(kFloatComponent) + R"(,"count":)" +
         std::to_string(mesh.vertices.size()) + R"(,"type":"VEC3"})";
}

// Colours start where the indices end. With 4 vertices and 4 faces, positions take bytes 0 to 47,
// indices 48 to 95, and colours begin at 96 for another 48. The order must match the one in which
// WriteGlb appends the data.
std::string ColourBufferView(const IndexedMesh& mesh) {
  return R"(,{"buffer":0,"byteOffset":)" + std::to_string(12 * (mesh.vertices.size() + mesh.faces.size())) +
         R"(,"byteLength":)" + std::to_string(12 * mesh.vertices.size()) + R"(,"target":)" +
         std::to_string(kArrayBuffer) + "}";
}

// Accessor and buffer view numbers are positions in their arrays: 0 positions, 1 indices, 2
// colours, so the colour entries have to stay last, where leaving them out renumbers nothing. The
// mesh needs at least one vertex, because BoxOf reads the first.
std::string JsonText(const IndexedMesh& mesh, const MeshColours* colours) {
  // glTF requires the box of the positions on a POSITION accessor.
  const auto [least, most] = BoxOf(mesh);
  const std::string positionBytes = std::to_string(12 * mesh.vertices.size());
  const std::string indexBytes = std::to_string(12 * mesh.faces.size());
  const std::size_t colourBytes = colours ? 12 * mesh.vertices.size() : 0;
  const std::string allBytes = std::to_string(12 * (mesh.vertices.size() + mesh.faces.size()) + colourBytes);
  // COLOR_0 multiplies the base colour, so a white one keeps the faces' colours.
  const std::string attributes = colours ? R"({"POSITION":0,"COLOR_0":2})" : R"({"POSITION":0})";
  const char* base = colours ? "[1,1,1,1]" : "[0.8,0.8,0.8,1]";
  // metallicFactor is written out because glTF assumes 1, fully metallic, when it is absent. Mode
  // 4 means separate triangles, hence an index count of three per face.
  return R"({"asset":{"version":"2.0","generator":"Veltrix veltrix-gen"},"scene":0,"scenes":[{"nodes":[0]}],)"
         R"("nodes":[{"mesh":0,"name":"Veltrix fractal surface"}],)"
         R"("meshes":[{"primitives":[{"attributes":)" +
         attributes +
         R"(,"indices":1,"material":0,"mode":4}]}],)"
         R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":)" +
         base +
         R"(,"metallicFactor":0,)"
         R"("roughnessFactor":0.7}}],)"
         R"("accessors":[{"bufferView":0,"componentType":)" +
         std::to_string(kFloatComponent) + R"(,"count":)" + std::to_string(mesh.vertices.size()) +
         R"(,"type":"VEC3","min":)" + Triple(least) + R"(,"max":)" + Triple(most) +
         R"(},{"bufferView":1,"componentType":)" + std::to_string(kUnsignedIntComponent) + R"(,"count":)" +
         std::to_string(3 * mesh.faces.size()) + R"(,"type":"SCALAR"})" + (colours ? ColourAccessor(mesh) : "") +
         "],"
         R"("bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":)" +
         positionBytes + R"(,"target":)" + std::to_string(kArrayBuffer) + R"(},{"buffer":0,"byteOffset":)" +
         positionBytes + R"(,"byteLength":)" + indexBytes + R"(,"target":)" + std::to_string(kElementArrayBuffer) +
         "}" + (colours ? ColourBufferView(mesh) : "") + R"(],"buffers":[{"byteLength":)" + allBytes + "}]}";
}

// The padded JSON chunk's text.
std::string PaddedJson(const IndexedMesh& mesh, const MeshColours* colours) {
  std::string json = JsonText(mesh, colours);
  PadWithBlanks(json);
  return json;
}

// Twelve bytes a vertex, a face and a vertex's colour: the BIN chunk needs no padding.
std::uint64_t BinLength(const IndexedMesh& mesh, const MeshColours* colours) {
  // Widened before the sum, so the product is computed in 64 bits even where std::size_t has only
  // 32.
  const std::uint64_t vertices = mesh.vertices.size();
  return 12 * (vertices + mesh.faces.size() + (colours ? vertices : 0));
}

// 12 bytes of file header, then 8 of length and type before each chunk. A JSON text of 1000 bytes
// and a BIN chunk of 144 make 12 + 8 + 1000 + 8 + 144 = 1172. The text must already be padded.
std::uint64_t LengthWith(const std::string& json, const IndexedMesh& mesh, const MeshColours* colours) {
  return 12 + 8 + json.size() + 8 + BinLength(mesh, colours);
}

}  // namespace

// Builds the whole JSON text to measure it, since its length varies with the digits of the counts
// and of the box. The result is 64 bits wide, so a caller can see when a mesh outgrows the
// header's 32-bit field.
std::uint64_t GlbLength(const IndexedMesh& mesh, const MeshColours* colours) {
  return LengthWith(PaddedJson(mesh, colours), mesh, colours);
}

// Both lengths precede the data, so they are computed from the counts before any record is
// formatted. The caller still has to call Finish on the stream to hand on the last bytes.
void WriteGlb(const IndexedMesh& mesh, ByteStream& out, const MeshColours* colours) {
  const std::string json = PaddedJson(mesh, colours);
  std::string& bytes = out.Buffer();
  Append32(bytes, kGlbMagic);
  Append32(bytes, kGlbVersion);
  Append32(bytes, static_cast<std::uint32_t>(LengthWith(json, mesh, colours)));
  Append32(bytes, static_cast<std::uint32_t>(json.size()));
  Append32(bytes, kJsonChunk);
  bytes += json;
  Append32(bytes, static_cast<std::uint32_t>(BinLength(mesh, colours)));
  Append32(bytes, kBinChunk);
  // The range includes `last`. Each record depends on its own index alone, so several jobs may
  // format blocks at once.
  out.Records(mesh.vertices.size(), [&mesh](std::size_t first, std::size_t last, std::string& data) {
    for (std::size_t v = first; v <= last; ++v) {
      for (Float32 coordinate : mesh.vertices[v]) Append32(data, BitsOf(coordinate));
    }
  });
  out.Records(mesh.faces.size(), [&mesh](std::size_t first, std::size_t last, std::string& data) {
    for (std::size_t f = first; f <= last; ++f) {
      for (std::uint32_t index : mesh.faces[f]) Append32(data, index);
    }
  });
  if (!colours) return;
  out.Records(mesh.vertices.size(), [colours](std::size_t first, std::size_t last, std::string& data) {
    for (std::size_t v = first; v <= last; ++v) {
      // The mask keeps the palette index within 0 to 15. Levels go through LinearLevel because
      // glTF defines COLOR_0 as linear, and they are stored as floats to match the accessor's
      // component type.
      for (std::uint8_t level : colours->palette[colours->vertices[v] & 15]) Append32(data, BitsOf(LinearLevel(level)));
    }
  });
}

// Gathered finishes the stream itself, so the string is complete on return.
std::string GlbBytes(const IndexedMesh& mesh, const MeshColours* colours) {
  return Gathered([&](ByteStream& out) { WriteGlb(mesh, out, colours); });
}

}  // namespace veltrix::meshfile
