// Faults of the program's surroundings: a heap too small at start, a DOS shell
// without a runnable command processor, and a key script that runs out at a
// prompt. Each run is a child process with its own environment.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "hardening_support.h"
#include "headless/headless.h"
#include "host/command_line.h"
#include "mesh/mesh_store.h"
#include "shell/veltrix.h"

namespace veltrix::hardening {
namespace {

namespace fs = std::filesystem;

// Handed to RunInChild as the time for one whole child run; RunInChildProcess then expects the
// outcome to be marked as ended.
constexpr std::chrono::seconds kChildTime(120);

// What the parent gets back from one run, parsed from the child's report string. The child's own
// variables never reach the parent, so a new field needs a place both in the report and in the
// parsing.
struct RunRecord {
  int exitCode = -1;
  std::string message;
  std::string finalText;
  bool graphicsOpened = false;  // the graphics library is initialised at the end
};

// A run in a child: `setUp` prepares the environment first; what the run
// left behind comes back to the parent.
RunRecord RunInChildProcess(const std::string& script, const host::HeadlessOptions& options,
                            const std::function<void()>& setUp = {}) {
  // The lambda runs in the child, so environment and directory changes made there stay out of the
  // test process and cannot leak into the next case.
  const ChildOutcome outcome = RunInChild(
      [&] {
        // Must come before RunHeadless, so that the program already sees the changed environment
        // when it starts.
        if (setUp) setUp();
        bool graphicsOpened = false;
        const auto entry = [&graphicsOpened](platform::Pc& pc, const std::vector<std::string>& parameters) {
          // The graphics state is read in a destructor, so it is taken whichever way RunVeltrix is
          // left, by return or by an exception. It has to happen here because `pc` is only in
          // reach inside this entry function.
          struct Watch {
            platform::Pc& pc;
            bool& opened;
            ~Watch() { opened = pc.graphics.Initialised(); }
          } watch{pc, graphicsOpened};
          RunVeltrix(pc, parameters);
        };
        const host::HeadlessResult result = host::RunHeadless(entry, script, options);
        // Four fields in a fixed order: exit code, graphics flag, message, final text. The text
        // goes last because it may hold line breaks, while the message must fit on one line. A
        // clean run that opened graphics gives "0\n1\n\nBye\n", with an empty third line for the
        // message.
        return std::to_string(result.exitCode) + "\n" + (graphicsOpened ? "1" : "0") + "\n" + result.message + "\n" +
               result.finalText;
      },
      kChildTime);
  // An EXPECT, since ASSERT cannot be used in a function that returns a value. After a failure the
  // parsing below still runs on whatever report there is.
  EXPECT_TRUE(outcome.ended && outcome.exited && outcome.status == 0) << Describe(outcome);
  RunRecord record;
  std::istringstream lines(outcome.report);
  std::string field;
  std::getline(lines, field);
  record.exitCode = std::atoi(field.c_str());
  std::getline(lines, field);
  record.graphicsOpened = field == "1";
  std::getline(lines, record.message);
  // With '\0' as the delimiter, getline takes everything that is left, line breaks included, so
  // "Bye\n" keeps its final newline for the comparisons.
  std::getline(lines, record.finalText, '\0');
  return record;
}

// Compared with the whole final text, so the two spaces before "Sorry" and the newline count.
constexpr char kInitHeapLine[] = "Not enough memory to execute. Halting execution in Procedure InitHeap.  Sorry.\n";

struct HeapCase {
  const char* name;
  std::size_t bytes;
  bool enough;
};

// GoogleTest finds this overload by the parameter's type and shows the case name in its messages
// instead of raw bytes.
void PrintTo(const HeapCase& heap, std::ostream* os) { *os << heap.name; }

class HeapAtStart : public testing::TestWithParam<HeapCase> {};

// The exit code is 0 whether the heap suffices or not, so only the final text tells the two
// outcomes apart. With enough memory, Return leaves the help screen and Esc the view.
TEST_P(HeapAtStart, TooSmallHaltsWithTheInitHeapLineAndExitCodeZeroBeforeAnyGraphics) {
  host::HeadlessOptions options;
  options.pc.heapBytes = GetParam().bytes;
  const RunRecord record = RunInChildProcess("Return Esc", options);
  EXPECT_EQ(record.exitCode, 0) << record.message;
  if (GetParam().enough) {
    EXPECT_EQ(record.finalText, "Bye\n");
  } else {
    EXPECT_EQ(record.finalText, kInitHeapLine);
    EXPECT_FALSE(record.graphicsOpened);
  }
}

// The sizes sit on both sides of the limit: the sum of the two tables is enough and one byte less
// is not. The first table fitting alone must still halt the program.
INSTANTIATE_TEST_SUITE_P(
    Bytes, HeapAtStart,
    testing::Values(HeapCase{"None", 0, false}, HeapCase{"ShortOfTheTriangleTable", kTriangleTableBytes - 1, false},
                    HeapCase{"TheTriangleTableAlone", kTriangleTableBytes, false},
                    HeapCase{"OneByteShortOfBoth", kTriangleTableBytes + kPointTableBytes - 1, false},
                    HeapCase{"ExactlyBoth", kTriangleTableBytes + kPointTableBytes, true}),
    [](const testing::TestParamInfo<HeapCase>& test_case) { return test_case.param.name; });

std::vector<std::string> ShellScreen() {
  std::vector<std::string> rows = {
      "",
      "Shell to DOS",
      "",
      "You won't be able to shell to DOS unless you had",
      "200K or more memory free when you started Veltrix, and",
      "the \"ComSpec\" variable is defined the the DOS environment.",
      "(\"ComSpec\" is automatically defined in later versions of DOS.)",
      "If there isn't sufficient memory, you will just be thrown",
      "right back into Veltrix (no harm done).",
      "",
      "Now attempting to shell to DOS.",
      "",
      "Type \"Exit\" to return to Veltrix",
      "",
      "",
      "Press any key to return to Veltrix",
  };
  // Entry 0 is a placeholder, because SnapRows numbers its rows from 1; "Press any key to return
  // to Veltrix" is thus row 15. Padding to 26 entries makes rows 16 to 25 expected blank. The
  // texts must match the screen letter for letter, the doubled "the the" included.
  rows.resize(26);
  return rows;
}

enum class Comspec { kUnset, kMissingFile, kNotExecutable, kDirectory };

struct ComspecCase {
  const char* name;
  Comspec comspec;
};

void PrintTo(const ComspecCase& comspec, std::ostream* os) { *os << comspec.name; }

class ShellWithoutCommandProcessor : public testing::TestWithParam<ComspecCase> {};

TEST_P(ShellWithoutCommandProcessor, ExplainsPromptsAndGoesOnToTheOptionsScreen) {
  ScratchDirectory scratch;
  const fs::path notExecutable = scratch.Work() / "command.com";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // mode is set. Mode 0644 has no execute bit at all, which stops even root from executing it.
  std::ofstream(notExecutable) << "echo this must not run\n";
  ::chmod(notExecutable.c_str(), 0644);
  // Called in the child only. The last argument 1 of setenv replaces a COMSPEC inherited from the
  // test's own environment.
  const auto setUp = [&] {
    switch (GetParam().comspec) {
      case Comspec::kUnset: ::unsetenv("COMSPEC"); break;
      case Comspec::kMissingFile: ::setenv("COMSPEC", (scratch.Work() / "missing.com").c_str(), 1); break;
      case Comspec::kNotExecutable: ::setenv("COMSPEC", notExecutable.c_str(), 1); break;
      case Comspec::kDirectory: ::setenv("COMSPEC", scratch.Work().c_str(), 1); break;
    }
  };
  host::HeadlessOptions options;
  options.snapDirectory = scratch.Snaps();
  // Return leaves the help screen, "o" opens the shell screen and "x" answers its prompt, which
  // leads to the options screen. The first Esc leaves that screen, the second ends the program.
  const RunRecord record = RunInChildProcess("Return o @snap shell x @snap options Esc Esc", options, setUp);
  EXPECT_EQ(record.exitCode, 0) << record.message;
  EXPECT_EQ(record.finalText, "Bye\n");
  EXPECT_EQ(SnapRows(scratch.Snaps(), "shell"), ShellScreen());
  const std::vector<std::string> options_screen = SnapRows(scratch.Snaps(), "options");
  // Only the title and the bottom row are compared, enough to tell which screen is up without
  // depending on the option values.
  EXPECT_EQ(options_screen[1], "Change Parameters and Options");
  EXPECT_EQ(options_screen[25], "Type a letter to change options or <Esc> to exit");
}

INSTANTIATE_TEST_SUITE_P(Cases, ShellWithoutCommandProcessor,
                         testing::Values(ComspecCase{"Unset", Comspec::kUnset},
                                         ComspecCase{"MissingFile", Comspec::kMissingFile},
                                         ComspecCase{"NotExecutable", Comspec::kNotExecutable},
                                         ComspecCase{"Directory", Comspec::kDirectory}),
                         [](const testing::TestParamInfo<ComspecCase>& test_case) { return test_case.param.name; });

constexpr char kEndedAtAKey[] = "key script ended while the program waits for a key";

struct PromptCase {
  const char* name;
  const char* script;
  platform::Adapter adapter;
  const char* message;
};

void PrintTo(const PromptCase& prompt, std::ostream* os) { *os << prompt.name; }

class ScriptEndingAtAPrompt : public testing::TestWithParam<PromptCase> {};

// The parameter's script stops where the program still wants input; the message then shows whether
// it was waiting for a key or pausing.
TEST_P(ScriptEndingAtAPrompt, EndsTheRunWithExitCodeThreeAndSaysWhy) {
  ScratchDirectory scratch;
  host::HeadlessOptions options;
  options.pc.adapter = GetParam().adapter;
  options.snapDirectory = scratch.Snaps();
  const RunRecord record = RunInChildProcess(GetParam().script, options, [&] {
    // The fresh directory takes the file that the overwrite case writes and guarantees that
    // "nodir" does not exist. COMSPEC is unset so that "o" reaches its prompt without starting a
    // real command processor.
    fs::current_path(scratch.Work());
    ::unsetenv("COMSPEC");
  });
  EXPECT_EQ(record.exitCode, host::kExitScriptEnded);
  EXPECT_EQ(record.message, GetParam().message);
}

// Each script is the shortest way to its prompt. For the overwrite question, the first "l Return"
// accepts the offered name and writes the file, so the second finds it there. The MCGA adapter
// brings up the driver dialogue first, and "2 Return" answers it to reach the mode dialogue.
INSTANTIATE_TEST_SUITE_P(
    Prompts, ScriptEndingAtAPrompt,
    testing::Values(PromptCase{"HelpScreenAtStart", "", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"DriverDialogue", "", platform::Adapter::kMcga, kEndedAtAKey},
                    PromptCase{"ModeDialogue", "2 Return", platform::Adapter::kMcga, kEndedAtAKey},
                    PromptCase{"View", "Return", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"HelpScreenOfF1", "Return F1", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"OptionsScreen", "Return Space", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"TriangleFactorField", "Return Space t \"2\"", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"FileNamePrompt", "Return l", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"OverwriteQuestion", "Return l Return l Return", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"ErrorScreen", "Return l \"nodir/x.pov\" Return", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"DosShellPrompt", "Return o", platform::Adapter::kVga, kEndedAtAKey},
                    PromptCase{"Animation", "Return [", platform::Adapter::kVga,
                               "key script ended while the program pauses"}),
    [](const testing::TestParamInfo<PromptCase>& test_case) { return test_case.param.name; });

// Found by fuzzing the key-script parser: "@ahead" with an empty string is a
// valid step without keys; the run goes on with the next key.
TEST(KeyScriptWithoutKeys, AnAheadOfAnEmptyStringTypesNothing) {
  // The second line also puts an empty string between two keys. "Bye" shows that Esc was still
  // reached; a script used up too early would end with kExitScriptEnded instead.
  const RunRecord record = RunInChildProcess("@ahead \"\"\nReturn \"\" Esc", host::HeadlessOptions{});
  EXPECT_EQ(record.exitCode, 0) << record.message;
  EXPECT_EQ(record.finalText, "Bye\n");
}

}  // namespace
}  // namespace veltrix::hardening
