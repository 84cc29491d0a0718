// The figure the program reports after a frame, written as the window's mesh
// key writes it, against veltrix-gen's file of the same figure, welded and in
// the colours of the frame: the same bytes in every format.
#include <gtest/gtest.h>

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
  const std::string path = scratch.File("gen." + format);
  arguments.insert(arguments.end(), {"--format", format, "--weld", "-o", path});
  if (format != "stl") arguments.insert(arguments.end(), {"--colours", colours, "--seed", "1"});
  std::ostringstream out, errors;
  EXPECT_EQ(RunGen(arguments, out, errors), kExitSuccess) << errors.str();
  return ReadBytes(path);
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

}  // namespace
}  // namespace veltrix::gen
