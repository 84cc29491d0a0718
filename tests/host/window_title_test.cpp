// The window's title: the program alone before a figure, then the figure the
// program reports, and the recording.
#include "host/window_title.h"

#include <gtest/gtest.h>

namespace veltrix::host {
namespace {

// One expected title: the figure report and recording flag handed to WindowTitle, and the exact
// text it must return.
struct TitleCase {
  platform::FigureReport figure;
  bool recording;
  const char* title;
};

// GoogleTest finds this through argument-dependent lookup and prints a case as its quoted title
// instead of as raw bytes.
void PrintTo(const TitleCase& title, std::ostream* out) { *out << '"' << title.title << '"'; }

class WindowTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(WindowTitleTest, NamesTheFigure) {
  EXPECT_EQ(WindowTitle(GetParam().figure, GetParam().recording), GetParam().title);
}

// An empty report gives the program name alone, still with the recording suffix when that is on.
// The counts 0, 1 and 5 cover the plural: only 1 drops the "s", so 0 reads "0 iterations".
INSTANTIATE_TEST_SUITE_P(
    Reports, WindowTitleTest,
    testing::Values(TitleCase{{}, false, "Veltrix"}, TitleCase{{}, true, "Veltrix (recording)"},
                    TitleCase{{"Middle Triangle", 5, 6246, "Solid Mesh"},
                              false,
                              "Veltrix - Middle Triangle, 5 iterations, 6246 triangles, Solid Mesh"},
                    TitleCase{{"Holey Moley", 1, 1, "Filled"},
                              true,
                              "Veltrix - Holey Moley, 1 iteration, 1 triangle, Filled (recording)"},
                    TitleCase{{"Edge Triangle", 0, 4, "Transparent Mesh"},
                              false,
                              "Veltrix - Edge Triangle, 0 iterations, 4 triangles, Transparent Mesh"}));

}  // namespace
}  // namespace veltrix::host
