// The help screen: the program's name, its version and the keys of the view.
#include <array>

#include "numeric/real.h"
#include "shell/veltrix.h"
#include "state/program.h"

namespace veltrix {
namespace {

constexpr char kTitleLine[] = "          Veltrix - A 3-D Fractal Generation and Manipulation Program";

// Lines 3 to 24, below the title and the version line.
// Kept: as they are, blanks included; text snapshots compare every character.
constexpr std::array<const char*, 22> kHelpBody = {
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
};

}  // namespace

// Returns one of two string literals, chosen by kSoftwareReal, so the pointer stays valid for the
// whole run and the caller frees nothing. Neither text carries a line end; WriteLn in ShowHelp
// supplies it.
const char* VersionLine() {
  return kSoftwareReal ? "               Version 2.0       by the Veltrix project"
                       : "        Version 2.0mc (for mathco)       by the Veltrix project";
}

// Returns as soon as the text is written, without waiting for a key and with the screen still in
// text mode. FirstDisplay prepares the figure while the text is up; on F1, RotationGroup goes
// straight on to AwaitKeyAfterHelp, which brings the graphics back.
void ShowHelp(Program& program) {
  platform::Console& console = program.pc.console;
  console.TextMode(3);
  console.SetDirectVideo(true);
  console.WriteLn(kTitleLine);
  console.WriteLn(VersionLine());
  // Title, version and 22 body lines fill rows 1 to 24 and leave the cursor on row 25 for the
  // prompt; one more line would scroll the title away.
  for (const char* line : kHelpBody) console.WriteLn(line);
}

}  // namespace veltrix
