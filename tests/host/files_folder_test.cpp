// The files folder of a run: the pictures folder read from user-dirs.dirs as
// the desktop writes it, the home folder when it names none, and the change
// into the folder that keeps the options' paths.
#include "native/files_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "host_test_support.h"

namespace veltrix::host {
namespace {

using testing_support::ScratchDirectory;

// An empty `folder` means that the text names no pictures folder; the caller then has to choose
// another one.
struct UserDirsCase {
  const char* text;
  std::optional<std::filesystem::path> folder;
};

TEST(PicturesFolder, IsReadAsTheDesktopWritesIt) {
  const std::filesystem::path home = "/home/u";
  // Only the text is judged, so none of these folders has to exist. Leading blanks are allowed, an
  // escaped quote is unescaped, and of two entries the last wins. $HOME counts only as a whole
  // path component, which is why $HOMEWORK is rejected, and a relative path or a missing quote on
  // either side gives no folder.
  const std::vector<UserDirsCase> cases{
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", home / "Pictures"},
      {"  XDG_PICTURES_DIR=\"$HOME/Bilder/Veltrix\"", home / "Bilder/Veltrix"},
      {"XDG_PICTURES_DIR=\"/srv/pictures\"\n", std::filesystem::path("/srv/pictures")},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pictures\\\"\"\n", home / "My \"Pictures\""},
      {"XDG_PICTURES_DIR=\"$HOME/one\"\nXDG_PICTURES_DIR=\"$HOME/two\"\n", home / "two"},
      // The home folder itself turns the folder off; what is not a folder names none.
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
      {"# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
      {"XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const UserDirsCase& entry : cases) EXPECT_EQ(PicturesFolderOf(entry.text, home), entry.folder) << entry.text;
}

// Stands in for the process environment, so the tests depend on no real HOME. The returned
// function owns its map and can outlive the argument; a name not in the map is reported as unset,
// which is different from an empty value.
Environment FakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
    auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(DesktopFilesFolder, IsThePicturesFolderWhenItExistsElseTheHomeFolder) {
  ScratchDirectory directory;
  const std::filesystem::path home = directory.Path() / "home";
  const std::filesystem::path config = directory.Path() / "config";
  std::filesystem::create_directories(config);
  std::filesystem::create_directories(home / ".config");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // folder is looked up.
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  const Environment environment = FakeEnvironment({{"HOME", home.string()}, {"XDG_CONFIG_HOME", config.string()}});
  // The same environment is asked again after the folder is made: existence is checked at each
  // call, and a configured folder that is missing is passed over for home.
  EXPECT_EQ(DesktopFilesFolder(environment), home) << "no Pictures folder yet";
  std::filesystem::create_directories(home / "Pictures");
  EXPECT_EQ(DesktopFilesFolder(environment), home / "Pictures");
  // Without XDG_CONFIG_HOME the file is in ~/.config, here naming another folder.
  std::filesystem::create_directories(home / "Bilder");
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // The file under config still names Pictures, which exists, so the answer Bilder proves that the
  // one in ~/.config was read.
  EXPECT_EQ(DesktopFilesFolder(FakeEnvironment({{"HOME", home.string()}})), home / "Bilder");
  // Without HOME there is nothing to fall back on, so the result is empty and not a guess.
  EXPECT_EQ(DesktopFilesFolder(FakeEnvironment({})), std::nullopt);
}

// The working folder is the process's: each test puts it back.
class EnterFilesFolderTest : public testing::Test {
 protected:
  // TearDown also runs after a failed assertion, so a test that stops halfway does not leave later
  // tests in its folder.
  void TearDown() override { std::filesystem::current_path(started_); }
  // Read while the fixture is constructed, which is before the test body changes the folder.
  const std::filesystem::path started_ = std::filesystem::current_path();
};

TEST_F(EnterFilesFolderTest, RunsInTheFolderWithTheOptionsPathsKept) {
  ScratchDirectory directory;
  // The system reports the current folder with symbolic links resolved. If the temporary path
  // holds a link, the comparisons below would fail without the canonical form.
  const std::filesystem::path start = std::filesystem::canonical(directory.Path());
  std::filesystem::create_directories(start / "files");
  std::filesystem::create_directories(start / "snaps");
  // This must come before parsing, because --snap-dir and --files-dir are checked for existence
  // then, and both are relative to this folder.
  std::filesystem::current_path(start);
  HostOptions options = ParseCommandLine(
      {"--files-dir", "files", "--snap-dir", "snaps", "--record", "run.gif", "--save-keys", "snaps/run.keys"});
  // With an empty environment the folder can come only from --files-dir.
  EnterFilesFolder(options, FakeEnvironment({}));
  EXPECT_EQ(std::filesystem::current_path(), start / "files");
  // Relative paths are fixed to the folder the user started in. Left as "snaps", this one would
  // mean start/files/snaps after the change.
  EXPECT_EQ(options.snapDirectory, start / "snaps");
  EXPECT_EQ(options.recordFile, start / "run.gif");
  EXPECT_EQ(options.saveKeysFile, start / "snaps/run.keys");
  // The capture directory was not given, so its default "." takes its meaning after the change,
  // unlike the three paths above.
  EXPECT_EQ(options.captureDirectory, start / "files") << "the capture keys write into the files folder";
}

TEST_F(EnterFilesFolderTest, TheDesktopsFolderUnlessOneIsGivenAndNoneWithoutEither) {
  ScratchDirectory directory;
  const std::filesystem::path start = std::filesystem::canonical(directory.Path());
  std::filesystem::create_directories(start / "home/Pictures");
  std::filesystem::create_directories(start / "config");
  std::filesystem::create_directories(start / "given");
  std::ofstream(start / "config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
  // All three runs share this environment, so the differences between them come from the options
  // alone.
  const Environment environment =
      FakeEnvironment({{"HOME", (start / "home").string()}, {"XDG_CONFIG_HOME", (start / "config").string()}});
  std::filesystem::current_path(start);
  HostOptions plain = ParseCommandLine({});
  EnterFilesFolder(plain, environment);
  // A pictures folder is configured and exists, yet it is not used: it takes --desktop to bring it
  // in.
  EXPECT_EQ(std::filesystem::current_path(), start) << "from a terminal the current folder";
  EXPECT_EQ(plain.captureDirectory, start) << "named with its full path";
  HostOptions desktop = ParseCommandLine({"--desktop"});
  EnterFilesFolder(desktop, environment);
  EXPECT_EQ(std::filesystem::current_path(), start / "home/Pictures");
  // The run before this one left the process in the pictures folder, where the relative "given"
  // would not be found.
  std::filesystem::current_path(start);
  HostOptions given = ParseCommandLine({"--desktop", "--files-dir", "given"});
  EnterFilesFolder(given, environment);
  // An explicit --files-dir wins over the desktop's choice when both are present.
  EXPECT_EQ(std::filesystem::current_path(), start / "given");
}

TEST(FilesDirOption, RefusesAFolderThatIsNotThere) {
  EXPECT_THROW(ParseCommandLine({"--files-dir", "/nonexistent-veltrix-folder"}), CommandLineError);
  // --desktop is a flag, so even a value that sounds like agreement is refused.
  EXPECT_THROW(ParseCommandLine({"--desktop=yes"}), CommandLineError);
}

}  // namespace
}  // namespace veltrix::host
