// DOS services: errno as DOS codes, the environment ignoring case, child
// programs run directly, the seed, Ctrl-Break and the program's end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "machine.h"
#include "temporary_directory.h"

namespace veltrix::platform::testing {
namespace {

// Exercises the DOS services of an emulated PC and the two functions that turn errno values into
// DOS codes. The code functions are called directly, with no machine; the other tests build a
// fresh Machine and go through pc.dos. Tests that need scripts or missing paths get them from a
// temporary directory fixture. The environment and child program tests act on the real process:
// they set real variables and start real programs.
TEST(DosCodeTest, ErrnoValuesBecomeTheirDosCodes) {
  struct Case {
    int error;
    int code;
  };
  const Case cases[] = {
      {0, 0},        {ENOENT, 2},  {ENOTDIR, 3}, {ENAMETOOLONG, 3}, {ELOOP, 3},   {EINVAL, 3},   {EMFILE, 4},
      {ENFILE, 4},   {EACCES, 5},  {EPERM, 5},   {EROFS, 5},        {EISDIR, 5},  {ETXTBSY, 5},  {EBADF, 6},
      {ENOMEM, 8},   {EAGAIN, 8},  {E2BIG, 8},   {ENOEXEC, 11},     {ENXIO, 152}, {ENODEV, 152}, {ENOSPC, 101},
      {EDQUOT, 101}, {EFBIG, 101}, {EIO, 101},   {EPIPE, 101},      {EEXIST, 5},  {ESTALE, 5},
  };
  // The errno is added to the message because many rows share a code: a mismatch against 5 alone
  // would not tell which row failed.
  for (const Case& c : cases) EXPECT_EQ(DosCodeOfErrno(c.error), c.code) << "errno " << c.error;
}

class DosPathTest : public TemporaryDirectoryTest {};

TEST_F(DosPathTest, AMissingFileIsNotFoundOnlyWhereItsDirectoryExists) {
  MakeFile("plain", "x");
  // The three ENOENT paths below differ in their parent: the test directory exists and gives 2,
  // nodir is absent and gives 3, and plain exists but is a regular file, which also gives 3.
  EXPECT_EQ(DosCodeOfPathError(ENOENT, PathOf("missing.pov")), 2);
  EXPECT_EQ(DosCodeOfPathError(ENOENT, PathOf("nodir/missing.pov")), 3);
  EXPECT_EQ(DosCodeOfPathError(ENOENT, PathOf("plain/missing.pov")), 3);
  // A name without a slash has no directory part to look up; it counts as lying in a directory
  // that exists.
  EXPECT_EQ(DosCodeOfPathError(ENOENT, "bare-name-in-the-current-directory"), 2);
  // The missing directory decides nothing for EACCES, which keeps the 5 it has in the errno table.
  EXPECT_EQ(DosCodeOfPathError(EACCES, PathOf("nodir/missing.pov")), 5);
}

// Sets a variable for one test and removes it afterwards.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~ScopedVariable() { unsetenv(name_); }
  // A copy would unset the variable when it went away, while the first object still stood for it.
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept for the destructor, so the name must outlive the object, as a string
  // literal does.
  const char* name_;
};

TEST(DosTest, GetEnvIgnoresTheCaseOfTheName) {
  Machine machine;
  // The value has an equals sign of its own, so name and value must be parted at the first one.
  ScopedVariable variable("VELTRIX_TEST_SPEC", "/bin/sh=really");
  for (const char* name : {"VELTRIX_TEST_SPEC", "veltrix_test_spec", "Veltrix_Test_Spec"}) {
    EXPECT_EQ(machine.pc.dos.GetEnv(name), "/bin/sh=really") << name;
  }
  EXPECT_EQ(machine.pc.dos.GetEnv("VELTRIX_TEST"), std::nullopt) << "a prefix is not the name";
  EXPECT_EQ(machine.pc.dos.GetEnv("VELTRIX_TEST_SPEC_"), std::nullopt);
  EXPECT_EQ(machine.pc.dos.GetEnv("VELTRIX_NOT_SET_ANYWHERE"), std::nullopt);
}

TEST(DosTest, GetEnvTakesTheFirstOfNamesDifferingInCase) {
  Machine machine;
  ScopedVariable first("VELTRIX_CASE", "first");  // the C library appends new variables
  ScopedVariable second("veltrix_case", "second");
  // This spelling matches neither variable exactly, so their order alone decides.
  EXPECT_EQ(machine.pc.dos.GetEnv("Veltrix_Case"), "first");
}

TEST(DosTest, GetEnvFindsAnEmptyValue) {
  Machine machine;
  ScopedVariable variable("VELTRIX_EMPTY", "");
  // An empty string is expected, not nullopt: a variable set to nothing is still set.
  EXPECT_EQ(machine.pc.dos.GetEnv("veltrix_empty"), "");
}

class ExecTest : public TemporaryDirectoryTest {
 protected:
  // A program that writes its argument count and first two arguments.
  std::string ArgumentsRecorder() {
    std::string program = PathOf("record");
    MakeFile("record", "#!/bin/sh\necho \"$#:$1:$2\" > '" + PathOf("arguments") + "'\n");
    // Without the execute bit Exec would give 5 and the script would never write its file.
    chmod(program.c_str(), 0755);
    return program;
  }
  Machine machine;
};

TEST_F(ExecTest, ResultTellsWhetherTheProgramRan) {
  MakeFile("not-executable", "#!/bin/sh\n");
  std::filesystem::create_directory(Directory() / "folder");
  struct Case {
    std::string path;
    int code;
  };
  const Case cases[] = {
      {"/bin/true", 0},                 // ran
      {"/bin/false", 0},                // ran; its exit code is not the result
      {PathOf("missing"), 2},           // no such file
      {PathOf("nodir/missing"), 3},     // no such directory
      {PathOf("not-executable/x"), 3},  // a path through a regular file
      {PathOf("not-executable"), 5},    // no execute permission, even for root
      {PathOf("folder"), 5},            // a directory
  };
  for (const Case& c : cases) EXPECT_EQ(machine.pc.dos.Exec(c.path, ""), c.code) << c.path;
}

TEST_F(ExecTest, TheCommandLineIsSplitIntoArgumentsWithoutAShell) {
  const std::string program = ArgumentsRecorder();
  // Runs of spaces, leading and trailing ones included, only separate, so the count is 2. A shell
  // would strip the quotes; here they reach the program as part of the second argument, with $HOME
  // unexpanded.
  ASSERT_EQ(machine.pc.dos.Exec(program, "  one   'two;$HOME'  "), 0);
  EXPECT_EQ(Content("arguments"), "2:one:'two;$HOME'\n");
}

TEST_F(ExecTest, AnEmptyCommandLinePassesNoArguments) {
  ASSERT_EQ(machine.pc.dos.Exec(ArgumentsRecorder(), ""), 0);
  EXPECT_EQ(Content("arguments"), "0::\n");
}

TEST_F(ExecTest, TheChildHasFinishedWhenExecReturns) {
  const std::string program = PathOf("slow");
  // The delay puts the writing of the file well after the start, so the read below finds it only
  // if Exec waited.
  MakeFile("slow", "#!/bin/sh\nsleep 0.2\necho done > '" + PathOf("finished") + "'\n");
  chmod(program.c_str(), 0755);
  ASSERT_EQ(machine.pc.dos.Exec(program, ""), 0);
  EXPECT_EQ(Content("finished"), "done\n");
}

TEST(DosTest, HaltThrowsTheExitCode) {
  Machine machine;
  try {
    machine.pc.dos.Halt(7);
    FAIL() << "Halt returned";
  } catch (const ProgramHalt& halt) {
    EXPECT_EQ(halt.exitCode, 7);
  }
}

TEST(DosTest, AFixedSeedIsUsedAsGiven) {
  Machine machine;
  machine.pc.dos.SetFixedSeed(123456789u);
  EXPECT_EQ(machine.pc.dos.RandomSeed(), 123456789u);
  // Asked a second time because the first call must not use the seed up.
  EXPECT_EQ(machine.pc.dos.RandomSeed(), 123456789u);
}

TEST(DosTest, WithoutAFixedSeedTheSeedIsTheTimeOfDayInHundredths) {
  Machine machine;
  machine.pc.dos.SetFixedSeed(std::nullopt);
  // A day has 24 * 60 * 60 * 100 = 8640000 hundredths; with 100 more, even 23:59:60.99, which is
  // 8640099, stays below the limit.
  EXPECT_LT(machine.pc.dos.RandomSeed(), 24u * 60 * 60 * 100 + 100);  // a leap second included
}

TEST(DosTest, CtrlBreakCheckingIsRecorded) {
  Machine machine;
  EXPECT_FALSE(machine.pc.dos.CBreak());
  machine.pc.dos.SetCBreak(true);
  EXPECT_TRUE(machine.pc.dos.CBreak());
}

}  // namespace
}  // namespace veltrix::platform::testing
