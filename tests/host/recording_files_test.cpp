// The recordings' files and failures: a thread that cannot start is a message,
// the file is checked when the recording starts and filled as it is coded, two
// recordings of one run never share a file, and a long still screen at the end
// stays small.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <numeric>
#include <system_error>

#include "capture/recording_file.h"
#include "capture/screen_recordings.h"
#include "headless/headless.h"
#include "host_test_support.h"
#include "support/gif_reader.h"
#include "support/scripted_host_link.h"

namespace veltrix::host {
namespace {

using testing_support::GifMovie;
using testing_support::PlayGif;
using testing_support::RunBody;
using testing_support::ScratchDirectory;

std::vector<std::uint8_t> BytesOfFile(const std::filesystem::path& file) {
  std::ifstream input(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
}

std::vector<std::string> NamesIn(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::thread RefusedThread(const std::function<void()>&) {
  throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

// Every way of starting a recording reports a thread the system refuses as
// an error naming the cause, and leaves no file behind.
TEST(RecordingThread, ThatCannotStartIsAnErrorAndLeavesNoFile) {
  ScratchDirectory directory;
  platform::testing_support::ScriptedHostLink link;
  platform::Pc pc(platform::PcConfig{}, link);
  ScreenRecordings recordings([](const platform::Pc&) { return 0; }, RefusedThread);
  auto expectRefused = [&](const std::function<void()>& start) {
    try {
      start();
      ADD_FAILURE() << "the recording started without a thread";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()).rfind("cannot start the recording's thread: ", 0), 0u) << error.what();
    }
  };
  expectRefused([&] { recordings.RecordWholeRun(directory.Path() / "run.gif", {}); });
  expectRefused(
      [&] { recordings.Start(RecordingKind::kScript, pc, {}, RecordingFile::In(directory.Path(), "part.gif")); });
  EXPECT_FALSE(recordings.Running(RecordingKind::kWholeRun));
  EXPECT_FALSE(recordings.Running(RecordingKind::kScript));
  EXPECT_EQ(recordings.WriteAtEnd(pc), "");
  EXPECT_TRUE(NamesIn(directory.Path()).empty());
}

// The recording's bytes are in the temporary file beside the target while it
// is coded; the target appears only whole, at the commit.
TEST(RecordingFile, HoldsTheBytesBesideTheTargetUntilTheCommit) {
  ScratchDirectory directory;
  std::unique_ptr<RecordingFile> file = RecordingFile::At(directory.Path() / "run.gif");
  const std::vector<std::uint8_t> start{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  file->Append(start);
  file->Append(std::vector<std::uint8_t>{1, 2, 3});
  file->Rewrite(6, std::vector<std::uint8_t>{9, 8, 7, 6});
  std::vector<std::string> names = NamesIn(directory.Path());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0].rfind(".run.gif.", 0), 0u) << names[0];
  EXPECT_EQ(std::filesystem::file_size(directory.Path() / names[0]), start.size() + 3);
  EXPECT_EQ(file->Commit(), directory.Path() / "run.gif");
  EXPECT_EQ(BytesOfFile(directory.Path() / "run.gif"),
            (std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a', 9, 8, 7, 6, 1, 2, 3}));
  EXPECT_EQ(NamesIn(directory.Path()), std::vector<std::string>{"run.gif"});
}

// A FIFO is written as it comes, so the file holds its bytes until the end.
TEST(RecordingFile, WritesADeviceWholeAtTheCommit) {
  ScratchDirectory directory;
  std::filesystem::path fifo = directory.Path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ifstream reader;
  std::thread open([&] { reader.open(fifo, std::ios::binary); });
  int writer = -1;
  while (writer < 0) writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // a reader is there once this opens
  open.join();
  ::close(writer);
  std::unique_ptr<RecordingFile> file = RecordingFile::At(fifo);
  file->Append(std::vector<std::uint8_t>{'a', 'b', 'c', 'd'});
  file->Rewrite(1, std::vector<std::uint8_t>{'X'});
  file->Commit();
  std::string read{std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
  EXPECT_EQ(read, "aXcd");
}

struct UnwritableCase {
  const char* name;
  std::function<std::filesystem::path(const std::filesystem::path& directory)> make;
};

class RecordFileAtStart : public ::testing::TestWithParam<UnwritableCase> {};

// --record checks its whole file before the run, so a long run is not lost at its end.
TEST_P(RecordFileAtStart, ThatCannotBeWrittenFailsBeforeTheRun) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.recordFile = GetParam().make(directory.Path());
  bool ran = false;
  HeadlessResult result = RunBody(
      "a",
      [&](platform::Pc& pc) {
        ran = true;
        pc.keyboard.ReadKey();
      },
      options);
  EXPECT_FALSE(ran) << "the program ran";
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.message.rfind("cannot write " + options.recordFile->string(), 0), 0u) << result.message;
}

INSTANTIATE_TEST_SUITE_P(Targets, RecordFileAtStart,
                         ::testing::Values(UnwritableCase{"DanglingLinkIntoAMissingDirectory",
                                                          [](const std::filesystem::path& directory) {
                                                            std::filesystem::create_symlink(
                                                                directory / "missing" / "run.gif",
                                                                directory / "link.gif");
                                                            return directory / "link.gif";
                                                          }},
                                           UnwritableCase{"ADirectoryAtTheName",
                                                          [](const std::filesystem::path& directory) {
                                                            std::filesystem::create_directory(directory / "run.gif");
                                                            return directory / "run.gif";
                                                          }},
                                           UnwritableCase{"ANameTooLong",
                                                          [](const std::filesystem::path& directory) {
                                                            return directory / (std::string(300, 'n') + ".gif");
                                                          }}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& param) { return param.param.name; });

// --record ./x.gif and @record x name one file: the second is refused, the first kept.
TEST(RecordingsOfOneRun, NeverShareAFile) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.Path() / "sub");
  std::filesystem::create_symlink("sub", directory.Path() / "alias");
  HeadlessOptions options;
  options.snapDirectory = directory.Path() / "alias";
  options.recordFile = directory.Path() / "sub" / "." / "x.gif";
  int keysRead = 0;
  HeadlessResult result = RunBody(
      "a @record x b c",
      [&](platform::Pc& pc) {
        pc.console.TextMode();
        for (const char* text : {"1", "2", "3"}) {
          pc.console.Write(text);
          pc.keyboard.ReadKey();
          ++keysRead;
        }
      },
      options);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.message.find("another recording of this run"), std::string::npos) << result.message;
  EXPECT_EQ(keysRead, 1);
  std::optional<GifMovie> whole = PlayGif(BytesOfFile(directory.Path() / "sub" / "x.gif"));
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->frames.size(), 2u) << "the whole run's recording: \"1\", then \"12\" at the end";
  EXPECT_EQ(NamesIn(directory.Path() / "sub"), std::vector<std::string>{"x.gif"});
}

// A thousand of the longest waits over one screen: the screen before them is
// continued exactly, the last one held by a GIF that plays once.
TEST(LongWaits, OverAStillScreenGiveASmallFile) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.recordFile = directory.Path() / "run.gif";
  std::string script;
  for (int wait = 0; wait < 1000; ++wait) script += "@wait 4294967295 Q\n";
  HeadlessResult result = RunBody(
      script,
      [](platform::Pc& pc) {
        pc.console.TextMode();
        pc.console.Write("help");
        pc.keyboard.ReadKey();
        pc.console.Write(" figure");
        while (true) pc.keyboard.ReadKey();
      },
      options);
  EXPECT_EQ(result.exitCode, 3) << result.message;
  std::vector<std::uint8_t> bytes = BytesOfFile(options.recordFile.value());
  EXPECT_LT(bytes.size(), 250'000u);
  std::optional<testing_support::GifTimeline> timeline = testing_support::ReadGifTimeline(bytes);
  ASSERT_TRUE(timeline.has_value());
  EXPECT_FALSE(timeline->loops);
  const std::vector<int>& delays = timeline->delaysCentiseconds;
  ASSERT_GE(delays.size(), 2u);
  const std::int64_t wait = (4294967295ll + 5) / 10;  // centiseconds
  EXPECT_EQ(std::accumulate(delays.begin(), delays.end() - 1, std::int64_t{0}), wait)
      << "the first screen lasts its wait exactly";
  EXPECT_EQ(delays.back(), kLongestGifDelay);
}

}  // namespace
}  // namespace veltrix::host
