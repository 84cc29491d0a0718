// The GLB file: its header and two aligned chunks, the mesh read back from
// the BIN chunk, and the metre as its unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "gen/gen_program.h"
#include "gen_test_support.h"
#include "meshfile/glb_format.h"

namespace veltrix::gen {
namespace {

using namespace meshfile;

using testing_support::Float32At;
using testing_support::Uint32At;

// Checks the GLB writer twice: once byte by byte on a small mesh built by hand, and once through
// the whole program, whose printed bounds show the scale. The first test walks the file by
// offsets, each chunk's stored length locating what follows it.
TEST(GlbFile, HoldsTheMeshInTwoAlignedChunks) {
  IndexedMesh mesh;
  // The value -0.1F has no exact binary form, so the JSON bound expected below is the stored float
  // written out with double precision.
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -0.1F}};
  mesh.faces = {{0, 1, 2}, {0, 3, 1}};
  const std::string bytes = GlbBytes(mesh);
  EXPECT_EQ(bytes.substr(0, 4), "glTF");
  EXPECT_EQ(Uint32At(bytes, 4), 2u);
  EXPECT_EQ(Uint32At(bytes, 8), bytes.size());
  // The file header takes 12 bytes; the JSON chunk's length, type and text then start at 12, 16
  // and 20.
  const std::uint32_t jsonLength = Uint32At(bytes, 12);
  EXPECT_EQ(bytes.substr(16, 4), "JSON");
  EXPECT_EQ(jsonLength % 4, 0u);
  const std::string json = bytes.substr(20, jsonLength);
  EXPECT_NE(json.find("\"min\":[0,0,-0.10000000149011612]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"max\":[1,1,0]"), std::string::npos) << json;
  EXPECT_NE(json.find("\"materials\":[{"), std::string::npos);
  const std::size_t bin = 20 + jsonLength;
  // The explicit length 4 keeps the trailing NUL, which a plain literal would lose.
  EXPECT_EQ(bytes.substr(bin + 4, 4), std::string("BIN\0", 4));
  const std::uint32_t binLength = Uint32At(bytes, bin);
  // Four vertices of three floats take 48 bytes and two faces of three 32-bit indices take 24, 72
  // in all.
  ASSERT_EQ(binLength, 12u * 4 + 12u * 2);
  EXPECT_EQ(bin + 8 + binLength, bytes.size());
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    for (std::size_t axis = 0; axis < 3; ++axis)
      EXPECT_EQ(Float32At(bytes, bin + 8 + 12 * v + 4 * axis), mesh.vertices[v][axis]) << v;
  }
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    // Indices follow the 48 vertex bytes: the last, f = 1 and k = 2, sits at 48 + 12 + 8 = 68.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(Uint32At(bytes, bin + 8 + 48 + 12 * f + 4 * k), mesh.faces[f][k]);
  }
}

// --size is in millimetres in every format, so a glb of --size 60 is 0.06 m across.
TEST(GlbFile, IsInMetres) {
  testing_support::ScratchDirectory scratch;
  std::ostringstream out, errors;
  ASSERT_EQ(RunGen({"--shape", "2", "--iterations", "1", "--size", "60", "--stats", "-o", scratch.File("a.glb")}, out,
                   errors),
            kExitSuccess)
      << errors.str();
  std::istringstream report(out.str());
  double largest = 0;
  std::vector<double> minimum, maximum;
  for (std::string line; std::getline(report, line);) {
    if (line.starts_with("min ")) minimum.push_back(std::stod(line.substr(7)));
    if (line.starts_with("max ")) maximum.push_back(std::stod(line.substr(7)));
  }
  // Both counts must hold before the loop below indexes three axes.
  ASSERT_EQ(minimum.size(), 3u);
  ASSERT_EQ(maximum.size(), 3u);
  for (std::size_t axis = 0; axis < 3; ++axis) largest = std::max(largest, maximum[axis] - minimum[axis]);
  EXPECT_NEAR(largest, 0.06, 1e-7);
}

}  // namespace
}  // namespace veltrix::gen
