// The figure the program reports after a frame, written as the window's mesh
// key writes it, against veltrix-gen's file of the same figure, welded and in
// the colours of the frame: the same bytes in every format.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "../gen_test_support.h"
#include "gen/gen_program.h"
#include "headless/headless.h"
#include "host/shown_mesh.h"
#include "shell/veltrix.h"

namespace veltrix::gen {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDirectory;
using testing_support::Written;

// The report as the run leaves it, however the program ends.
platform::ShownFigure ShownAfter(const std::string& keys) {
  platform::ShownFigure shown;
  const host::ProgramEntry entry = [&shown](platform::Pc& pc, const std::vector<std::string>& parameters) {
    struct Keep {
      platform::Pc& pc;
      platform::ShownFigure& shown;
      ~Keep() { shown = pc.shown; }
    } keep{pc, shown};
    RunVeltrix(pc, parameters);
  };
  host::HeadlessOptions options;
  options.seed = 1;
  const host::HeadlessResult result = host::RunHeadless(entry, keys + " Esc", options);
  EXPECT_EQ(result.exitCode, 0) << result.message;
  return shown;
}

std::string FileOfGen(const ScratchDirectory& scratch, const std::string& format, const std::string& colours,
                      std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), {"--format", format, "--weld"});
  if (format != "stl") arguments.insert(arguments.end(), {"--colours", colours, "--seed", "1"});
  return Written(scratch, "gen." + format, arguments);
}

struct SameFigure {
  const char* what;
  std::string keys;  // from the help screen on; the first key enters the view
  std::vector<std::string> arguments;
  std::string colours = "solid";  // the display mode of the last frame
};

void PrintTo(const SameFigure& figure, std::ostream* out) { *out << figure.what << " (" << figure.keys << ")"; }

class ShownMesh : public ::testing::TestWithParam<SameFigure> {};

TEST_P(ShownMesh, IsTheFileVeltrixGenWritesInEveryFormat) {
  const SameFigure& figure = GetParam();
  const platform::ShownFigure shown = ShownAfter(figure.keys);
  ASSERT_FALSE(shown.triangles.empty());
  ScratchDirectory scratch;
  for (const char* name : {"3mf", "glb", "stl", "obj", "ply"}) {
    const std::string gen = FileOfGen(scratch, name, figure.colours, figure.arguments);
    ASSERT_FALSE(gen.empty()) << name;
    const std::string file = host::ShownMeshBytes(shown, *host::MeshFileFormatNamed(name), "gen.mtl");
    EXPECT_TRUE(file == gen) << figure.what << ": " << name << ", " << file.size() << " bytes against " << gen.size();
  }
  EXPECT_EQ(host::ShownMaterials(shown), ReadBytes(scratch.File("gen.mtl")));
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ShownMesh,
    ::testing::Values(
        SameFigure{"first figure", "Return", {}},
        SameFigure{"pyramid, two iterations",
                   "Return Space I Esc I Return Return",
                   {"--shape", "Pyramid", "--iterations", "2"}},
        SameFigure{"half pyramid, type 5 at factor 0.5, three iterations",
                   "Return Space I I I T \"0.5\" Return F*4 Esc I Return Return Return",
                   {"--shape", "4", "--type", "5", "--factor", "0.5", "--iterations", "3"}},
        // The options screen's D chooses the mode: its redraw is the first frame
        // that draws random colours, the frame veltrix-gen's --colours takes.
        SameFigure{"two iterations, filled", "Return Return Return Space D D Esc", {"--iterations", "2"}, "filled"},
        SameFigure{"pyramid, one iteration, filled with border",
                   "Return Space I Esc I Return Space D D D Esc",
                   {"--shape", "Pyramid", "--iterations", "1"},
                   "bordered"}),
    [](const ::testing::TestParamInfo<SameFigure>& test_case) { return "Case" + std::to_string(test_case.index); });

// An OBJ file's vertices and face lines, to compare a pose that the session's
// turn keys and veltrix-gen's --turn reach with different roundings.
struct ObjMesh {
  std::vector<std::array<double, 3>> vertices;
  std::vector<std::string> faces;
};

ObjMesh ReadObj(const std::string& text) {
  ObjMesh mesh;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("f ", 0) == 0) mesh.faces.push_back(line);
    if (line.rfind("v ", 0) != 0) continue;
    std::istringstream fields(line.substr(2));
    std::array<double, 3> vertex{};
    fields >> vertex[0] >> vertex[1] >> vertex[2];
    mesh.vertices.push_back(vertex);
  }
  return mesh;
}

struct TurnedFigure {
  const char* what;
  std::string keys;
  std::vector<std::string> arguments;  // with the --turn of the keys' turns
};

void PrintTo(const TurnedFigure& figure, std::ostream* out) { *out << figure.what << " (" << figure.keys << ")"; }

class TurnedShownMesh : public ::testing::TestWithParam<TurnedFigure> {};

// Each turn key turns by 3.6 degrees: the file holds the figure in the pose on the screen.
TEST_P(TurnedShownMesh, IsInThePoseOfVeltrixGensTurn) {
  const TurnedFigure& figure = GetParam();
  const ObjMesh shown = ReadObj(host::ShownMeshBytes(ShownAfter(figure.keys), host::MeshFileFormat::kObj));
  ScratchDirectory scratch;
  const ObjMesh gen = ReadObj(FileOfGen(scratch, "obj", "solid", figure.arguments));
  ASSERT_FALSE(gen.vertices.empty());
  ASSERT_EQ(shown.vertices.size(), gen.vertices.size());
  EXPECT_EQ(shown.faces, gen.faces);
  double worst = 0;
  for (std::size_t v = 0; v < gen.vertices.size(); ++v) {
    for (std::size_t axis = 0; axis < 3; ++axis)
      worst = std::max(worst, std::abs(shown.vertices[v][axis] - gen.vertices[v][axis]));
  }
  EXPECT_LT(worst, 1e-5) << figure.what;
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedShownMesh,
    ::testing::Values(
        TurnedFigure{"one iteration, Right", "Return Return Right", {"--iterations", "1", "--turn", "0,3.6,0"}},
        TurnedFigure{"pyramid, two iterations, Left five times",
                     "Return Space I Esc I Return Return Left*5",
                     {"--shape", "Pyramid", "--iterations", "2", "--turn", "0,-18,0"}},
        TurnedFigure{"two iterations, Up three times",
                     "Return Return Return Up*3",
                     {"--iterations", "2", "--turn", "10.8,0,0"}}),
    [](const ::testing::TestParamInfo<TurnedFigure>& test_case) { return "Case" + std::to_string(test_case.index); });

}  // namespace
}  // namespace veltrix::gen
