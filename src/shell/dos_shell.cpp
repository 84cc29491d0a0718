// The DOS shell of the O key: runs the command processor named by COMSPEC as a
// child, then leads back to the figure through the options screen.
#include <array>

#include "options/options_screen.h"
#include "platform/keys.h"
#include "shell/veltrix.h"
#include "state/program.h"

namespace veltrix {
namespace {

// Kept: word for word, "the the" and the trailing blank included; text snapshots compare every character.
constexpr std::array<const char*, 13> kShellLines = {
    "Shell to DOS",
    "",
    "You won't be able to shell to DOS unless you had",
    "200K or more memory free when you started Veltrix, and",
    "the \"ComSpec\" variable is defined the the DOS environment.",
    "(\"ComSpec\" is automatically defined in later versions of DOS.)",
    "If there isn't sufficient memory, you will just be thrown ",
    "right back into Veltrix (no harm done).",
    "",
    "Now attempting to shell to DOS.",
    "",
    "Type \"Exit\" to return to Veltrix",
    "",
};

// The value is the program the user asked for; it is run directly, never
// through a shell, and a failure to run it is announced by the text above.
void RunCommandProcessor(platform::Dos& dos) {
  if (const auto path = dos.GetEnv("comspec")) dos.Exec(*path, "");
}

}  // namespace

void ShellToDos(Program& program) {
  platform::Pc& pc = program.pc;
  pc.console.TextMode(3);
  pc.console.SetDirectVideo(true);
  for (const char* line : kShellLines) pc.console.WriteLn(line);
  RunCommandProcessor(pc.dos);
  pc.console.WriteLn();
  pc.console.Write("Press any key to return to Veltrix");
  platform::WaitForKey(pc);
  RunOptionsScreen(program);
}

}  // namespace veltrix
