// The figure report the front ends read: the type, the iterations since the
// start figure was built, the triangles in the store and the display mode, as
// the program stood at its last wait for a key in the main loop.
#include "scenario.h"

namespace veltrix {
namespace {

struct ReportCase {
  const char* script;
  const char* fractalType;
  std::uint32_t iterations;
  const char* displayMode;
};

void PrintTo(const ReportCase& report, std::ostream* out) { *out << '"' << report.script << '"'; }

class FigureReportTest : public ScenarioTest, public testing::WithParamInterface<ReportCase> {};

TEST_P(FigureReportTest, TellsTheFigureOnTheScreen) {
  const ReportCase& expected = GetParam();
  const Outcome outcome = Run(expected.script);
  ASSERT_EQ(outcome.result.exitCode, 0) << outcome.result.message;
  EXPECT_EQ(outcome.figure.fractalType, expected.fractalType);
  EXPECT_EQ(outcome.figure.iterations, expected.iterations);
  EXPECT_EQ(outcome.figure.triangles, outcome.triangles);
  EXPECT_EQ(outcome.figure.displayMode, expected.displayMode);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FigureReportTest,
                         testing::Values(ReportCase{"x Esc", "Middle Triangle", 0, "Solid Mesh"},
                                         ReportCase{"x Return Return Esc", "Middle Triangle", 2, "Solid Mesh"},
                                         ReportCase{"x Return Return I Esc", "Middle Triangle", 0, "Solid Mesh"},
                                         ReportCase{"x Return Right Esc", "Middle Triangle", 1, "Solid Mesh"},
                                         ReportCase{"Return Space D F F Return Return Esc", "Edge Triangle", 1,
                                                    "Transparent Mesh"},
                                         ReportCase{"Return Space D D Return Esc", "Middle Triangle", 0, "Filled"}));

// Before the first figure the report is empty: a title names the program alone.
TEST_F(ScenarioTest, NothingIsReportedOnTheHelpScreen) {
  const Outcome outcome = Run("");
  EXPECT_EQ(outcome.figure, platform::FigureReport{});
}

// Seven iterations of the default figure: the count the store holds, never the report's own.
TEST_F(ScenarioTest, TheTriangleCountGrowsWithTheIterations) {
  const Outcome none = Run("x Esc");
  const Outcome three = Run("x Return*3 Esc");
  EXPECT_GT(three.figure.triangles, none.figure.triangles);
  EXPECT_EQ(three.figure.triangles, three.triangles);
}

}  // namespace
}  // namespace veltrix
