// The scene file of veltrix-gen against the one the interactive program writes
// with the L key after the same keys: they must be the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>
#include <sstream>

#include "../gen_test_support.h"
#include "gen/gen_program.h"
#include "headless/headless.h"
#include "shell/veltrix.h"

namespace veltrix::gen {
namespace {

using testing_support::ReadBytes;
using testing_support::ScratchDirectory;
using testing_support::Written;

// The program writes its export into the working directory, as on DOS.
std::string ExportOfInteractiveRun(const ScratchDirectory& scratch, const std::string& keys) {
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Path());
  host::HeadlessOptions options;
  options.seed = 1;
  const host::HeadlessResult result = host::RunHeadless(RunVeltrix, keys + " l Return Esc", options);
  std::filesystem::current_path(previous);
  EXPECT_EQ(result.exitCode, 0) << result.message;
  return ReadBytes(scratch.File("veltrix.pov"));
}

struct SameFigure {
  const char* what;
  std::string keys;  // from the help screen on; the first key enters the view
  std::vector<std::string> arguments;
};

void PrintTo(const SameFigure& figure, std::ostream* out) { *out << figure.what << " (" << figure.keys << ")"; }

class InteractiveExport : public ::testing::TestWithParam<SameFigure> {};

TEST_P(InteractiveExport, IsTheFileVeltrixGenWrites) {
  const SameFigure& figure = GetParam();
  ScratchDirectory scratch;
  const std::string interactive = ExportOfInteractiveRun(scratch, figure.keys);
  ASSERT_FALSE(interactive.empty());
  EXPECT_TRUE(interactive == Written(scratch, "gen.pov", figure.arguments)) << figure.what;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, InteractiveExport,
    ::testing::Values(SameFigure{"first figure", "Return", {}},
                      SameFigure{"two iterations of the first figure", "Return Return Return", {"--iterations", "2"}},
                      SameFigure{"pyramid restarted from the options screen, one iteration",
                                 "Return Space I Esc I Return",
                                 {"--shape", "Pyramid", "--iterations", "1"}},
                      SameFigure{"type 9 chosen with F, two iterations",
                                 "Return Space F*8 Esc Return Return",
                                 {"--type", "9", "--iterations", "2"}},
                      SameFigure{"half pyramid, type 5 at factor 0.5, three iterations",
                                 "Return Space I I I T \"0.5\" Return F*4 Esc I Return Return Return",
                                 {"--shape", "4", "--type", "5", "--factor", "0.5", "--iterations", "3"}}),
    [](const ::testing::TestParamInfo<SameFigure>& test_case) { return "Case" + std::to_string(test_case.index); });

}  // namespace
}  // namespace veltrix::gen
