// Text files: DOS codes from real files and directories, the sticky I/O
// result, and replacement of the old file only after a clean close.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "ext2_disk.h"
#include "platform/dos.h"
#include "temporary_directory.h"

namespace veltrix::platform::testing {
namespace {

// Runs TextFile against a real scratch directory and compares three things: the DOS code IOResult
// returns, the bytes on disk and the directory listing. SetUp puts a file "plain" holding "old"
// and an empty "folder" in place for each test, so a leftover temporary shows up as an extra name
// in the listing. The helpers run a whole sequence and read the code once at the end, which works
// because the first failure stays pending until IOResult reads it. Tests that depend on privileges
// or a mount skip themselves where these can't be had.
class TextFileTest : public TemporaryDirectoryTest {
 protected:
  void SetUp() override {
    TemporaryDirectoryTest::SetUp();
    MakeFile("plain", "old");
    std::filesystem::create_directory(Directory() / "folder");
  }

  int ResetCode(const std::string& name) {
    TextFile file;
    file.Assign(name);
    file.Reset();
    return file.IOResult();
  }
  // Returns without a Close, so on success the open file is simply dropped with the local object.
  // A test that wants its text on disk needs WriteWhole.
  int RewriteCode(const std::string& name) {
    TextFile file;
    file.Assign(name);
    file.Rewrite();
    return file.IOResult();
  }
  // Rewrite, Write, Close and the code after the close.
  int WriteWhole(const std::string& name, const std::string& text) {
    TextFile file;
    file.Assign(name);
    file.Rewrite();
    file.Write(text);
    file.Close();
    return file.IOResult();
  }
  static mode_t ModeOf(const std::string& path) {
    struct stat status;
    stat(path.c_str(), &status);
    // Keeps the permission, set-id and sticky bits and drops the file type, so 0100640 compares as
    // 0640.
    return status.st_mode & 07777;
  }
};

struct PathCase {
  const char* name;
  const char* path;  // inside the test directory
  int code;
};

// Code 2 is file not found, 3 path not found and 5 access denied. A plain file used as a directory
// counts as a bad path, hence 3 and not 2.
const PathCase kPathCases[] = {
    {"MissingFile", "missing.pov", 2},
    {"MissingDirectory", "nodir/missing.pov", 3},
    {"PathThroughAFile", "plain/missing.pov", 3},
    {"Directory", "folder", 5},
};

TEST_F(TextFileTest, ResetGivesTheDosCodeOfTheName) {
  EXPECT_EQ(ResetCode(PathOf("plain")), 0);
  for (const PathCase& c : kPathCases) EXPECT_EQ(ResetCode(PathOf(c.path)), c.code) << c.name;
}

TEST_F(TextFileTest, RewriteGivesTheDosCodeOfTheNameAndCreatesNothingOnFailure) {
  for (const PathCase& c : kPathCases) {
    if (c.code == 2) continue;  // a missing file is created, not refused
    EXPECT_EQ(RewriteCode(PathOf(c.path)), c.code) << c.name;
  }
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder"}));
  // The listing above doesn't look inside "folder", so a temporary created there needs its own
  // check.
  EXPECT_TRUE(Entries(Directory() / "folder").empty());
}

TEST_F(TextFileTest, TheExistenceTestOpensAndClosesAnExistingFile) {
  TextFile file;
  file.Assign(PathOf("plain"));
  file.Reset();
  EXPECT_TRUE(file.IsOpen());
  EXPECT_EQ(file.IOResult(), 0);
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(file.IOResult(), 0);
  EXPECT_EQ(Content("plain"), "old");
}

TEST_F(TextFileTest, ANewFileGetsTheTextAndTheUsualPermissions) {
  // A mask of 027 turns the usual 0666 into 0640. The mask belongs to the whole process, so it is
  // put back before the checks.
  const mode_t mask = umask(027);
  const int code = WriteWhole(PathOf("scene.pov"), "line 1\r\nline 2\r\n");
  umask(mask);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Content("scene.pov"), "line 1\r\nline 2\r\n");
  EXPECT_EQ(ModeOf(PathOf("scene.pov")), 0640u);
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder", "scene.pov"}));
}

TEST_F(TextFileTest, ASuccessfulWriteReplacesTheOldFileAndKeepsItsPermissions) {
  // 0604 differs from the 0644 a new file gets under the common mask 022, so finding it afterwards
  // shows that the old mode was carried over.
  chmod(PathOf("plain").c_str(), 0604);
  EXPECT_EQ(WriteWhole(PathOf("plain"), "new"), 0);
  EXPECT_EQ(Content("plain"), "new");
  EXPECT_EQ(ModeOf(PathOf("plain")), 0604u);
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder"})) << "no temporary file is left";
}

TEST_F(TextFileTest, TheOldFileStaysUntilTheClose) {
  TextFile file;
  file.Assign(PathOf("plain"));
  file.Rewrite();
  file.Write("new");
  EXPECT_EQ(Content("plain"), "old");
  file.Close();
  EXPECT_EQ(file.IOResult(), 0);
  EXPECT_EQ(Content("plain"), "new");
}

TEST_F(TextFileTest, AFileNeverClosedLeavesTheOldFileAndNoTemporary) {
  {
    // The inner block ends the object's life without a Close, so the checks below see what its
    // destructor leaves behind.
    TextFile file;
    file.Assign(PathOf("plain"));
    file.Rewrite();
    file.Write("half written");
  }
  EXPECT_EQ(Content("plain"), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder"}));
}

TEST_F(TextFileTest, ManyWritesLargerThanABlockArriveWhole) {
  std::string expected;
  TextFile file;
  file.Assign(PathOf("big"));
  file.Rewrite();
  for (int line = 0; line < 20000; ++line) {
    const std::string text = "    <" + std::to_string(line) + " 1.5 -0.25>\r\n";
    expected += text;
    file.Write(text);
  }
  file.Close();
  EXPECT_EQ(file.IOResult(), 0);
  // Guards the test's own premise. The loop makes 448,890 bytes (18 fixed characters on each of
  // 20,000 lines plus 88,890 digits), well above three times 64 KiB.
  ASSERT_GT(expected.size(), 3u * 64 * 1024);
  EXPECT_EQ(Content("big"), expected);
}

TEST_F(TextFileTest, AWriteOfABlockOrMoreKeepsItsPlaceAmongSmallOnes) {
  std::string large;
  // Numbered lines make each part of the text different, so a lost, repeated or misplaced piece
  // changes the content.
  for (int line = 0; large.size() < 200 * 1024; ++line) large += std::to_string(line) + "\r\n";
  TextFile file;
  file.Assign(PathOf("mixed"));
  file.Rewrite();
  file.Write("head\r\n");
  file.Write(large);
  file.Write("tail\r\n");
  // Exactly 64 KiB, the boundary case, and it follows a small write whose text must reach the file
  // first.
  file.Write(large.substr(0, 64 * 1024));
  file.Close();
  EXPECT_EQ(file.IOResult(), 0);
  EXPECT_EQ(Content("mixed"), "head\r\n" + large + "tail\r\n" + large.substr(0, 64 * 1024));
}

TEST_F(TextFileTest, WritingThroughALinkReplacesTheFileItNames) {
  std::filesystem::create_symlink(PathOf("plain"), Directory() / "link");
  EXPECT_EQ(WriteWhole(PathOf("link"), "new"), 0);
  // Renaming a new file over the link's own name would turn the link into a plain file; the target
  // has to be replaced instead.
  EXPECT_TRUE(std::filesystem::is_symlink(Directory() / "link"));
  EXPECT_EQ(Content("plain"), "new");
}

TEST_F(TextFileTest, OpeningAgainClosesTheFileFirst) {
  TextFile file;
  file.Assign(PathOf("plain"));
  file.Rewrite();
  file.Write("first");
  file.Assign(PathOf("second"));
  file.Rewrite();
  // Read only after both Assign and Rewrite, so the test fixes that "first" is complete by then,
  // not which of the two calls closes it.
  EXPECT_EQ(Content("plain"), "first");
  file.Write("second");
  file.Close();
  EXPECT_EQ(file.IOResult(), 0);
  EXPECT_EQ(Content("second"), "second");
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder", "second"}));
}

TEST_F(TextFileTest, CloseOrWriteWithoutAnOpenFileIsFileNotOpen) {
  TextFile file;
  file.Close();
  EXPECT_EQ(file.IOResult(), 103);
  file.Write("x");
  // The IOResult above cleared the first 103, so this one comes from the Write alone.
  EXPECT_EQ(file.IOResult(), 103);
}

TEST_F(TextFileTest, WritingToAFileOpenForReadingIsRefused) {
  TextFile file;
  file.Assign(PathOf("plain"));
  file.Reset();
  file.Write("x");
  EXPECT_EQ(file.IOResult(), 105);
  file.Close();
  // The refused write leaves the file open: a Close without an open file would give 103.
  EXPECT_EQ(file.IOResult(), 0);
  EXPECT_EQ(Content("plain"), "old");
}

TEST_F(TextFileTest, AfterAFailureEveryOperationWaitsForIOResult) {
  TextFile file;
  file.Assign(PathOf("nodir/x"));
  file.Reset();
  file.Assign(PathOf("created"));
  file.Rewrite();
  file.Write("x");
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(std::filesystem::exists(Directory() / "created"));
  EXPECT_EQ(file.IOResult(), 3) << "the first failure's code";
  EXPECT_EQ(file.IOResult(), 0) << "read once, then cleared";
  // No new Assign is needed: the name "created" was taken even while code 3 was pending. Only the
  // file operations were held back.
  file.Rewrite();
  file.Write("x");
  file.Close();
  EXPECT_EQ(file.IOResult(), 0);
  EXPECT_EQ(Content("created"), "x");
}

// The immutable flag: the one thing that keeps root from writing a file.
bool SetImmutable(const std::string& path, bool immutable) {
  const int descriptor = open(path.c_str(), O_RDONLY);
  int flags = 0;
  bool done = descriptor >= 0 && ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  // Changes this one flag in the set just read, so the file's other flags survive.
  flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  if (descriptor >= 0) close(descriptor);
  return done;
}

TEST_F(TextFileTest, AReadOnlyFileIsRefusedAtRewrite) {
  const std::string path = PathOf("plain");
  const bool root = geteuid() == 0;
  // Permission bits don't stop root, so root needs the immutable flag where other users get by
  // with mode 0444.
  if (root && !SetImmutable(path, true)) GTEST_SKIP() << "running as root where files cannot be made immutable";
  if (!root) chmod(path.c_str(), 0444);
  const int code = WriteWhole(path, "new");
  // Cleared before the checks, because an immutable file can't be deleted and would block removal
  // of the test directory.
  if (root) SetImmutable(path, false);
  EXPECT_EQ(code, 5);
  EXPECT_EQ(Content("plain"), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder"}));
}

TEST_F(TextFileTest, AWritableFileInAClosedDirectoryIsStillOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root may create files in any directory";
  // Without write permission on the directory no temporary can be created or renamed there, so the
  // text has to go into the existing file itself.
  chmod(Directory().c_str(), 0555);
  const int code = WriteWhole(PathOf("plain"), "new");
  chmod(Directory().c_str(), 0755);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Content("plain"), "new");
}

TEST_F(TextFileTest, AFullDeviceGivesDiskWriteErrorAtTheCloseAndCreatesNoFile) {
  const std::set<std::string> before = Entries("/dev");
  TextFile file;
  file.Assign("/dev/full");
  file.Rewrite();
  EXPECT_EQ(file.IOResult(), 0) << "a device is opened in place";
  file.Write("some text");
  file.Close();
  EXPECT_EQ(file.IOResult(), 101);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Entries("/dev"), before);
}

TEST_F(TextFileTest, ThePipeOfAReaderThatLeftGivesDiskWriteError) {
  const std::string fifo = PathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // O_NONBLOCK lets this open return without a writer. The reader must exist before Rewrite, which
  // gives 152 on a fifo that has none.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  TextFile file;
  file.Assign(fifo);
  file.Rewrite();
  ASSERT_EQ(file.IOResult(), 0);
  // From here a write raises SIGPIPE, which by default would end the whole test program.
  close(reader);
  file.Write("nobody reads this");
  file.Close();
  EXPECT_EQ(file.IOResult(), 101) << "and the program is still running";
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder", "fifo"}));
}

// The export's own sequence after a failed write: the close does nothing while
// the failure waits, IOResult reads it, the error screen closes again.
int FailedExportCodes(TextFile& file, const std::string& name, std::size_t bytes) {
  // Callers pass far more than 64 KiB so that the Write itself fails and the file is still open
  // for the second Close. A failure in the Close would leave it closed, and the second Close would
  // add 103: 200 + 103 = 303, or 47 once cut to an exit status, neither of them the expected 101.
  file.Assign(name);
  file.Rewrite();
  file.Write(std::string(bytes, 'x'));
  file.Close();
  const int first = file.IOResult();
  file.Close();
  const int second = file.IOResult();
  return second == 0 ? first : 200 + second;
}

TEST_F(TextFileTest, AWriteBeyondTheFileSizeLimitKeepsTheOldFile) {
  // The hard limit can't be raised again without privilege, so it is set in a child and the test
  // program keeps its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills the process; ignored, it lets the write fail with an error that can
    // become a DOS code.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    TextFile file;
    // _exit runs no destructors, so the fixture's directory stays for the parent, and no
    // temporary's name may depend on the destructor of file to go away.
    _exit(FailedExportCodes(file, PathOf("plain"), 200000));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 101);
  EXPECT_EQ(Content("plain"), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder"}));
}

TEST_F(TextFileTest, AFullDiskKeepsTheOldFile) {
  const std::filesystem::path disk = Directory() / "disk";
  std::filesystem::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "no right to mount a small disk";
  std::ofstream(disk / "scene.pov") << "precious";
  TextFile file;
  const int code = FailedExportCodes(file, (disk / "scene.pov").string(), 1 << 20);
  // Listing and content are read while the disk is mounted, and the checks wait until after
  // umount, so a failed one can't leave it mounted.
  const std::set<std::string> entries = Entries(disk);
  std::string content;
  std::getline(std::ifstream(disk / "scene.pov"), content);
  umount(disk.c_str());
  EXPECT_EQ(code, 101);
  EXPECT_EQ(content, "precious");
  EXPECT_EQ(entries, (std::set<std::string>{"scene.pov"}));
}

// The L key's file with a second name on a file system without fallocate.
TEST_F(TextFileTest, AFileWithTwoNamesIsWrittenOnAFileSystemWithoutFallocate) {
  Ext2Disk disk(Directory(), 1024);
  if (!disk.Skip().empty()) GTEST_SKIP() << disk.Skip();
  const std::filesystem::path scene = disk.Root() / "veltrix.pov";
  std::ofstream(scene, std::ios::binary) << std::string(20000, 'o');
  std::filesystem::create_hard_link(scene, disk.Root() / "other.pov");
  EXPECT_EQ(WriteWhole(scene.string(), std::string(30000, 'n')), 0);
  // Read through the second name: a rename over veltrix.pov would leave other.pov with the old
  // 20,000 bytes, so the new text must go into the shared file.
  std::string other;
  std::getline(std::ifstream(disk.Root() / "other.pov"), other);
  EXPECT_TRUE(other == std::string(30000, 'n'));
  EXPECT_EQ(Entries(disk.Root()), (std::set<std::string>{"veltrix.pov", "other.pov"}));
}

// The export's targets beyond a plain file: the DOS code and what is left.
TEST_F(TextFileTest, LinksFifosAndAVanishedDirectoryGiveTheirCodes) {
  // The target is relative, so it resolves in the link's own directory, and the write must create
  // made.pov there.
  std::filesystem::create_symlink("made.pov", Directory() / "dangling");
  EXPECT_EQ(WriteWhole(PathOf("dangling"), "new"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(Directory() / "dangling"));
  EXPECT_EQ(Content("made.pov"), "new");

  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  EXPECT_EQ(RewriteCode(PathOf("fifo")), 152) << "no reader: the drive is not ready, at once";

  std::filesystem::create_directory(Directory() / "vanishing");
  TextFile file;
  file.Assign(PathOf("vanishing/scene.pov"));
  file.Rewrite();
  file.Write("lost");
  // Removed between Write and Close, so the failure can only surface when the new file is due to
  // take its name.
  std::filesystem::remove_all(Directory() / "vanishing");
  file.Close();
  EXPECT_EQ(file.IOResult(), 3) << "the path is gone, and the close says so";
  EXPECT_EQ(Entries(), (std::set<std::string>{"plain", "folder", "dangling", "made.pov", "fifo"}));
}

}  // namespace
}  // namespace veltrix::platform::testing
