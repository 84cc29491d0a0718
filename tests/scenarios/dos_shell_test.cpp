// The DOS shell of the O key: its explanation, the command processor named by
// COMSPEC run as a child, the key prompt and the options screen after it.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "scenario.h"

namespace veltrix {
namespace {

std::vector<std::string> ShellScreen() {
  const std::vector<std::string> lines = {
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
      "",
      "Press any key to return to Veltrix",
  };
  std::vector<std::string> rows;
  for (const std::string& line : lines) rows.push_back(Row(line));
  rows.resize(25, Row(""));
  return rows;
}

// Sets COMSPEC for one test and puts the old value back afterwards.
class DosShellTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    if (const char* old = std::getenv("COMSPEC")) saved_ = old;
  }
  void TearDown() override {
    if (saved_) {
      setenv("COMSPEC", saved_->c_str(), 1);
    } else {
      unsetenv("COMSPEC");
    }
    ScenarioTest::TearDown();
  }

  // A command processor that leaves a mark, so that the test sees it ran.
  std::filesystem::path WriteMarkingProgram() {
    std::filesystem::path program = Directory() / "command";
    std::ofstream(program) << "#!/bin/sh\necho ran > '" << (Directory() / "mark").string() << "'\n";
    chmod(program.c_str(), 0755);
    return program;
  }
  bool Marked() const { return std::filesystem::exists(Directory() / "mark"); }

 private:
  std::optional<std::string> saved_;
};

// F10 arrives as 0 and scan code 68, the code of D: were the second code left
// in the buffer, the options screen would change the display mode.
constexpr char kShellScript[] = "Return O @snap shell F10 @snap options Esc Esc";

TEST_F(DosShellTest, RunsTheCommandProcessorAndLeadsToTheOptionsScreen) {
  setenv("COMSPEC", WriteMarkingProgram().c_str(), 1);
  const Outcome outcome = Run(kShellScript);
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_TRUE(Marked());
  EXPECT_EQ(SnapText("shell"), ShellScreen());
  EXPECT_EQ(SnapText("options")[0], Row("Change Parameters and Options"));
  EXPECT_EQ(outcome.displayMode, 3);
}

TEST_F(DosShellTest, FindsTheVariableWhateverTheCaseOfItsName) {
  unsetenv("COMSPEC");
  setenv("ComSpec", WriteMarkingProgram().c_str(), 1);
  Run(kShellScript);
  unsetenv("ComSpec");
  EXPECT_TRUE(Marked());
}

struct MissingCase {
  const char* comspec;  // nullptr: the variable is not set
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << (c.comspec ? c.comspec : "(unset)"); }

class DosShellWithoutProgramTest : public DosShellTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(DosShellWithoutProgramTest, GoesOnToThePromptAndTheOptionsScreen) {
  if (GetParam().comspec == nullptr) {
    unsetenv("COMSPEC");
  } else {
    setenv("COMSPEC", GetParam().comspec, 1);
  }
  const Outcome outcome = Run(kShellScript);
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(SnapText("shell"), ShellScreen());
  EXPECT_EQ(SnapText("options")[0], Row("Change Parameters and Options"));
  EXPECT_EQ(outcome.displayMode, 3);
}

INSTANTIATE_TEST_SUITE_P(Comspec, DosShellWithoutProgramTest,
                         testing::Values(MissingCase{nullptr}, MissingCase{"/nonexistent/command.com"},
                                         MissingCase{""}));

}  // namespace
}  // namespace veltrix
