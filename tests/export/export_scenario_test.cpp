// The L key of the real program, run headless with key scripts in a scratch
// working directory: the file name prompt, the overwrite question and errors.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "export/file_error.h"
#include "gfxsetup/graphics_setup.h"
#include "headless/headless.h"
#include "scene_reference.h"
#include "shell/veltrix.h"
#include "state/program.h"
#include "view/view_update.h"

namespace veltrix {
namespace {

namespace fs = std::filesystem;

// Key scripts play the user against the whole program, and the tests then look at the exit code,
// the screens saved by @snap and the files left behind. The fixture makes a fresh working
// directory current for each test, so that relative names land there. Run has to come before
// Snapshot, ShownInGraphics and the checks of what was written, which read the disk after the run.
// Two tests leave this path: one starts the error screen without the rest of the program, the
// other runs in a child process under a file size limit.
const std::string kPressAnyKey = "Press any key to continue . . . ";

class ExportScenarioTest : public ::testing::Test {
 protected:
  ExportScenarioTest() {
    // mkdtemp replaces the six X's in place, so the pattern must be a writable string and not a
    // constant.
    std::string pattern = (fs::temp_directory_path() / "export-scenario-XXXXXX").string();
    root = mkdtemp(pattern.data());
    work = root / "work";
    snaps = root / "snaps";
    fs::create_directory(work);
    fs::create_directory(snaps);
    previous = fs::current_path();
    fs::current_path(work);
  }
  ~ExportScenarioTest() override {
    // Leave the directory before removing it; otherwise the process would stand in a deleted one
    // and the next fixture could not read its current path.
    fs::current_path(previous);
    fs::remove_all(root);
  }

  // Every script first leaves the help screen with Return and ends with Esc in the view.
  host::HeadlessResult Run(const std::string& keys) {
    host::HeadlessOptions options;
    options.snapDirectory = snaps;
    options.seed = 1;
    // "l @snap prompt Return" is played as "Return l @snap prompt Return Esc".
    return host::RunHeadless(RunVeltrix, "Return " + keys + " Esc", options);
  }

  std::vector<std::string> Snapshot(const std::string& name) const {
    std::ifstream in(snaps / (name + ".txt"));
    std::vector<std::string> rows(1);  // rows counted from 1
    // Blanks at the end are cut. In a blank row find_last_not_of gives npos, and npos + 1 wraps to
    // 0, so the row becomes empty.
    for (std::string row; std::getline(in, row);) rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    EXPECT_EQ(rows.size(), 26u) << name;
    // EXPECT goes on after a failure, so the resize keeps rows 1 to 25 valid to index even when
    // the snapshot is missing or short.
    rows.resize(26);
    return rows;
  }
  bool ShownInGraphics(const std::string& name) const {
    return fs::exists(snaps / (name + ".png")) && !fs::exists(snaps / (name + ".txt"));
  }

  std::set<std::string> WorkFiles() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(work)) names.insert(entry.path().filename().string());
    return names;
  }
  void Create(const std::string& name, const std::string& content) const {
    std::ofstream(work / name, std::ios::binary) << content;
  }
  std::string Content(const std::string& name) const { return testing::ReadWholeFile((work / name).string()); }

  // snaps lies beside work, not inside it, so snapshots do not count among WorkFiles.
  fs::path root, work, snaps, previous;
};

std::vector<std::string> SceneLines(const std::string& content) { return testing::SplitCrLf(content); }

TEST_F(ExportScenarioTest, ReturnAloneWritesTheDefaultFileOfTheStartFigure) {
  const host::HeadlessResult result = Run("l @snap prompt Return");
  EXPECT_EQ(result.exitCode, 0) << result.message;

  const std::vector<std::string> prompt = Snapshot("prompt");
  EXPECT_EQ(prompt[1], "Write data points to a file");
  EXPECT_EQ(prompt[2], "");
  EXPECT_EQ(prompt[4], "Filename? veltrix.pov");
  EXPECT_EQ(WorkFiles(), std::set<std::string>{"veltrix.pov"});
  const std::vector<std::string> lines = SceneLines(Content("veltrix.pov"));
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[1], "/*The fractal is declared in POV (Persistence of Vision) 1.0 format            */");
  EXPECT_EQ(lines[27], "}");
}

TEST_F(ExportScenarioTest, AnExistingFileAnsweredNoAsksAgainWithTheDefault) {
  Create("mine.pov", "old\r\n");
  // After n the name is typed again and meets the same question; the last Esc here leaves that
  // question, and the Esc added by Run is left for the view.
  const host::HeadlessResult result = Run("l \"mine.pov\" Return @snap question n @snap again \"mine.pov\" Return Esc");
  EXPECT_EQ(result.exitCode, 0) << result.message;

  EXPECT_EQ(Snapshot("question")[9], "The file 'mine.pov' exists. Overwrite it? (y/n) N");
  const std::vector<std::string> again = Snapshot("again");
  EXPECT_EQ(again[4], "Filename? veltrix.pov");
  EXPECT_EQ(again[9], "");
  EXPECT_EQ(Content("mine.pov"), "old\r\n");
  EXPECT_EQ(WorkFiles(), std::set<std::string>{"mine.pov"});
}

TEST_F(ExportScenarioTest, AnExistingFileAnsweredYesIsReplaced) {
  Create("mine.pov", "old\r\n");
  const host::HeadlessResult result = Run("l \"mine.pov\" Return y");
  EXPECT_EQ(result.exitCode, 0) << result.message;
  // The same 28 lines as in a new file; had the scene been added after the old text, there would
  // be 29.
  EXPECT_EQ(SceneLines(Content("mine.pov")).size(), 28u);
  EXPECT_EQ(WorkFiles(), std::set<std::string>{"mine.pov"});
}

TEST_F(ExportScenarioTest, EscAtTheQuestionWritesNothingAndReturnsWithoutAMessage) {
  Create("mine.pov", "old\r\n");
  const host::HeadlessResult result = Run("l \"mine.pov\" Return Esc @snap view");
  EXPECT_EQ(result.exitCode, 0) << result.message;
  // Graphics straight after Esc means that no message is waiting for a key.
  EXPECT_TRUE(ShownInGraphics("view"));
  EXPECT_EQ(Content("mine.pov"), "old\r\n");
  EXPECT_EQ(WorkFiles(), std::set<std::string>{"mine.pov"});
}

TEST_F(ExportScenarioTest, ANameInAMissingDirectoryShowsPathNotFoundAndCreatesNothing) {
  const host::HeadlessResult result = Run("l \"nodir/x.pov\" Return @snap error Return @snap view");
  EXPECT_EQ(result.exitCode, 0) << result.message;

  const std::vector<std::string> error = Snapshot("error");
  EXPECT_EQ(error[1], "DOS Error");
  EXPECT_EQ(error[2], "Error number 3: Path not found");
  EXPECT_EQ(error[3], "encountered while trying to SAVE or LOAD file");
  EXPECT_EQ(error[4], "'nodir/x.pov'.");
  EXPECT_EQ(error[5], "");
  // Snapshot cuts trailing blanks, so the prompt is compared without its last space.
  EXPECT_EQ(error[6], kPressAnyKey.substr(0, kPressAnyKey.size() - 1));
  EXPECT_TRUE(ShownInGraphics("view"));
  EXPECT_TRUE(WorkFiles().empty());
}

TEST_F(ExportScenarioTest, ANameLongerThanEightyCharactersIsCut) {
  // 90 characters, of which 80 are kept: the cut falls among the a's, so the extension is lost and
  // none is added in its place.
  const std::string typed = std::string(86, 'a') + ".pov";
  const host::HeadlessResult result = Run("l \"" + typed + "\" Return");
  EXPECT_EQ(result.exitCode, 0) << result.message;
  EXPECT_EQ(WorkFiles(), std::set<std::string>{std::string(80, 'a')});
}

TEST_F(ExportScenarioTest, TheErrorScreenShowsALongNameCutToEightyCharacters) {
  const std::string typed = "nodir/" + std::string(100, 'b');
  const host::HeadlessResult result = Run("l \"" + typed + "\" Return @snap error Return");
  EXPECT_EQ(result.exitCode, 0) << result.message;

  // The quoted name runs over the end of row 4 into row 5.
  const std::vector<std::string> error = Snapshot("error");
  // 106 characters are typed and 80 kept, "nodir/" and 74 b's. Two quotes and the full stop make
  // it 83, so 80 fill row 4 and three go to row 5.
  EXPECT_EQ(error[4] + error[5], "'" + typed.substr(0, 80) + "'.");
  EXPECT_EQ(error[7], kPressAnyKey.substr(0, kPressAnyKey.size() - 1));
}

TEST_F(ExportScenarioTest, AFullDeviceGivesDiskWriteError) {
  // /dev/full exists, hence the y, and on Linux a write to it fails for lack of space.
  const host::HeadlessResult result = Run("l \"/dev/full\" Return y @snap error Return");
  EXPECT_EQ(result.exitCode, 0) << result.message;
  const std::vector<std::string> error = Snapshot("error");
  EXPECT_EQ(error[2], "Error number 101: Disk Write error");
  EXPECT_EQ(error[4], "'/dev/full'.");
}

// Alt+D arrives as 0 and the scan code 32, the code of Space: left behind, it
// would open the options screen and the script would end there.
TEST_F(ExportScenarioTest, AnExtendedKeyAtTheErrorPromptIsTakenWhole) {
  const host::HeadlessResult result = Run("l \"nodir/x.pov\" Return Alt+D @snap after");
  EXPECT_EQ(result.exitCode, 0) << result.message;
  EXPECT_TRUE(ShownInGraphics("after"));
}

// The error screen called on its own, as a program of its own on the PC, with
// a name that nothing has cut before.
void ShowErrorWithLongName(platform::Pc& pc, const std::vector<std::string>& parameters) {
  Program program(pc);
  ASSERT_TRUE(InitHeap(program.surface.store, program.memory));
  SetupGraphics(program, parameters);
  InitView(program);
  SetDefaultDisplayMode(program.display);
  BuildTriangle(program.surface);
  ShowFileError(program, 207, std::string(100, 'c'));
  EXPECT_EQ(pc.display, platform::DisplayKind::kGraphics);
  FreeHeap(program.surface.store, program.memory);
}

TEST_F(ExportScenarioTest, TheErrorScreenKeepsEightyCharactersOfTheName) {
  // Run is not used: its script starts RunVeltrix and adds keys for a help screen and a view that
  // are not there when the error screen stands alone.
  host::HeadlessOptions options;
  options.snapDirectory = snaps;
  const host::HeadlessResult result = host::RunHeadless(ShowErrorWithLongName, "@snap error Return", options);
  EXPECT_EQ(result.exitCode, 0) << result.message;
  const std::vector<std::string> error = Snapshot("error");
  EXPECT_EQ(error[2], "Error number 207: Invalid floating point operation");
  EXPECT_EQ(error[4] + error[5], "'" + std::string(80, 'c') + "'.");
}

// A write that fails part way must leave the user's old file as it was. The
// file size limit makes the write fail; it is set in a child process only.
TEST_F(ExportScenarioTest, AFailedWriteKeepsTheOldFile) {
  const std::string old = "old scene\r\n";
  Create("veltrix.pov", old);
  const std::string keys = "Return*4 l Return y @snap error Return";
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    const rlimit limit{100000, 100000};
    // The signal sent when a file passes the limit would kill the child; ignored, it lets the
    // write fail with an error instead.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    // _exit skips the fixture's destructor and the test framework's own ending, so the child does
    // not remove the directory the parent reads next.
    _exit(Run(keys).exitCode);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  EXPECT_EQ(Snapshot("error")[2], "Error number 101: Disk Write error");
  EXPECT_EQ(Content("veltrix.pov"), old);
  EXPECT_EQ(WorkFiles(), std::set<std::string>{"veltrix.pov"});
}

}  // namespace
}  // namespace veltrix
