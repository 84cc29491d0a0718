// The help screen at start and on F1, with its prompt, in both builds.
#include <cmath>

#include "scenario.h"

namespace veltrix {
namespace {

// Scripts key presses through a whole headless run, then compares text snapshots of the help
// screen with one table of expected rows and checks the exit code, page and turn angles the run
// left. A snapshot has to come before the key that answers the prompt, since that key takes the
// screen away. The closing Esc of each script ends the program.
const char* const kPrompt = "                        Press any key to continue . . .";

// Yields exactly 25 rows, 24 lines and the prompt, because the tests compare whole vectors and
// SnapText returns 25. Row pads each to 80 columns, so trailing blanks count in the comparison
// too.
std::vector<std::string> ExpectedHelpScreen() {
  // Only this row differs between the two builds.
  const char* version = kSoftwareReal ? "               Version 2.0       by the Veltrix project"
                                      : "        Version 2.0mc (for mathco)       by the Veltrix project";
  const std::vector<std::string> lines = {
      "          Veltrix - A 3-D Fractal Generation and Manipulation Program",
      version,
      "",
      "   Questions, ideas and reports are welcome:",
      "",
      "                              The Veltrix project",
      "                      see README.md for the documentation",
      "                  and the project's issue tracker for reports",
      "",
      "   Also from the Veltrix project: veltrix-gen writes the same surfaces as",
      "   POV-Ray, OBJ, STL or PLY files; scenes/ holds POV-Ray scenes to render them.",
      "",
      "                   Use these keys to operate the program:",
      "          W             E              R                T     Y          ",
      "        A   S                                         F   G           H  ",
      "          Z             X              C                V     B          ",
      "    Shift the origin  Scale    Change perspective     Translate     Reset ",
      "",
      "   Arrows, PgUp, and PgDn rotate the object, P switches pages, [ animates",
      "     <Shift>, <Caps Lock>, and <Shift-Caps Lock> (in order of increasing",
      "                effect) increase the action of most other keys",
      " <Return> adds an iteration, <Space> changes options, L saves points to file",
      "       I restarts the figure, F1 shows this screen again, <ESC> quits",
      "",
      kPrompt,
  };
  std::vector<std::string> rows;
  for (const std::string& line : lines) rows.push_back(Row(line));
  return rows;
}

using HelpScreenTest = ScenarioTest;

TEST_F(HelpScreenTest, StartShowsTheTwentyFourLinesWithThePromptOnTheLastRow) {
  const Outcome outcome = Run("@snap help Return Esc");
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(SnapText("help"), ExpectedHelpScreen());
}

// The second Return answers the prompt F1 puts up; the turn follows it, with the angles as they
// stood, about 1.142 about x and 0.449 about z.
TEST_F(HelpScreenTest, F1ShowsTheSameScreenAndTurnsOnceByTheStartOrientation) {
  const Outcome outcome = Run("Return F1 @snap again Return Esc");
  EXPECT_EQ(SnapText("again"), ExpectedHelpScreen());
  // The first display leaves page 0 on view; the turn after F1 is drawn on page 1.
  EXPECT_EQ(outcome.currentPage, 1);
  ExpectReal(outcome.view.turnY, 0.0, "turnY");
  ExpectReal(outcome.view.turnX, 4 * M_PI / 11, "turnX");
  ExpectReal(outcome.view.turnZ, M_PI / 7, "turnZ");
}

// The first Esc only answers the prompt. Right must still act, leaving turnY at 2 pi/100, about
// 0.063, before the second Esc quits.
TEST_F(HelpScreenTest, EscAtTheF1PromptDoesNotEndTheProgram) {
  const Outcome outcome = Run("Return F1 Esc Right Esc");
  EXPECT_EQ(outcome.result.exitCode, 0);
  ExpectReal(outcome.view.turnY, 2 * M_PI / 100, "turnY after the Right that followed");
  EXPECT_EQ(outcome.currentPage, 0);  // two redraws on two pages
}

}  // namespace
}  // namespace veltrix
