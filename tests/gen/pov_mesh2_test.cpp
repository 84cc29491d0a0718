// --format pov-mesh2: the mesh2's vertices and faces are those of the stored
// axes' OBJ, its box the scene file's, and with --colours each face names the
// texture of its colour.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string_view>

#include "gen/face_colours.h"
#include "gen/gen_program.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::ScratchDirectory;
using testing_support::Written;

// The entries of one block of the mesh2 ("vertex_vectors", ...): its count, then each entry's text.
std::vector<std::string> Entries(const std::string& text, const std::string& block) {
  const std::size_t start = text.find(block + " {");
  EXPECT_NE(start, std::string::npos) << block;
  std::istringstream lines(text.substr(start, text.find("\n  }", start) - start));
  std::vector<std::string> entries;
  std::string line;
  std::getline(lines, line);  // the block's name
  std::getline(lines, line);  // its count
  const std::size_t count = std::stoul(line);
  while (std::getline(lines, line)) entries.push_back(line.substr(4, line.size() - 4 - (line.back() == ',' ? 1 : 0)));
  EXPECT_EQ(entries.size(), count) << block;
  return entries;
}

// "v x y z" and "f a b c" of the OBJ as mesh2 writes them: "<x, y, z>" and "<a-1, b-1, c-1>".
std::pair<std::vector<std::string>, std::vector<std::string>> ObjAsMesh2(const std::string& obj) {
  std::vector<std::string> vertices, faces;
  std::istringstream lines(obj);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind, a, b, c;
    fields >> kind >> a >> b >> c;
    if (kind == "v") vertices.push_back("<" + a + ", " + b + ", " + c + ">");
    if (kind == "f") {
      faces.push_back("<" + std::to_string(std::stoul(a) - 1) + ", " + std::to_string(std::stoul(b) - 1) + ", " +
                      std::to_string(std::stoul(c) - 1) + ">");
    }
  }
  return {vertices, faces};
}

// `#declare NAME = VALUE` of a scene file, either kind.
// Read without std::regex, which GCC 12's sanitizer build warns about inside libstdc++.
std::map<std::string, double> Declarations(const std::string& text) {
  std::map<std::string, double> values;
  constexpr std::string_view kDeclare = "#declare ";
  for (std::size_t at = text.find(kDeclare); at != std::string::npos; at = text.find(kDeclare, at + 1)) {
    const std::size_t start = at + kDeclare.size();
    std::istringstream line(text.substr(start, text.find_first_of("\r\n", start) - start));
    std::string name, equals;
    double value = 0;
    if (line >> name >> equals >> value && equals == "=") values[name] = value;
  }
  return values;
}

TEST(PovMesh2, HoldsTheStoredAxesMeshUnderTheSceneFilesNames) {
  for (const std::vector<std::string>& figure :
       {std::vector<std::string>{"--shape", "2", "--iterations", "2"},
        std::vector<std::string>{"--shape", "4", "--type", "9", "--iterations", "3", "--turn", "10,20,30", "--weld"}}) {
    ScratchDirectory scratch;
    std::vector<std::string> mesh2Arguments = figure;
    mesh2Arguments.insert(mesh2Arguments.end(), {"--format", "pov-mesh2"});
    const std::string mesh2 = Written(scratch, "mesh2.pov", mesh2Arguments);
    std::vector<std::string> objArguments = figure;
    objArguments.insert(objArguments.end(), {"--axes", "stored"});
    const auto [vertices, faces] = ObjAsMesh2(Written(scratch, "stored.obj", objArguments));
    EXPECT_EQ(Entries(mesh2, "vertex_vectors"), vertices);
    EXPECT_EQ(Entries(mesh2, "face_indices"), faces);
    EXPECT_EQ(mesh2.find("texture_list"), std::string::npos);

    // The box of the program's scene file of the same figure, as singles.
    std::vector<std::string> sceneArguments(figure.begin(), figure.end());
    std::erase(sceneArguments, "--weld");
    const std::map<std::string, double> scene = Declarations(Written(scratch, "scene.pov", sceneArguments));
    const std::map<std::string, double> declared = Declarations(mesh2);
    for (const char* name : {"XMax", "YMax", "ZMax", "XMin", "YMin", "ZMin", "XMid", "YMid", "ZMid", "ZLoc"}) {
      ASSERT_TRUE(scene.count(name) && declared.count(name)) << name;
      EXPECT_NEAR(declared.at(name), scene.at(name), 1e-6) << name;
    }
    EXPECT_NE(mesh2.find("#declare fractal = mesh2 {"), std::string::npos);
  }
}

TEST(PovMesh2, GivesEachFaceTheTextureOfItsColour) {
  ScratchDirectory scratch;
  const std::vector<std::string> figure{"--shape", "2", "--iterations", "2", "--weld"};
  std::vector<std::string> arguments = figure;
  arguments.insert(arguments.end(), {"--format", "pov-mesh2", "--colours", "filled", "--seed", "12"});
  const std::string mesh2 = Written(scratch, "colours.pov", arguments);
  const std::vector<std::string> textures = Entries(mesh2, "texture_list");
  const std::vector<std::string> faces = Entries(mesh2, "face_indices");

  Figure built;
  FigureRequest request = testing_support::Request(2, 1, 2);
  BuildFigure(built, request);
  const std::vector<ColourIndex> expected = FaceColoursOf(built, 1, 12);
  ASSERT_EQ(faces.size(), expected.size());
  std::map<std::size_t, std::size_t> textureOfColour;
  for (std::size_t f = 0; f < faces.size(); ++f) {
    const std::size_t texture = std::stoul(faces[f].substr(faces[f].rfind(", ") + 2));
    ASSERT_LT(texture, textures.size());
    const Rgb8 rgb = RgbOf(expected[f]);
    char pigment[96];
    std::snprintf(pigment, sizeof pigment, "texture { pigment { srgb <%.9g, %.9g, %.9g> } }", rgb[0] / 255.0,
                  rgb[1] / 255.0, rgb[2] / 255.0);
    EXPECT_EQ(textures[texture], pigment) << "face " << f;
    textureOfColour[expected[f]] = texture;
  }
  // One texture a colour used.
  EXPECT_EQ(textureOfColour.size(), textures.size());
  EXPECT_GT(textures.size(), 1u);
}

}  // namespace
}  // namespace veltrix::gen
