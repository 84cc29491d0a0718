// Recordings of the whole program read back with giflib: a scripted rotation
// gives one frame per screen, each the snapshot of its moment, with delays
// summing to the virtual time; the replay plays at its pace; --record covers
// the whole run.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numeric>

#include "host/capture_shape.h"
#include "host/command_line.h"
#include "host/image_scaling.h"
#include "scenario.h"
#include "support/gif_reader.h"
#include "support/png_reader.h"

namespace veltrix {
namespace {

using host::testing_support::GifMovie;
using host::testing_support::PlayGif;
using host::testing_support::ReadPng;

class RecordingTest : public ScenarioTest {
 protected:
  GifMovie Movie(const std::string& file) {
    std::ifstream input(Directory() / file, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    std::optional<GifMovie> movie = PlayGif(bytes);
    EXPECT_TRUE(movie.has_value()) << file << " is no GIF giflib reads";
    return movie.value_or(GifMovie{});
  }

  // The frame shows the snapshot NAME.png pixel for pixel.
  void ExpectSnapshot(const host::testing_support::GifPlayedFrame& frame, const std::string& name) {
    std::optional<host::testing_support::PngPicture> snap = ReadPng(Directory() / (name + ".png"));
    ASSERT_TRUE(snap.has_value()) << name;
    EXPECT_EQ(frame.picture.width, snap->width) << name;
    EXPECT_EQ(frame.picture.height, snap->height) << name;
    EXPECT_TRUE(frame.picture.rgb == snap->rgb) << "the frame is not the snapshot " << name;
  }
};

std::vector<int> Delays(const GifMovie& movie) {
  std::vector<int> delays;
  for (const auto& frame : movie.frames) delays.push_back(frame.delayCentiseconds);
  return delays;
}

TEST_F(RecordingTest, ARotationHasOneFramePerScreenEachItsSnapshotTimedByTheVirtualClock) {
  const Outcome outcome =
      Run("Return @snap figure @record turn Right @snap right @wait 100 Right @snap twice @wait 250 "
          "Up @snap up @wait 50 @stop Esc");
  EXPECT_EQ(outcome.result.exitCode, 0) << outcome.result.message;
  GifMovie movie = Movie("turn.gif");
  ASSERT_EQ(movie.frames.size(), 4u);
  EXPECT_EQ(movie.width, 640);
  EXPECT_EQ(movie.height, 350);
  const std::vector<std::string> snaps{"figure", "right", "twice", "up"};
  for (std::size_t index = 0; index < snaps.size(); ++index) ExpectSnapshot(movie.frames[index], snaps[index]);
  // The figure came back at once; the turns stayed as long as the script waited.
  EXPECT_EQ(Delays(movie), (std::vector<int>{0, 10, 25, 5}));
}

// The replay shows the last frames 350 ms each until a key comes: a wait of
// 1000 ms lets three pages go by.
TEST_F(RecordingTest, TheReplayPlaysAtItsPace) {
  const Outcome outcome = Run("Return Right Left @snap before @record replay [ @wait 1000 Esc @snap after @stop Esc");
  EXPECT_EQ(outcome.result.exitCode, 0) << outcome.result.message;
  GifMovie movie = Movie("replay.gif");
  ASSERT_GE(movie.frames.size(), 3u);
  std::vector<int> delays = Delays(movie);
  EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0), 105);
  for (int delay : delays) EXPECT_EQ(delay % 35, 0) << "a frame between two pages of the replay";
  ExpectSnapshot(movie.frames.front(), "before");
  ExpectSnapshot(movie.frames.back(), "after");
  // The pages alternate: no two played frames in a row are alike.
  for (std::size_t index = 1; index < movie.frames.size(); ++index) {
    EXPECT_FALSE(movie.frames[index].picture.rgb == movie.frames[index - 1].picture.rgb) << index;
  }
}

// From the help screen the program first waits on to the text it ends with.
TEST_F(RecordingTest, TheWholeRunIsRecordedFromTheFirstWaitToTheEnd) {
  host::HeadlessOptions options;
  options.recordFile = Directory() / "run.gif";
  const Outcome outcome = Run("@snap help Return @snap figure @wait 400 Right @snap right Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 0) << outcome.result.message;
  GifMovie movie = Movie("run.gif");
  ASSERT_GE(movie.frames.size(), 4u);
  ExpectSnapshot(movie.frames[0], "help");
  EXPECT_EQ(movie.width, 720);
  EXPECT_EQ(movie.height, 400);
  std::vector<int> delays = Delays(movie);
  EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0), 40);
}

// 4:3 pictures and recordings are the native screen through the window's sharp
// scaling: whole pixels across (640 to 1280 doubles each column), blended down.
TEST_F(RecordingTest, FourByThreeCapturesAreTheWindowsSharpScalingOfTheScreen) {
  const Outcome native = Run("Return @snap native Esc");
  EXPECT_EQ(native.result.exitCode, 0) << native.result.message;
  host::HeadlessOptions options;
  options.captureAspect = host::CaptureAspect{true, 960};
  options.recordAspect = options.captureAspect;
  const Outcome wide = Run("Return @snap figure @record turn Right @snap right @stop Esc", options);
  EXPECT_EQ(wide.result.exitCode, 0) << wide.result.message;
  std::optional<host::testing_support::PngPicture> screen = ReadPng(Directory() / "native.png");
  std::optional<host::testing_support::PngPicture> figure = ReadPng(Directory() / "figure.png");
  ASSERT_TRUE(screen && figure);
  ASSERT_EQ(std::make_pair(figure->width, figure->height), std::make_pair(1280, 960));
  platform::RgbImage expected = host::ScaleImage(platform::RgbImage{screen->width, screen->height, screen->rgb}, 1280,
                                                 960, host::Scaling::kSharp);
  EXPECT_TRUE(figure->rgb == expected.rgb) << "the 4:3 snapshot is not the sharply scaled screen";
  for (int y = 0; y < figure->height; y += 37) {
    for (int x = 0; x < figure->width; x += 2) ASSERT_EQ(figure->Pixel(x, y), figure->Pixel(x + 1, y)) << x << "," << y;
  }
  GifMovie movie = Movie("turn.gif");
  ASSERT_EQ(movie.frames.size(), 2u);
  ExpectSnapshot(movie.frames[0], "figure");
  ExpectSnapshot(movie.frames[1], "right");
}

// --record as the command line gives it: the 4:3 picture the window shows,
// whatever the mode, so the help screen (720x400) and the figure (640x350)
// fill the same 640x480 frames, each the 4:3 capture of its moment.
TEST_F(RecordingTest, TheCommandLinesRecordingIsTheFourByThreeCaptureOfEachMoment) {
  const host::HostOptions command = host::ParseCommandLine({"--record", (Directory() / "run.gif").string()});
  host::HeadlessOptions options;
  options.recordFile = command.recordFile;
  options.recordAspect = command.RecordAspect();
  const Outcome outcome = Run("@snap help Return @snap figure @wait 400 Right @snap right @wait 100 Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 0) << outcome.result.message;
  GifMovie movie = Movie("run.gif");
  EXPECT_EQ(std::make_pair(movie.width, movie.height), std::make_pair(640, 480));
  ASSERT_GE(movie.frames.size(), 3u);
  const std::vector<std::string> snaps{"help", "figure", "right"};
  for (std::size_t index = 0; index < snaps.size(); ++index) {
    std::optional<host::testing_support::PngPicture> snap = ReadPng(Directory() / (snaps[index] + ".png"));
    ASSERT_TRUE(snap.has_value()) << snaps[index];
    const platform::RgbImage capture =
        host::CaptureImage(platform::RgbImage{snap->width, snap->height, snap->rgb}, host::CaptureAspect{true});
    EXPECT_TRUE(movie.frames[index].picture.rgb == capture.rgb)
        << "frame " << index << " is not the 4:3 " << snaps[index];
  }
}

// Natively, a recording that goes from the help screen into the figure keeps
// the help screen's canvas and shows the figure in its middle, black around.
TEST_F(RecordingTest, ANativeRecordingAcrossAChangeOfModeCentresEachScreen) {
  host::HeadlessOptions options;
  options.recordFile = Directory() / "run.gif";
  const Outcome outcome = Run("@snap help Return @snap figure @wait 400 Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 0) << outcome.result.message;
  GifMovie movie = Movie("run.gif");
  ASSERT_GE(movie.frames.size(), 2u);
  ASSERT_EQ(std::make_pair(movie.width, movie.height), std::make_pair(720, 400));
  std::optional<host::testing_support::PngPicture> figure = ReadPng(Directory() / "figure.png");
  ASSERT_TRUE(figure.has_value());
  ASSERT_EQ(std::make_pair(figure->width, figure->height), std::make_pair(640, 350));
  std::vector<std::uint8_t> expected(std::size_t{720} * 400 * 3, 0);
  for (int y = 0; y < 350; ++y) {
    std::copy_n(figure->rgb.begin() + static_cast<std::ptrdiff_t>(y) * 640 * 3, 640 * 3,
                expected.begin() + (static_cast<std::ptrdiff_t>(y + 25) * 720 + 40) * 3);
  }
  EXPECT_TRUE(movie.frames[1].picture.rgb == expected) << "the figure is not in the middle of the canvas";
}

TEST_F(RecordingTest, ARecordingLeftRunningIsWrittenWhenTheRunEnds) {
  const Outcome outcome = Run("Return @record open Right @wait 30 Esc");
  EXPECT_EQ(outcome.result.exitCode, 0) << outcome.result.message;
  GifMovie movie = Movie("open.gif");
  ASSERT_GE(movie.frames.size(), 2u);
  EXPECT_EQ(movie.frames.back().picture.width, 720) << "the last frame is the text screen the program ends on";
}

}  // namespace
}  // namespace veltrix
