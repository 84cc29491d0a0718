// The safe writer against every kind of target: the result, the file it
// leaves, the old file and the listing of the directory after the write.
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "child_process.h"
#include "ext2_disk.h"
#include "platform/safe_file.h"
#include "temporary_directory.h"

namespace veltrix::platform::testing {
namespace {

// Runs the whole-file writer against real files, links, pipes, devices and small mounted disks,
// and compares the errno it returns with what the disk holds afterwards. A table of targets goes
// through one loop that prepares, writes in a child process, checks and empties the directory. The
// child keeps lowered rights and size limits away from the test process, which still has to check
// and clean up. Later tests drive the separate steps Open, Write and Commit, to act between them.
// File status is read without following links, so a link reports on itself.
struct stat StatusOf(const std::filesystem::path& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return status;
}

// The using declarations make the fixture's helpers public, because the lambdas in the case table
// are not members and could not call them otherwise.
class SafeFileTest : public TemporaryDirectoryTest {
 public:
  using TemporaryDirectoryTest::Content;
  using TemporaryDirectoryTest::Directory;
  using TemporaryDirectoryTest::Entries;
  using TemporaryDirectoryTest::MakeFile;
  using TemporaryDirectoryTest::PathOf;

  // Where a case runs as an ordinary user, the directory and its files become that user's.
  void GiveToOrdinaryUser() const {
    // Without root the files already belong to the user running the tests, who could not give them
    // away.
    if (!IsRoot()) return;
    // Sets the directory's mode as well, so a case that closes the directory must do so after this
    // call.
    chmod(Directory().c_str(), 0755);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Directory())) {
      // lchown changes a symbolic link itself and leaves the file it points to alone.
      lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser);
    }
    lchown(Directory().c_str(), kOrdinaryUser, kOrdinaryUser);
  }
};

// One target: what is there before, what the write must give and leave.
struct TargetCase {
  const char* name;
  std::function<std::string(SafeFileTest&)> prepare;  // returns the path to write (inside the directory)
  int error;                                          // expected result: 0 or an errno value
  std::set<std::string> listing;                      // the directory afterwards
  // May be empty, where result and listing say enough; the loop tests it before the call.
  std::function<void(SafeFileTest&)> check;           // what else must hold afterwards
  bool ordinary = false;                              // run as an ordinary user when root
  const char* skip = nullptr;                         // why this case cannot run as this user, if it cannot
};

// Reads outside the fixture's directory too, such as on a mounted disk. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string ContentAt(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// The table is built once, on the first call, and the skip reasons are settled then by the user of
// the test process. The name in the last case has 251 + 4 = 255 bytes, the longest a Linux file
// name can be, so a temporary name made by lengthening it would not fit.
const std::vector<TargetCase>& TargetCases() {
  static const std::vector<TargetCase> cases = {
      {"NewName",
       [](SafeFileTest& t) { return t.PathOf("new.pov"); },
       0,
       {"new.pov"},
       [](SafeFileTest& t) { EXPECT_EQ(t.Content("new.pov"), "new"); }},
      {"RegularKeepsItsMode",
       [](SafeFileTest& t) {
         t.MakeFile("scene.pov", "old");
         // An unusual mode, which a newly created file would not get by chance.
         chmod(t.PathOf("scene.pov").c_str(), 0604);
         return t.PathOf("scene.pov");
       },
       0,
       {"scene.pov"},
       [](SafeFileTest& t) {
         EXPECT_EQ(t.Content("scene.pov"), "new");
         EXPECT_EQ(StatusOf(t.PathOf("scene.pov")).st_mode & 07777, 0604u);
       }},
      {"ReadOnlyIsRefused",
       [](SafeFileTest& t) {
         t.MakeFile("scene.pov", "old");
         // The user may write to the directory and could replace the file by a rename, so the
         // refusal has to come from the file's own mode. Root is not held back by 0444, hence the
         // ordinary user.
         chmod(t.PathOf("scene.pov").c_str(), 0444);
         t.GiveToOrdinaryUser();
         return t.PathOf("scene.pov");
       },
       EACCES,
       {"scene.pov"},
       [](SafeFileTest& t) { EXPECT_EQ(t.Content("scene.pov"), "old"); },
       true},
      {"OtherOwnerKeepsItsOwner",
       [](SafeFileTest& t) {
         t.MakeFile("scene.pov", "old");
         chmod(t.PathOf("scene.pov").c_str(), 0640);
         lchown(t.PathOf("scene.pov").c_str(), kOrdinaryUser, kOrdinaryUser);
         return t.PathOf("scene.pov");
       },
       0,
       {"scene.pov"},
       [](SafeFileTest& t) {
         EXPECT_EQ(t.Content("scene.pov"), "new");
         const struct stat status = StatusOf(t.PathOf("scene.pov"));
         // A file newly created by root would belong to root, so the old owner and group show that
         // they were kept or carried over.
         EXPECT_EQ(status.st_uid, kOrdinaryUser);
         EXPECT_EQ(status.st_gid, kOrdinaryUser);
         EXPECT_EQ(status.st_mode & 07777, 0640u);
       },
       false,
       IsRoot() ? nullptr : "only root can make a file of another owner"},
      {"OtherOwnerWritableIsWrittenInPlace",
       [](SafeFileTest& t) {
         t.MakeFile("scene.pov", "old");
         t.GiveToOrdinaryUser();
         // Must follow GiveToOrdinaryUser, which would otherwise hand the file over again. The
         // directory stays the user's, and mode 0666 lets the user write to root's file.
         lchown(t.PathOf("scene.pov").c_str(), 0, 0);
         chmod(t.PathOf("scene.pov").c_str(), 0666);
         return t.PathOf("scene.pov");
       },
       0,
       {"scene.pov"},
       [](SafeFileTest& t) {
         EXPECT_EQ(t.Content("scene.pov"), "new");
         EXPECT_EQ(StatusOf(t.PathOf("scene.pov")).st_uid, 0u) << "the owner the user could not give stays";
       },
       true,
       IsRoot() ? nullptr : "only root can make a file of another owner"},
      {"SymbolicLinkIsFollowedAndKept",
       [](SafeFileTest& t) {
         t.MakeFile("scene.pov", "old");
         std::filesystem::create_symlink("scene.pov", t.Directory() / "link");
         return t.PathOf("link");
       },
       0,
       {"scene.pov", "link"},
       [](SafeFileTest& t) {
         EXPECT_TRUE(std::filesystem::is_symlink(t.Directory() / "link"));
         EXPECT_EQ(t.Content("scene.pov"), "new");
       }},
      {"DanglingLinkCreatesWhereItPoints",
       [](SafeFileTest& t) {
         std::filesystem::create_directory(t.Directory() / "sub");
         // The link's text is relative and counts from the directory of the link, not from the
         // current directory of the test.
         std::filesystem::create_symlink("sub/target.pov", t.Directory() / "link");
         return t.PathOf("link");
       },
       0,
       {"sub", "link"},
       [](SafeFileTest& t) {
         EXPECT_TRUE(std::filesystem::is_symlink(t.Directory() / "link"));
         EXPECT_EQ(t.Content("sub/target.pov"), "new");
         // The listing of the case covers the top directory alone, so leftovers beside the target
         // need this second look.
         EXPECT_EQ(SafeFileTest::Entries(t.Directory() / "sub"), (std::set<std::string>{"target.pov"}));
       }},
      {"LinkToADeviceWritesTheDevice",
       [](SafeFileTest& t) {
         // The device keeps no bytes to compare; what matters is that the link is not replaced by
         // a regular file.
         std::filesystem::create_symlink("/dev/null", t.Directory() / "link");
         return t.PathOf("link");
       },
       0,
       {"link"},
       [](SafeFileTest& t) { EXPECT_TRUE(std::filesystem::is_symlink(t.Directory() / "link")); }},
      {"HardLinkIsKept",
       [](SafeFileTest& t) {
         t.MakeFile("scene.pov", "old");
         std::filesystem::create_hard_link(t.Directory() / "scene.pov", t.Directory() / "other.pov");
         return t.PathOf("scene.pov");
       },
       0,
       {"scene.pov", "other.pov"},
       [](SafeFileTest& t) {
         EXPECT_EQ(t.Content("scene.pov"), "new");
         EXPECT_EQ(t.Content("other.pov"), "new") << "both names still share one file";
         // One inode for both names proves that the file itself was written. A rename over
         // scene.pov would have left other.pov with the old bytes.
         EXPECT_EQ(StatusOf(t.PathOf("scene.pov")).st_ino, StatusOf(t.PathOf("other.pov")).st_ino);
       }},
      {"ClosedDirectoryWritesInPlace",
       [](SafeFileTest& t) {
         // The old text is longer than the new: without cutting the file to length, writing three
         // bytes over it would leave "new and longer".
         t.MakeFile("scene.pov", "old and longer");
         t.GiveToOrdinaryUser();
         // Comes after GiveToOrdinaryUser, which sets 0755. Mode 0555 allows no new name in the
         // directory, so a temporary file with a rename is ruled out and the old file has to be
         // written itself.
         chmod(t.Directory().c_str(), 0555);
         return t.PathOf("scene.pov");
       },
       0,
       {"scene.pov"},
       [](SafeFileTest& t) { EXPECT_EQ(t.Content("scene.pov"), "new"); },
       true},
      {"ClosedDirectoryRefusesANewName",
       [](SafeFileTest& t) {
         t.GiveToOrdinaryUser();
         chmod(t.Directory().c_str(), 0555);
         return t.PathOf("new.pov");
       },
       EACCES,
       {},
       nullptr,
       true},
      {"FifoWithoutReaderFailsAtOnce",
       [](SafeFileTest& t) {
         // A plain open for writing would block until a reader came; ENXIO is what an open that
         // does not block gives.
         mkfifo(t.PathOf("fifo").c_str(), 0600);
         return t.PathOf("fifo");
       },
       ENXIO,
       {"fifo"},
       nullptr},
      {"FullDevice", [](SafeFileTest&) { return std::string("/dev/full"); }, ENOSPC, {}, nullptr},
      {"MissingDirectory", [](SafeFileTest& t) { return t.PathOf("nodir/scene.pov"); }, ENOENT, {}, nullptr},
      {"PathThroughAFile",
       [](SafeFileTest& t) {
         t.MakeFile("plain", "old");
         return t.PathOf("plain/scene.pov");
       },
       ENOTDIR,
       {"plain"},
       [](SafeFileTest& t) { EXPECT_EQ(t.Content("plain"), "old"); }},
      {"Directory",
       [](SafeFileTest& t) {
         std::filesystem::create_directory(t.Directory() / "sub");
         return t.PathOf("sub");
       },
       EISDIR,
       {"sub"},
       nullptr},
      {"LongestNameFits",
       [](SafeFileTest& t) { return t.PathOf(std::string(251, 'n') + ".obj"); },
       0,
       {std::string(251, 'n') + ".obj"},
       nullptr},
  };
  return cases;
}

TEST_F(SafeFileTest, EveryKindOfTargetGivesItsResultAndLeavesNothingElse) {
  for (const TargetCase& c : TargetCases()) {
    SCOPED_TRACE(c.name);
    // Prints and goes on, because GTEST_SKIP would leave the whole test and drop the cases still
    // to come.
    if (c.skip != nullptr) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << c.skip << '\n';
      continue;
    }
    const std::string path = c.prepare(*this);
    // A case may run as the ordinary user; in a child that change of user ends with the write.
    const int error = InChild([&] { return WriteWholeFile(path, "new"); }, c.ordinary);
    // Some cases leave the directory at 0555, where a user other than root could not remove the
    // files below.
    chmod(Directory().c_str(), 0700);
    EXPECT_EQ(error, c.error) << std::strerror(error > 0 ? error : 0);
    // The listing is compared as a whole, so a forgotten temporary file fails the case even where
    // the result is right.
    EXPECT_EQ(Entries(), c.listing) << "nothing left behind";
    if (c.check) c.check(*this);
    // The directory is made anew, so that files, owner and mode of one case do not reach the next.
    std::filesystem::remove_all(Directory());
    std::filesystem::create_directory(Directory());
  }
}

TEST_F(SafeFileTest, AFifoWithAReaderGetsTheBytes) {
  ASSERT_EQ(mkfifo(PathOf("fifo").c_str(), 0600), 0);
  // The reader must be open before the write, or the result would be ENXIO as in the table.
  // O_NONBLOCK lets this open return although there is no writer yet.
  const int reader = open(PathOf("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // The pipe's buffer takes the seven bytes, so the write finishes although this same thread reads
  // them only afterwards.
  EXPECT_EQ(WriteWholeFile(PathOf("fifo"), "through"), 0);
  // Zeroed, so that the seven bytes read are followed by a terminator for the string comparison.
  char buffer[16] = {};
  EXPECT_EQ(read(reader, buffer, sizeof buffer), 7);
  close(reader);
  EXPECT_STREQ(buffer, "through");
  EXPECT_TRUE(S_ISFIFO(StatusOf(PathOf("fifo")).st_mode));
}

TEST_F(SafeFileTest, AClosedPipeIsAnErrorNotTheEndOfTheProgram) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Closed before the child starts, so that no copy of the reading end survives there and the
  // write has nobody to read it.
  close(ends[0]);
  // Writing to such a pipe raises SIGPIPE, which by default ends the process; in a child that
  // would cost one result and not the test run.
  const int status = InChild([&] { return WriteToDescriptor(ends[1], "nobody reads this"); });
  close(ends[1]);
  EXPECT_EQ(status, EPIPE);
}

// The file size limit without SIGXFSZ ignored: the writer alone keeps the program alive.
TEST_F(SafeFileTest, TheFileSizeLimitIsEfbigAndKeepsTheOldFile) {
  MakeFile("scene.pov", "old");
  MakeFile("linked.pov", "old");
  std::filesystem::create_hard_link(Directory() / "linked.pov", Directory() / "other.pov");
  // The three names take different ways: a lone file, a file with a second name, and a name that
  // does not exist yet and must not exist afterwards.
  for (const char* name : {"scene.pov", "linked.pov", "new.pov"}) {
    SCOPED_TRACE(name);
    const int status = InChild([&] {
      // The hard limit is lowered too, which an ordinary process cannot undo, so it is set in the
      // child.
      const rlimit limit{1000, 1000};
      setrlimit(RLIMIT_FSIZE, &limit);
      return WriteWholeFile(PathOf(name), std::string(200000, 'x'));
    });
    EXPECT_EQ(status, EFBIG);
  }
  EXPECT_EQ(Content("scene.pov"), "old");
  EXPECT_EQ(Content("linked.pov"), "old");
  EXPECT_EQ(Content("other.pov"), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"scene.pov", "linked.pov", "other.pov"}));
}

// A small disk filled by the write: a lone file and one with two names keep their old bytes.
TEST_F(SafeFileTest, AFullDiskKeepsTheOldFile) {
  const std::filesystem::path disk = Directory() / "disk";
  std::filesystem::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
  }
  std::ofstream(disk / "scene.pov") << "precious";
  std::ofstream(disk / "linked.pov") << "precious";
  std::filesystem::create_hard_link(disk / "linked.pov", disk / "other.pov");
  // 1 << 20 is 1048576 bytes against a disk of 65536, so the write cannot fit whatever the old
  // file gives back.
  const int lone = WriteWholeFile((disk / "scene.pov").string(), std::string(1 << 20, 'x'));
  const int linked = WriteWholeFile((disk / "linked.pov").string(), std::string(1 << 20, 'x'));
  const std::set<std::string> entries = Entries(disk);
  const std::string scene = ContentAt(disk / "scene.pov");
  const std::string other = ContentAt(disk / "other.pov");
  // Results, names and contents were taken into variables first, because the files of a tmpfs are
  // gone once it is unmounted.
  umount(disk.c_str());
  EXPECT_EQ(lone, ENOSPC);
  EXPECT_EQ(linked, ENOSPC);
  EXPECT_EQ(scene, "precious");
  EXPECT_EQ(other, "precious");
  EXPECT_EQ(entries, (std::set<std::string>{"scene.pov", "linked.pov", "other.pov"}));
}

// Bytes that differ from one offset to the next and are never zero, so that
// a block of zeros or a shifted copy shows.
std::string Pattern(std::size_t length, char first) {
  std::string bytes(length, first);
  // The values run from 'A' to 'A' + 52 and repeat after 53 bytes, which divides no power of two,
  // so a copy shifted by a whole block differs. 'o' is 111 and starts at 111 % 53 = 5, 'n' is 110
  // and starts at 4, so old and new bytes differ at each offset.
  for (std::size_t index = 0; index < length; ++index) bytes[index] = static_cast<char>('A' + (first + index) % 53);
  return bytes;
}

// Lengths in bytes before and after the write. In blocks of 1 KiB, 20000 bytes take 20 blocks,
// 30000 take 30, 5000 take 5 and 3 take one.
struct LengthCase {
  std::size_t old;
  std::size_t fresh;
};

// ext2 has no fallocate: a file with a second name is still written in place,
// longer or shorter than before, the old file small or of many blocks.
TEST_F(SafeFileTest, WithoutFallocateAFileWithOtherNamesIsWrittenInPlace) {
  // The disk unmounts itself at the end of the test body, before the fixture is torn down with the
  // directory that holds it.
  Ext2Disk disk(Directory(), 1024);
  if (!disk.Skip().empty()) GTEST_SKIP() << disk.Skip();
  const std::filesystem::path scene = disk.Root() / "scene.pov";
  const std::filesystem::path other = disk.Root() / "other.pov";
  for (const LengthCase lengths : {LengthCase{20000, 30000}, LengthCase{20000, 5000}, LengthCase{3, 30000}}) {
    SCOPED_TRACE(std::to_string(lengths.old) + " bytes become " + std::to_string(lengths.fresh));
    std::ofstream(scene, std::ios::binary) << Pattern(lengths.old, 'o');
    std::filesystem::create_hard_link(scene, other);
    EXPECT_EQ(WriteWholeFile(scene.string(), Pattern(lengths.fresh, 'n')), 0);
    // Read through the other name, which shows the new bytes only if the shared file was written.
    // Comparing inside EXPECT_TRUE keeps thousands of bytes out of a failure message.
    EXPECT_TRUE(ContentAt(other) == Pattern(lengths.fresh, 'n'));
    EXPECT_EQ(StatusOf(scene).st_ino, StatusOf(other).st_ino);
    EXPECT_EQ(Entries(disk.Root()), (std::set<std::string>{"scene.pov", "other.pov"}));
    // Both names go, because creating the hard link in the next round would throw if other.pov
    // were still there.
    std::filesystem::remove(scene);
    std::filesystem::remove(other);
  }
}

TEST_F(SafeFileTest, WithoutFallocateAFileInAClosedDirectoryIsWrittenInPlace) {
  Ext2Disk disk(Directory(), 1024);
  if (!disk.Skip().empty()) GTEST_SKIP() << disk.Skip();
  const std::filesystem::path closed = disk.Root() / "closed";
  std::filesystem::create_directory(closed);
  std::ofstream(closed / "scene.pov", std::ios::binary) << Pattern(20000, 'o');
  for (const std::filesystem::path& path : {disk.Root(), closed, closed / "scene.pov"}) {
    chown(path.c_str(), kOrdinaryUser, kOrdinaryUser);
  }
  chmod(closed.c_str(), 0555);
  // The ordinary user must be able to pass through the test directory to reach the mounted disk.
  chmod(Directory().c_str(), 0755);
  const std::string scene = (closed / "scene.pov").string();
  // Run as the ordinary user because root could create a temporary file in spite of mode 0555.
  EXPECT_EQ(InChild([&] { return WriteWholeFile(scene, Pattern(30000, 'n')); }, true), 0);
  EXPECT_TRUE(ContentAt(scene) == Pattern(30000, 'n'));
  EXPECT_EQ(Entries(closed), (std::set<std::string>{"scene.pov"}));
}

// Without a reservation the free space is checked and the new end written
// first, so that a failure takes back what grew and changes no old byte.
TEST_F(SafeFileTest, WithoutFallocateAFailureKeepsEveryOldByte) {
  Ext2Disk disk(Directory(), 1024);
  if (!disk.Skip().empty()) GTEST_SKIP() << disk.Skip();
  const std::filesystem::path scene = disk.Root() / "scene.pov";
  std::ofstream(scene, std::ios::binary) << Pattern(20000, 'o');
  std::filesystem::create_hard_link(scene, disk.Root() / "other.pov");
  const int limited = InChild([&] {
    // The limit lies between the old 20000 bytes and the new 30000: the file could grow by 5000 of
    // the 10000 bytes it needs, so a partly written end has to be taken back.
    const rlimit limit{25000, 25000};
    setrlimit(RLIMIT_FSIZE, &limit);
    return WriteWholeFile(scene.string(), Pattern(30000, 'n'));
  });
  EXPECT_EQ(limited, EFBIG);
  EXPECT_TRUE(ContentAt(scene) == Pattern(20000, 'o'));
  {
    // The inner scope closes the stream, and with it writes out what it still buffers, before the
    // full disk is tried.
    std::ofstream filler(disk.Root() / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // The loop ends when a write fails, which is when the disk has no room left.
    while (filler.write(block.data(), block.size())) {
    }
  }
  // The 180000 bytes beyond the old length find no free blocks, and the error must come before an
  // old byte is changed.
  EXPECT_EQ(WriteWholeFile(scene.string(), Pattern(200000, 'n')), ENOSPC);
  EXPECT_TRUE(ContentAt(scene) == Pattern(20000, 'o'));
  EXPECT_TRUE(ContentAt(disk.Root() / "other.pov") == Pattern(20000, 'o'));
  EXPECT_EQ(Entries(disk.Root()), (std::set<std::string>{"scene.pov", "other.pov", "filler"}));
}

TEST_F(SafeFileTest, ADirectoryThatVanishedIsAnError) {
  std::filesystem::create_directory(Directory() / "sub");
  SafeFile file;
  ASSERT_EQ(file.Open(PathOf("sub/scene.pov")), 0);
  ASSERT_EQ(file.Write("new"), 0);
  // The directory disappears after a successful Write, so Commit is the first call that can report
  // it.
  std::filesystem::remove_all(Directory() / "sub");
  EXPECT_EQ(file.Commit(), ENOENT);
  // Commit must not bring the directory back either.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SafeFileTest, NothingChangesBeforeTheCommitAndAnAbandonedFileLeavesNothing) {
  MakeFile("scene.pov", "old");
  {
    // The inner scope destroys the file without a Commit, and the destructor has to clear away
    // what Write stored.
    SafeFile file;
    ASSERT_EQ(file.Open(PathOf("scene.pov")), 0);
    ASSERT_EQ(file.Write("half"), 0);
    EXPECT_EQ(Content("scene.pov"), "old");
  }
  EXPECT_EQ(Content("scene.pov"), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"scene.pov"}));
}

// Another writer's rename between the open and the commit: the file kept for
// its second name is no longer the one named, so the new content goes to
// the name and the other name keeps the old bytes.
TEST_F(SafeFileTest, AFileReplacedBeforeTheCommitIsDecidedAgain) {
  MakeFile("scene.pov", "old");
  std::filesystem::create_hard_link(Directory() / "scene.pov", Directory() / "other.pov");
  SafeFile file;
  ASSERT_EQ(file.Open(PathOf("scene.pov")), 0);
  ASSERT_EQ(file.Write("new"), 0);
  MakeFile("theirs", "theirs");
  // From here scene.pov is a different file with a single name, and other.pov is the last name of
  // the old one.
  ASSERT_EQ(rename(PathOf("theirs").c_str(), PathOf("scene.pov").c_str()), 0);
  EXPECT_EQ(file.Commit(), 0);
  EXPECT_EQ(Content("scene.pov"), "new");
  EXPECT_EQ(Content("other.pov"), "old");
  EXPECT_EQ(Entries(), (std::set<std::string>{"scene.pov", "other.pov"}));
}

TEST_F(SafeFileTest, AFailureIsReturnedByEveryLaterCall) {
  SafeFile file;
  EXPECT_EQ(file.Open(PathOf("nodir/x")), ENOENT);
  // The error of Open is kept, so a caller may check the last call alone and still learn the first
  // cause.
  EXPECT_EQ(file.Write("x"), ENOENT);
  EXPECT_EQ(file.Commit(), ENOENT);
  EXPECT_TRUE(Entries().empty());
}

// Inside a directory held open: never through a link, never out of it.
TEST_F(SafeFileTest, WritingInsideADirectoryStaysThere) {
  MakeFile("outside", "old");
  std::filesystem::create_symlink(PathOf("outside"), Directory() / "snap.png");
  // O_PATH gives a descriptor that marks the place of the directory without opening it for
  // reading, enough to name files relative to it.
  const int directory = open(Directory().c_str(), O_PATH | O_DIRECTORY);
  ASSERT_GE(directory, 0);
  // The link is refused here, whereas WriteWholeFile follows one in the table above.
  EXPECT_EQ(WriteWholeFileIn(directory, "snap.png", "new"), ELOOP);
  EXPECT_EQ(WriteWholeFileIn(directory, "../escape.png", "new"), EINVAL);
  // The length of 3 keeps the zero byte in the name; built from the bare literal, the string would
  // end at "a" and be a valid name.
  EXPECT_EQ(WriteWholeFileIn(directory, std::string("a\0b", 3), "new"), EINVAL);
  EXPECT_EQ(WriteWholeFileIn(directory, "", "new"), EINVAL);
  // The refusals before it leave the descriptor usable for an ordinary name.
  EXPECT_EQ(WriteWholeFileIn(directory, "plain.png", "new"), 0);
  close(directory);
  EXPECT_EQ(Content("outside"), "old");
  EXPECT_TRUE(std::filesystem::is_symlink(Directory() / "snap.png"));
  EXPECT_EQ(Content("plain.png"), "new");
  EXPECT_EQ(Entries(), (std::set<std::string>{"outside", "snap.png", "plain.png"}));
}

}  // namespace
}  // namespace veltrix::platform::testing
