// --colours in every format that carries colour: each face of the file has the
// colour the display mode gives its triangle, its corners keep their places,
// and the vertices split by colour each belong to faces of one colour.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "gen/face_colours.h"
#include "gen/gen_program.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::Float32At;
using testing_support::ReadBytes;
using testing_support::ScratchDirectory;
using testing_support::Uint32At;
using testing_support::Written;

using Corners = std::array<Position, 3>;

// What a file says of each face: its corners and its colour.
struct ColouredFace {
  // In the order the file lists them, so a face whose corners were rotated or swapped does not
  // compare equal.
  Corners corners;
  Rgb8 colour;
};

// Takes channels from 0 to 1 and rounds to the nearest level instead of truncating, so a decimal
// or float a little below its level still comes back whole: 0.2 gives 51, and so does 0.1999.
Rgb8 FromUnit(double red, double green, double blue) {
  return {static_cast<std::uint8_t>(std::lround(red * 255)), static_cast<std::uint8_t>(std::lround(green * 255)),
          static_cast<std::uint8_t>(std::lround(blue * 255))};
}

// Reads the materials first, into a map from name to colour, then walks the OBJ line by line. A
// usemtl stays in force for the faces after it until the next one, and a face can refer only to
// vertices already read, since at() throws for the others.
std::vector<ColouredFace> ReadObj(const std::string& text, const std::string& materials) {
  std::map<std::string, Rgb8> colourOf;
  std::istringstream mtl(materials);
  std::string name;
  for (std::string line; std::getline(mtl, line);) {
    std::istringstream fields(line);
    std::string kind;
    double red = 0, green = 0, blue = 0;
    fields >> kind;
    // The name outlives this line, because the Kd that belongs to it stands on a later one.
    if (kind == "newmtl") fields >> name;
    if (kind == "Kd" && fields >> red >> green >> blue) colourOf[name] = FromUnit(red, green, blue);
  }
  std::vector<Position> vertices;
  std::vector<ColouredFace> faces;
  // Faces ahead of the first usemtl get this colour. The plain OBJ is read with empty materials,
  // and there only the corners are compared.
  Rgb8 current{1, 2, 3};
  std::istringstream obj(text);
  for (std::string line; std::getline(obj, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "usemtl") {
      fields >> name;
      EXPECT_TRUE(colourOf.count(name)) << name;
      // After a failed expectation above, the lookup inserts a value-initialised colour and
      // reading goes on, so the remaining faces are still reported.
      current = colourOf[name];
    } else if (kind == "v") {
      Position p{};
      fields >> p[0] >> p[1] >> p[2];
      vertices.push_back(p);
    } else if (kind == "f") {
      std::size_t a = 0, b = 0, c = 0;
      fields >> a >> b >> c;
      // OBJ counts vertices from 1. An index of 0 wraps to a huge number here and at() throws.
      faces.push_back({{vertices.at(a - 1), vertices.at(b - 1), vertices.at(c - 1)}, current});
    }
  }
  return faces;
}

// The cast turns a possibly negative char back into its byte, 0 to 255, and at() makes a truncated
// file throw instead of reading past its end.
Rgb8 RgbAt(const std::string& bytes, std::size_t at) {
  return {static_cast<std::uint8_t>(bytes.at(at)), static_cast<std::uint8_t>(bytes.at(at + 1)),
          static_cast<std::uint8_t>(bytes.at(at + 2))};
}

Position PositionAt(const std::string& bytes, std::size_t at) {
  return {static_cast<Float32>(Float32At(bytes, at)), static_cast<Float32>(Float32At(bytes, at + 4)),
          static_cast<Float32>(Float32At(bytes, at + 8))};
}

// Reads the number behind the first occurrence of the key; stoul stops at the first character that
// is not a digit. The key has to be in the text.
std::size_t CountAfter(const std::string& text, const std::string& key) {
  return std::stoul(text.substr(text.find(key) + key.size()));
}

// Every corner's vertex colour must be its face's: the vertices are split by colour.
std::vector<ColouredFace> ReadPly(const std::string& bytes) {
  // 11 is the length of "end_header" with its newline, so body is the first byte of the binary
  // vertices.
  const std::size_t body = bytes.find("end_header\n") + 11;
  const std::size_t vertexCount = CountAfter(bytes, "element vertex ");
  const std::size_t faceCount = CountAfter(bytes, "element face ");
  std::vector<ColouredFace> faces;
  // A vertex takes 15 bytes, three 4-byte floats and three colour bytes. A face takes 16: one
  // count byte, three 4-byte indices and three colour bytes, which puts its colour at offset 1 +
  // 12 = 13.
  for (std::size_t f = 0, at = body + 15 * vertexCount; f < faceCount; ++f, at += 16) {
    ColouredFace face{{}, RgbAt(bytes, at + 13)};
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const std::size_t vertex = body + 15 * Uint32At(bytes, at + 1 + 4 * corner);
      face.corners[corner] = PositionAt(bytes, vertex);
      EXPECT_EQ(RgbAt(bytes, vertex + 12), face.colour) << "face " << f << " corner " << corner;
    }
    faces.push_back(face);
  }
  return faces;
}

// The attribute's number after `name="` from `at` on.
double Attribute(const std::string& text, std::size_t at, const std::string& name) {
  // The 2 skips the equals sign and the opening quote, and stod stops at the closing one. The
  // search is not bounded by the element, so a missing attribute would be taken from a later
  // element.
  return std::stod(text.substr(text.find(name + "=\"", at) + name.size() + 2));
}

// The model part is stored, not deflated, so its text stands in the package as written.
std::vector<ColouredFace> Read3mf(const std::string& package) {
  std::vector<Rgb8> bases;
  // The trailing space in the tag keeps longer names apart: "<base " does not match
  // "<basematerials", nor do "<vertex " and "<triangle " below match "<vertices" and "<triangles".
  for (std::size_t at = package.find("<base "); at != std::string::npos; at = package.find("<base ", at + 1)) {
    // 15 is the length of the searched text up to and including the hash. Three pairs of hex
    // digits follow, so FF8000 reads as 255, 128, 0; any alpha digits after them are ignored.
    const std::size_t hex = package.find("displaycolor=\"#", at) + 15;
    bases.push_back({static_cast<std::uint8_t>(std::stoul(package.substr(hex, 2), nullptr, 16)),
                     static_cast<std::uint8_t>(std::stoul(package.substr(hex + 2, 2), nullptr, 16)),
                     static_cast<std::uint8_t>(std::stoul(package.substr(hex + 4, 2), nullptr, 16))});
  }
  std::vector<Position> vertices;
  for (std::size_t at = package.find("<vertex "); at != std::string::npos; at = package.find("<vertex ", at + 1)) {
    vertices.push_back({static_cast<Float32>(Attribute(package, at, "x")),
                        static_cast<Float32>(Attribute(package, at, "y")),
                        static_cast<Float32>(Attribute(package, at, "z"))});
  }
  std::vector<ColouredFace> faces;
  for (std::size_t at = package.find("<triangle "); at != std::string::npos; at = package.find("<triangle ", at + 1)) {
    const auto corner = [&](const char* name) {
      return vertices.at(static_cast<std::size_t>(Attribute(package, at, name)));
    };
    // A package without colours has no p1.
    const bool coloured = package.find("p1=", at) < package.find("/>", at);
    // p1 is an index into the bases in document order. It is read only when the element has it,
    // since Attribute would otherwise run on into a following triangle or throw.
    faces.push_back({{corner("v1"), corner("v2"), corner("v3")},
                     coloured ? bases.at(static_cast<std::size_t>(Attribute(package, at, "p1"))) : Rgb8{}});
  }
  return faces;
}

// POSITION, the indices, then COLOR_0 in the BIN chunk; the linear colours
// brought back to the screen's levels.
std::vector<ColouredFace> ReadGlb(const std::string& bytes) {
  // A GLB opens with a 12-byte header, then each chunk has a 4-byte length and a 4-byte type
  // before its data. The JSON text therefore starts at byte 20, and the BIN data 8 bytes after the
  // JSON ends.
  const std::uint32_t jsonLength = Uint32At(bytes, 12);
  const std::string json = bytes.substr(20, jsonLength);
  EXPECT_NE(json.find("\"COLOR_0\":2"), std::string::npos);
  // Takes the first count in the JSON as the number of vertices, so the accessor of the positions
  // has to come first.
  const std::size_t vertexCount = CountAfter(json, "\"count\":");
  const std::size_t bin = 20 + jsonLength + 8;
  // The BIN chunk holds 12 bytes per vertex for positions, 12 per face for indices and 12 per
  // vertex for colours. With 7 vertices and 3 faces that is 84 + 36 + 84 = 204 bytes, and (204 -
  // 168) / 12 gives the 3 faces back.
  const std::size_t faceCount = (Uint32At(bytes, 20 + jsonLength) - 24 * vertexCount) / 12;
  const auto colourOf = [&](std::size_t vertex) {
    std::array<double, 3> level{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
      const double linear = Float32At(bytes, bin + 12 * (vertexCount + faceCount) + 12 * vertex + 4 * channel);
      // The sRGB transfer curve, linear near black and a power above. Rounding in FromUnit then
      // absorbs the small error of the stored 32-bit float.
      level[channel] = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    }
    return FromUnit(level[0], level[1], level[2]);
  };
  std::vector<ColouredFace> faces;
  for (std::size_t f = 0; f < faceCount; ++f) {
    ColouredFace face{};
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const std::uint32_t vertex = Uint32At(bytes, bin + 12 * vertexCount + 12 * f + 4 * corner);
      face.corners[corner] = PositionAt(bytes, bin + 12 * vertex);
      // The format has no colour per face, so the first corner supplies it and the other two are
      // held against it.
      if (corner == 0) face.colour = colourOf(vertex);
      EXPECT_EQ(colourOf(vertex), face.colour) << "face " << f << " corner " << corner;
    }
    faces.push_back(face);
  }
  return faces;
}

// The file has to be written before the material file beside it is read. Any format other than the
// three named is read as GLB.
std::vector<ColouredFace> ReadColoured(const ScratchDirectory& scratch, const std::string& format,
                                       const std::vector<std::string>& arguments) {
  const std::string bytes = Written(scratch, "coloured." + format, arguments);
  if (format == "obj") return ReadObj(bytes, ReadBytes(scratch.File("coloured.mtl")));
  if (format == "ply") return ReadPly(bytes);
  if (format == "3mf") return Read3mf(bytes);
  return ReadGlb(bytes);
}

struct ColourFormatCase {
  const char* format;
  std::vector<std::string> figure;  // --shape, --type, --iterations and more
  std::uint16_t mode;
  std::uint32_t seed;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter, in
// place of a dump of the object's bytes.
void PrintTo(const ColourFormatCase& c, std::ostream* out) {
  *out << c.format << " mode " << c.mode << " seed " << c.seed;
}

class ColouredFile : public ::testing::TestWithParam<ColourFormatCase> {};

// Compares the colours read back from the file with those computed in memory from the same
// arguments, face by face in file order, then compares the corners with those of a file written
// without colours.
TEST_P(ColouredFile, GivesEachFaceItsTrianglesColourInTheSamePlace) {
  const ColourFormatCase& c = GetParam();
  ScratchDirectory scratch;
  std::vector<std::string> arguments = c.figure;
  arguments.insert(arguments.end(), {"--colours", std::to_string(c.mode), "--seed", std::to_string(c.seed)});
  const std::vector<ColouredFace> faces = ReadColoured(scratch, c.format, arguments);

  // The same faces without colours, in the same order, by the same reader's geometry.
  ScratchDirectory plainScratch;
  const std::string plain = Written(plainScratch, std::string("plain.") + c.format, c.figure);
  Figure figure;
  // The file's own arguments are parsed again, so the figure built here matches the one in the
  // file. Of the result only the figure options are used, and x.ply is not written.
  const ParsedArguments parsed = ParseArguments([&] {
    std::vector<std::string> all = arguments;
    all.insert(all.end(), {"-o", "x.ply"});
    return all;
  }());
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  BuildFigure(figure, parsed.options.figure);
  const std::vector<ColourIndex> expected = FaceColoursOf(figure, c.mode, c.seed);
  // Has to stop the test on a mismatch, because the loop below indexes expected by the faces of
  // the file.
  ASSERT_EQ(faces.size(), expected.size());
  std::array<bool, 16> seen{};
  for (std::size_t f = 0; f < faces.size(); ++f) {
    EXPECT_EQ(faces[f].colour, RgbOf(expected[f])) << "face " << f;
    seen[expected[f]] = true;
  }
  // A filled mode draws more than one colour; the meshes draw black inside.
  const auto colourCount = std::count(seen.begin(), seen.end(), true);
  EXPECT_EQ(colourCount > 1, c.mode <= 2) << colourCount;

  // Splitting vertices by colour moves no corner.
  std::vector<ColouredFace> uncoloured;
  // ReadPly and ReadGlb depend on the colour data being present, so for those two formats
  // uncoloured stays empty and the comparison is skipped.
  if (std::string(c.format) == "obj") uncoloured = ReadObj(plain, "");
  if (std::string(c.format) == "3mf") uncoloured = Read3mf(plain);
  if (!uncoloured.empty()) {
    ASSERT_EQ(uncoloured.size(), faces.size());
    for (std::size_t f = 0; f < faces.size(); ++f) EXPECT_EQ(uncoloured[f].corners, faces[f].corners) << f;
  }
}

const std::vector<std::string> kPyramid{"--shape", "Pyramid", "--iterations", "2", "--factor", "0.8"};
const std::vector<std::string> kWeldedHalf{"--shape", "4",      "--type", "5", "--iterations",
                                           "2",       "--weld", "--size", "40"};
const std::vector<std::string> kTurnedCheese{"--type", "9", "--iterations", "3", "--turn", "10,20,30"};

// The cases cover each format with at least one filled mode, and the seed 4294967295 is the
// largest that 32 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Formats, ColouredFile,
    ::testing::Values(ColourFormatCase{"obj", kPyramid, 1, 7}, ColourFormatCase{"obj", kWeldedHalf, 2, 3},
                      ColourFormatCase{"ply", kPyramid, 2, 11}, ColourFormatCase{"ply", kTurnedCheese, 1, 4294967295u},
                      ColourFormatCase{"ply", kWeldedHalf, 4, 1}, ColourFormatCase{"3mf", kPyramid, 1, 5},
                      ColourFormatCase{"3mf", kTurnedCheese, 3, 2}, ColourFormatCase{"glb", kPyramid, 1, 9},
                      ColourFormatCase{"glb", kWeldedHalf, 2, 8}),
    [](const ::testing::TestParamInfo<ColourFormatCase>& test_case) {
      // The index makes the names unique, since formats repeat: obj0, obj1, ply2. GoogleTest
      // allows only letters, digits and underscores here.
      return std::string(test_case.param.format) + std::to_string(test_case.index);
    });

// A vertex shared by faces of two colours becomes two; one of one colour stays one.
TEST(SplitByColour, SplitsOnlyTheVerticesWhereColoursMeet) {
  // Faces 0 and 1 have colour 5 and share vertices 1 and 2, which stay single. Face 2 has colour 9
  // and meets them at vertices 3 and 2, so these are doubled, while vertex 4 belongs to it alone:
  // 5 + 2 = 7 vertices. New numbers follow first use, so its corners 3, 4, 2 become 4, 5, 6.
  IndexedMesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 2, 0}};
  mesh.faces = {{0, 1, 2}, {1, 3, 2}, {3, 4, 2}};
  const ColouredMesh split = SplitByColour(mesh, MeshColours{{5, 5, 9}, {}, {}});
  EXPECT_EQ(split.mesh.vertices.size(), 7u);
  EXPECT_EQ(split.mesh.faces[1], (Face{1, 3, 2}));
  EXPECT_EQ(split.mesh.faces[2], (Face{4, 5, 6}));
  EXPECT_EQ(split.colours.vertices, (std::vector<ColourIndex>{5, 5, 5, 5, 9, 9, 9}));
  // Renumbering may change the indices but not the position each corner leads to.
  for (std::size_t f = 0; f < mesh.faces.size(); ++f) {
    for (std::size_t corner = 0; corner < 3; ++corner)
      EXPECT_EQ(split.mesh.vertices[split.mesh.faces[f][corner]], mesh.vertices[mesh.faces[f][corner]]);
  }
}

// A dot in a directory name does not count as an extension: a.b/pyramid gets .mtl appended instead
// of being cut at a.
TEST(MaterialPathBeside, ReplacesTheExtensionOfTheFileOnly) {
  EXPECT_EQ(meshfile::MaterialPathBeside("dir/pyramid.obj"), "dir/pyramid.mtl");
  EXPECT_EQ(meshfile::MaterialPathBeside("a.b/pyramid"), "a.b/pyramid.mtl");
  EXPECT_EQ(meshfile::MaterialPathBeside("x.OBJ"), "x.mtl");
}

}  // namespace
}  // namespace veltrix::gen
