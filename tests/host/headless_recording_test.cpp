// Recordings of small program entries: the screen is taken where time can
// pass (waits and pauses), a file that cannot be written ends the run with a
// message and keeps the earlier ones, and the run's end closes what runs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "headless/headless.h"
#include "host_test_support.h"
#include "support/gif_reader.h"

namespace veltrix::host {
namespace {

using testing_support::GifMovie;
using testing_support::PlayGif;
using testing_support::RunBody;
using testing_support::ScratchDirectory;

std::optional<GifMovie> MovieOf(const std::filesystem::path& file) {
  std::ifstream input(file, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  return PlayGif(bytes);
}

// What is drawn and wiped again before the program next waits or pauses lasts
// no time on the clock and is no frame.
TEST(HeadlessRecording, TakesTheScreenWhereTheProgramWaitsOrPauses) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.snapDirectory = directory.Path();
  HeadlessResult result = RunBody(
      "@record steps a @wait 40 b",
      [](platform::Pc& pc) {
        pc.console.TextMode();
        pc.console.Write("first");
        pc.keyboard.ReadKey();
        pc.console.Write(" never seen");
        pc.console.TextMode();
        pc.console.Write("second");
        pc.console.Delay(120);
        pc.console.Write(" third");
        pc.keyboard.ReadKey();
      },
      options);
  EXPECT_EQ(result.exitCode, 0) << result.message;
  std::optional<GifMovie> movie = MovieOf(directory.Path() / "steps.gif");
  ASSERT_TRUE(movie.has_value());
  ASSERT_EQ(movie->frames.size(), 3u);
  std::vector<int> delays;
  for (const auto& frame : movie->frames) delays.push_back(frame.delayCentiseconds);
  // "first" until the key; "second" for its pause of 120 ms (b comes when the
  // 40 ms wait runs out within it, so the program reads it without waiting);
  // "second third" at the end, for no time.
  EXPECT_EQ(delays, (std::vector<int>{0, 12, 0}));
}

// The file is opened at @record, so the run ends there, not at the @stop.
TEST(HeadlessRecording, AFileThatCannotBeWrittenEndsTheRunAndKeepsTheEarlierOnes) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.Path() / "two.gif");
  HeadlessOptions options;
  options.snapDirectory = directory.Path();
  int keysRead = 0;
  HeadlessResult result = RunBody(
      "@record one a @stop @record two b @stop c",
      [&](platform::Pc& pc) {
        pc.console.TextMode();
        for (const char* text : {"1", "2", "3"}) {
          pc.console.Write(text);
          pc.keyboard.ReadKey();
          ++keysRead;
        }
      },
      options);
  EXPECT_EQ(keysRead, 1) << "the run went on after the failed @record";
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.message.rfind("cannot write " + (directory.Path() / "two.gif").string(), 0), 0u) << result.message;
  EXPECT_TRUE(MovieOf(directory.Path() / "one.gif").has_value());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"one.gif", "two.gif"})) << "a temporary file was left";
}

// One script recording at a time: a new @record ends the one before; a
// second @stop has nothing left to end.
TEST(HeadlessRecording, ANewRecordEndsTheOneBeforeAndAStopMoreDoesNothing) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.snapDirectory = directory.Path();
  HeadlessResult result = RunBody(
      "@stop @record one a @record two b @stop @stop c",
      [](platform::Pc& pc) {
        pc.console.TextMode();
        for (const char* text : {"1", "2", "3"}) {
          pc.console.Write(text);
          pc.keyboard.ReadKey();
        }
      },
      options);
  EXPECT_EQ(result.exitCode, 0) << result.message;
  std::optional<GifMovie> one = MovieOf(directory.Path() / "one.gif");
  std::optional<GifMovie> two = MovieOf(directory.Path() / "two.gif");
  ASSERT_TRUE(one.has_value() && two.has_value());
  EXPECT_EQ(one->frames.size(), 2u) << "\"1\", then \"12\" where the second @record came";
  EXPECT_EQ(two->frames.size(), 2u) << "\"12\", then \"123\" at the @stop";
}

TEST(HeadlessRecording, TheWholeRunFailingAtTheEndGivesExitTwo) {
  ScratchDirectory directory;
  std::filesystem::create_directory(directory.Path() / "run.gif");
  HeadlessOptions options;
  options.recordFile = directory.Path() / "run.gif";
  HeadlessResult result = RunBody(
      "a", [](platform::Pc& pc) { pc.keyboard.ReadKey(); }, options);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.message.find("run.gif"), std::string::npos) << result.message;
}

// A program that never waits is still recorded: its one screen at the end.
TEST(HeadlessRecording, ARunWithoutAWaitGivesOneFrame) {
  ScratchDirectory directory;
  HeadlessOptions options;
  options.recordFile = directory.Path() / "run.gif";
  HeadlessResult result = RunBody(
      "", [](platform::Pc& pc) { pc.console.Write("Bye"); }, options);
  EXPECT_EQ(result.exitCode, 0);
  std::optional<GifMovie> movie = MovieOf(directory.Path() / "run.gif");
  ASSERT_TRUE(movie.has_value());
  ASSERT_EQ(movie->frames.size(), 1u);
  EXPECT_EQ(movie->width, 720);
  EXPECT_EQ(movie->frames[0].delayCentiseconds, 0);
}

}  // namespace
}  // namespace veltrix::host
