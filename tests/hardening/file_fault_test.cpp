// File faults a user can cause at the L key, each through the real program in
// a child process: the error screen it shows, the way back to the figure, and
// nothing lost or left behind in the working directory.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "child_run.h"
#include "export/file_error.h"
#include "hardening_support.h"
#include "headless/headless.h"
#include "platform/dos.h"
#include "shell/veltrix.h"

namespace veltrix::hardening {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kChildTime(300);
constexpr uid_t kNobody = 65534;

enum class Limit {
  kNone,
  kFileSize,      // writes beyond 100000 bytes fail, as on a full disk
  kUnprivileged,  // run as "nobody", so that file modes hold even for root
};

struct FileFaultCase {
  const char* name;
  std::function<void(const fs::path& work)> prepare;
  std::string typed;  // at "Filename? "
  bool exists;        // the overwrite question comes and is answered Y
  Limit limit;
  const char* iterations;  // keys before the export
  int code;
  const char* words;
};

void PrintTo(const FileFaultCase& fault, std::ostream* os) { *os << fault.name; }

void WriteFile(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// Every file and directory under the working directory, with the files' bytes.
std::map<std::string, std::string> Tree(const fs::path& work) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(work)) {
    const std::string name = fs::relative(entry.path(), work).string();
    tree[name] = entry.is_directory() ? "(directory)" : ReadWholeFile(entry.path());
  }
  return tree;
}

// In the child; an empty text when the limit is in force.
std::string ApplyLimit(Limit limit, const ScratchDirectory& scratch) {
  if (limit == Limit::kFileSize) {
    const rlimit size{100000, 100000};
    ::signal(SIGXFSZ, SIG_IGN);
    return ::setrlimit(RLIMIT_FSIZE, &size) == 0 ? "" : "skip: no file size limit";
  }
  if (limit != Limit::kUnprivileged || ::geteuid() != 0) return "";
  ::chmod(scratch.Root().c_str(), 0755);
  ::chmod(scratch.Work().c_str(), 0755);
  ::chmod(scratch.Snaps().c_str(), 0777);
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    return "skip: running as root, and root cannot become nobody here";
  }
  ::prctl(PR_SET_DUMPABLE, 1);  // so that the leak check may still inspect the process
  return "";
}

std::string RunExport(const FileFaultCase& fault, const ScratchDirectory& scratch) {
  fs::current_path(scratch.Work());
  if (std::string skip = ApplyLimit(fault.limit, scratch); !skip.empty()) return skip;
  host::HeadlessOptions options;
  options.snapDirectory = scratch.Snaps();
  options.seed = 3;
  const std::string script = std::string("Return ") + fault.iterations + " l \"" + fault.typed + "\" Return " +
                             (fault.exists ? "y " : "") + "@snap error Return @snap view Esc";
  const host::HeadlessResult result = host::RunHeadless(RunVeltrix, script, options);
  return "exit " + std::to_string(result.exitCode) + " " + result.message;
}

std::vector<std::string> ErrorScreen(int code, const std::string& words, const std::string& name) {
  std::vector<std::string> rows(26);
  rows[1] = "DOS Error";
  rows[2] = "Error number " + std::to_string(code) + ": " + words;
  rows[3] = "encountered while trying to SAVE or LOAD file";
  rows[4] = "'" + name + "'.";
  rows[6] = "Press any key to continue . . .";
  return rows;
}

class FileFault : public testing::TestWithParam<FileFaultCase> {};

TEST_P(FileFault, ShowsTheErrorScreenReturnsToTheFigureAndLosesNothing) {
  const FileFaultCase& fault = GetParam();
  ScratchDirectory scratch;
  fault.prepare(scratch.Work());
  const std::map<std::string, std::string> before = Tree(scratch.Work());

  const ChildOutcome outcome = RunInChild([&] { return RunExport(fault, scratch); }, kChildTime);
  if (outcome.report.starts_with("skip: ")) GTEST_SKIP() << outcome.report.substr(6);
  ASSERT_TRUE(outcome.ended && outcome.exited && outcome.status == 0) << Describe(outcome);
  EXPECT_EQ(outcome.report, "exit 0 ");

  EXPECT_EQ(SnapRows(scratch.Snaps(), "error"), ErrorScreen(fault.code, fault.words, fault.typed));
  EXPECT_TRUE(SnappedInGraphics(scratch.Snaps(), "view"));
  EXPECT_EQ(Tree(scratch.Work()), before) << "a file was changed, lost or left behind";
}

void Nothing(const fs::path&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileFault,
    testing::Values(FileFaultCase{"FullDevice", Nothing, "/dev/full", true, Limit::kNone, "", 101, "Disk Write error"},
                    FileFaultCase{"MissingDirectory", Nothing, "nodir/scene.pov", false, Limit::kNone, "", 3,
                                  "Path not found"},
                    FileFaultCase{"PathThroughARegularFile",
                                  [](const fs::path& work) { WriteFile(work / "plain.pov", "keep me\r\n"); },
                                  "plain.pov/scene.pov", false, Limit::kNone, "", 3, "Path not found"},
                    FileFaultCase{"RegularFileOnAFullDisk",
                                  [](const fs::path& work) { WriteFile(work / "veltrix.pov", "old scene\r\n"); },
                                  "veltrix.pov", true, Limit::kFileSize, "Return*5", 101, "Disk Write error"},
                    FileFaultCase{"ReadOnlyFile",
                                  [](const fs::path& work) {
                                    WriteFile(work / "locked.pov", "old scene\r\n");
                                    ::chmod((work / "locked.pov").c_str(), 0444);
                                  },
                                  "locked.pov", true, Limit::kUnprivileged, "", 5, "File access denied"},
                    FileFaultCase{"ReadOnlyDirectory",
                                  [](const fs::path& work) {
                                    fs::create_directory(work / "rodir");
                                    ::chmod((work / "rodir").c_str(), 0555);
                                  },
                                  "rodir/scene.pov", false, Limit::kUnprivileged, "", 5, "File access denied"}),
    [](const testing::TestParamInfo<FileFaultCase>& test_case) { return test_case.param.name; });

// A path component beyond the file system's limit (255 bytes) cannot come
// through the prompt, which keeps 80 characters; the file layer still turns
// it into an error the program shows rather than a free name.
TEST(FileFaultLayer, ANameLongerThanTheFileSystemAllowsIsPathNotFound) {
  ScratchDirectory scratch;
  const std::string name = (scratch.Work() / std::string(300, 'n')).string();
  platform::TextFile file;
  file.Assign(name);
  file.Reset();
  EXPECT_EQ(file.IOResult(), platform::kIoPathNotFound) << "the existence test";
  file.Rewrite();
  file.Write("text\r\n");
  file.Close();
  EXPECT_EQ(file.IOResult(), platform::kIoPathNotFound) << "writing";
  EXPECT_EQ(ErrorMessage(platform::kIoPathNotFound), "Path not found");
  EXPECT_TRUE(FileNamesIn(scratch.Work()).empty());
}

}  // namespace
}  // namespace veltrix::hardening
