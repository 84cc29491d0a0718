// GIF recordings read back with giflib's decoder: one frame per distinct
// screen, each the screen itself pixel for pixel once played, delays from the
// clock, only the changed rectangle stored, and the colour reduction.
#include "host/gif_recording.h"

#include <gtest/gtest.h>

#include <numeric>

#include "capture/screen_recorder.h"
#include "support/gif_reader.h"

namespace veltrix::host {
namespace {

using testing_support::GifMovie;
using testing_support::PlayGif;

struct Box {
  int left, top, width, height;
  std::array<std::uint8_t, 3> colour;
};

// A screen of one colour with boxes painted over it.
platform::RgbImage Screen(int width, int height, std::array<std::uint8_t, 3> background,
                          const std::vector<Box>& boxes = {}) {
  platform::RgbImage image{width, height, {}};
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t pixel = 0; pixel < image.rgb.size() / 3; ++pixel)
    std::copy_n(background.begin(), 3, &image.rgb[pixel * 3]);
  for (const Box& box : boxes) {
    for (int y = box.top; y < box.top + box.height; ++y) {
      for (int x = box.left; x < box.left + box.width; ++x) {
        std::copy_n(box.colour.begin(), 3, &image.rgb[(static_cast<std::size_t>(y) * width + x) * 3]);
      }
    }
  }
  return image;
}

constexpr std::array<std::uint8_t, 3> kBlack{0, 0, 0};
constexpr std::array<std::uint8_t, 3> kBlue{0, 0, 170};
constexpr std::array<std::uint8_t, 3> kYellow{255, 255, 85};
constexpr std::array<std::uint8_t, 3> kWhite{255, 255, 255};

struct Shown {
  platform::RgbImage screen;
  std::uint64_t milliseconds;
};

std::vector<std::uint8_t> RecordedBytes(const std::vector<Shown>& shown, std::uint64_t end) {
  gif::GifBytes bytes;
  GifRecording recording(bytes);
  for (const Shown& entry : shown) recording.Offer(entry.screen, entry.milliseconds);
  recording.Finish(end);
  return bytes.Bytes();
}

GifMovie Record(const std::vector<Shown>& shown, std::uint64_t end) {
  std::optional<GifMovie> movie = PlayGif(RecordedBytes(shown, end));
  EXPECT_TRUE(movie.has_value()) << "giflib cannot read the recording";
  return movie.value_or(GifMovie{});
}

bool SamePicture(const platform::RgbImage& played, const platform::RgbImage& screen) {
  return played.width == screen.width && played.height == screen.height && played.rgb == screen.rgb;
}

int DelaySum(const GifMovie& movie) {
  return std::accumulate(movie.frames.begin(), movie.frames.end(), 0,
                         [](int sum, const auto& frame) { return sum + frame.delayCentiseconds; });
}

TEST(GifRecording, HasOneFramePerDistinctScreenTimedByTheClock) {
  platform::RgbImage first = Screen(64, 40, kBlue);
  platform::RgbImage second = Screen(64, 40, kBlue, {{10, 5, 8, 6, kYellow}});
  platform::RgbImage third = Screen(64, 40, kBlue, {{10, 5, 8, 6, kYellow}, {40, 30, 3, 2, kWhite}});
  GifMovie movie = Record({{first, 1000}, {second, 1350}, {third, 1700}, {second, 1700}}, 2050);
  ASSERT_EQ(movie.frames.size(), 4u);
  EXPECT_EQ(movie.width, 64);
  EXPECT_EQ(movie.height, 40);
  EXPECT_TRUE(movie.loops);
  const std::vector<const platform::RgbImage*> expected{&first, &second, &third, &second};
  const std::vector<int> delays{35, 35, 0, 35};
  for (std::size_t index = 0; index < expected.size(); ++index) {
    EXPECT_TRUE(SamePicture(movie.frames[index].picture, *expected[index])) << "frame " << index;
    EXPECT_EQ(movie.frames[index].delayCentiseconds, delays[index]) << "frame " << index;
  }
  EXPECT_EQ(DelaySum(movie), (2050 - 1000) / 10);
}

TEST(GifRecording, MergesEqualConsecutiveScreens) {
  platform::RgbImage still = Screen(16, 16, kBlue);
  platform::RgbImage moved = Screen(16, 16, kBlue, {{2, 2, 4, 4, kWhite}});
  GifMovie movie = Record({{still, 0}, {still, 200}, {still, 300}, {moved, 500}, {moved, 900}}, 1000);
  ASSERT_EQ(movie.frames.size(), 2u);
  EXPECT_EQ(movie.frames[0].delayCentiseconds, 50);
  EXPECT_EQ(movie.frames[1].delayCentiseconds, 50);
}

TEST(GifRecording, StoresOnlyTheRectangleThatChanged) {
  platform::RgbImage before = Screen(100, 60, kBlack, {{1, 1, 2, 2, kWhite}});
  platform::RgbImage after =
      Screen(100, 60, kBlack, {{1, 1, 2, 2, kWhite}, {30, 20, 5, 4, kYellow}, {50, 41, 1, 1, kBlue}});
  GifMovie movie = Record({{before, 0}, {after, 100}}, 200);
  ASSERT_EQ(movie.frames.size(), 2u);
  const auto& whole = movie.frames[0];
  EXPECT_EQ(std::vector<int>({whole.left, whole.top, whole.width, whole.height}), std::vector<int>({0, 0, 100, 60}));
  const auto& changed = movie.frames[1];
  EXPECT_EQ(std::vector<int>({changed.left, changed.top, changed.width, changed.height}),
            std::vector<int>({30, 20, 21, 22}));
  EXPECT_TRUE(SamePicture(changed.picture, after));
}

// Rounding each moment, not each delay, keeps the sum on the clock.
TEST(GifRecording, DelaysAddUpToTheRecordedTimeWithoutDrift) {
  std::vector<Shown> shown;
  for (int step = 0; step < 30; ++step) {
    shown.push_back({Screen(8, 8, kBlack, {{step % 8, step / 8, 1, 1, kWhite}}), 7u + 33u * step});
  }
  GifMovie movie = Record(shown, 7 + 33 * 30);
  EXPECT_EQ(movie.frames.size(), 30u);
  EXPECT_EQ(DelaySum(movie), (7 + 33 * 30 + 5) / 10 - (7 + 5) / 10);
  for (const auto& frame : movie.frames) EXPECT_TRUE(frame.delayCentiseconds == 3 || frame.delayCentiseconds == 4);
}

TEST(GifRecording, AScreenShownLongerThanOneDelayGoesOnInFurtherFrames) {
  platform::RgbImage screen = Screen(20, 10, kYellow, {{0, 0, 1, 1, kBlue}});
  GifMovie movie = Record({{screen, 0}}, 1'500'000);
  ASSERT_EQ(movie.frames.size(), 3u);
  EXPECT_EQ(movie.frames[0].delayCentiseconds, 65535);
  EXPECT_EQ(movie.frames[1].delayCentiseconds, 65535);
  EXPECT_EQ(movie.frames[2].delayCentiseconds, 150000 - 2 * 65535);
  for (const auto& frame : movie.frames) EXPECT_TRUE(SamePicture(frame.picture, screen));
}

// The last screen is continued exactly up to an hour; beyond, the GIF plays
// once and holds it, so a still screen of years is one frame, not millions.
TEST(GifRecording, ALastScreenShownOverAnHourIsHeldByAGifThatPlaysOnce) {
  struct Case {
    std::uint64_t end;
    std::size_t frames;
    bool loops;
    int lastDelay;
  };
  const platform::RgbImage first = Screen(20, 10, kYellow);
  const platform::RgbImage last = Screen(20, 10, kBlue);
  for (const Case& test : {Case{1000 + 3'600'000, 7, true, 360000 - 5 * 65535}, Case{1000 + 3'600'010, 2, false, 65535},
                           Case{1000 + 4'294'967'295'000ull, 2, false, 65535}}) {
    GifMovie movie = Record({{first, 0}, {last, 1000}}, test.end);
    ASSERT_EQ(movie.frames.size(), test.frames) << test.end;
    EXPECT_EQ(movie.loops, test.loops) << test.end;
    EXPECT_EQ(movie.frames[0].delayCentiseconds, 100) << test.end;
    EXPECT_EQ(movie.frames.back().delayCentiseconds, test.lastDelay) << test.end;
    EXPECT_TRUE(SamePicture(movie.frames.back().picture, last)) << test.end;
  }
}

// A text screen of 720x400 followed by a 640x350 graphics page: the canvas
// holds the larger, and nothing of the text stays beside the page.
// The smaller screen in the middle of the larger, black around it, as a
// window shows a screen of either size.
TEST(GifRecording, AScreenOfAnotherSizeCoversTheWholeCanvasInItsMiddle) {
  platform::RgbImage text = Screen(72, 40, kWhite, {{3, 3, 10, 1, kBlack}});
  platform::RgbImage page = Screen(64, 35, kBlue, {{5, 5, 2, 2, kYellow}});
  GifMovie movie = Record({{text, 0}, {page, 100}}, 300);
  ASSERT_EQ(movie.frames.size(), 2u);
  EXPECT_EQ(movie.width, 72);
  EXPECT_EQ(movie.height, 40);
  EXPECT_TRUE(SamePicture(movie.frames[0].picture, text));
  platform::RgbImage expected = Screen(72, 40, kBlack, {{4, 2, 64, 35, kBlue}, {9, 7, 2, 2, kYellow}});
  EXPECT_TRUE(SamePicture(movie.frames[1].picture, expected));
}

// A larger screen that comes later grows the canvas: the frames written
// before it move to its middle, the changed rectangles with them, also where
// the sizes differ by an odd number.
TEST(GifRecording, FramesWrittenBeforeTheCanvasGrewAreCentredOnIt) {
  platform::RgbImage page = Screen(63, 33, kBlue, {{5, 5, 2, 2, kYellow}});
  platform::RgbImage turned = Screen(63, 33, kBlue, {{6, 5, 2, 2, kYellow}});
  platform::RgbImage text = Screen(72, 40, kWhite, {{3, 3, 10, 1, kBlack}});
  GifMovie movie = Record({{page, 0}, {turned, 100}, {text, 200}, {page, 300}, {turned, 400}}, 500);
  ASSERT_EQ(movie.frames.size(), 5u);
  EXPECT_EQ(movie.width, 72);
  EXPECT_EQ(movie.height, 40);
  const platform::RgbImage centredPage = Screen(72, 40, kBlack, {{4, 3, 63, 33, kBlue}, {9, 8, 2, 2, kYellow}});
  const platform::RgbImage centredTurn = Screen(72, 40, kBlack, {{4, 3, 63, 33, kBlue}, {10, 8, 2, 2, kYellow}});
  const std::vector<platform::RgbImage> expected{centredPage, centredTurn, text, centredPage, centredTurn};
  for (std::size_t index = 0; index < expected.size(); ++index) {
    // Before the text screen the canvas beyond the page was never drawn: the reader shows it black.
    EXPECT_TRUE(SamePicture(movie.frames[index].picture, expected[index])) << "frame " << index;
  }
  EXPECT_EQ(std::make_pair(movie.frames[1].left, movie.frames[1].top), std::make_pair(9, 8));
}

TEST(GifRecording, NeedsAScreenBeforeItEnds) {
  gif::GifBytes bytes;
  GifRecording recording(bytes);
  EXPECT_THROW(recording.Finish(0), std::logic_error);
}

TEST(IndexColours, KeepsUpTo256ColoursExactly) {
  std::vector<std::uint8_t> rgb;
  for (int colour = 0; colour < 256; ++colour)
    rgb.insert(rgb.end(), {std::uint8_t(colour), 7, std::uint8_t(255 - colour)});
  IndexedPixels pixels = IndexColours(rgb);
  ASSERT_EQ(pixels.palette.size(), 256u);
  for (std::size_t pixel = 0; pixel < 256; ++pixel) {
    const gif::GifColour& colour = pixels.palette[pixels.indices[pixel]];
    EXPECT_EQ(colour, (gif::GifColour{rgb[pixel * 3], rgb[pixel * 3 + 1], rgb[pixel * 3 + 2]}));
  }
}

// Beyond 256 colours the rare ones take their nearest frequent neighbour.
TEST(IndexColours, MapsTheRarestColoursBeyond256ToTheNearestKept) {
  std::vector<std::uint8_t> rgb;
  for (int colour = 0; colour < 256; ++colour) {
    for (int copy = 0; copy < 2; ++copy) rgb.insert(rgb.end(), {std::uint8_t(colour), 0, 0});
  }
  rgb.insert(rgb.end(), {200, 3, 0});  // once only: becomes (200, 0, 0)
  IndexedPixels pixels = IndexColours(rgb);
  ASSERT_EQ(pixels.palette.size(), 256u);
  EXPECT_EQ(pixels.palette[pixels.indices.back()], (gif::GifColour{200, 0, 0}));
  EXPECT_EQ(pixels.palette[pixels.indices[0]], (gif::GifColour{0, 0, 0}));
}

// The threaded recorder gives the very bytes of the plain recording, also
// when the screens come faster than the encoder takes them.
TEST(ScreenRecorder, GivesTheBytesOfTheRecordingAcrossItsQueue) {
  std::vector<Shown> shown;
  for (std::size_t step = 0; step < 3 * kMostQueuedBytes / (64 * 48 * 3); ++step) {
    int position = static_cast<int>(step);
    shown.push_back({Screen(64, 48, kBlue, {{position % 60, position % 44, 4, 4, kWhite}}), 10u * step});
  }
  gif::GifBytes threadedBytes;
  ScreenRecorder threaded(CaptureAspect{}, threadedBytes);
  for (const Shown& entry : shown) threaded.Offer(entry.screen, entry.milliseconds);
  EXPECT_EQ(threaded.ScreenCount(), shown.size());
  threaded.Finish(5000);
  EXPECT_EQ(threadedBytes.Bytes(), RecordedBytes(shown, 5000));
}

}  // namespace
}  // namespace veltrix::host
