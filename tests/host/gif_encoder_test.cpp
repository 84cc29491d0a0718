// The project's own GIF coder (the web page's) against giflib's: the same
// frames give the same bytes, and giflib's decoder reads every index back,
// through full code tables, every palette size and sub-block boundaries.
#include "gif/gif_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "support/gif_reader.h"
#include "support/giflib_writer.h"

namespace veltrix::host {
namespace {

using testing_support::PlayGif;

// Every pattern keeps its indices below the colour count, so a frame always fits its own palette.
enum class Pattern { kNoise, kRuns, kOneIndex, kStripes };

// The name becomes part of the googletest name, so it must be unique and hold only letters, digits
// and underscores. The colour count must stay within 1 to 256: indices are stored in one byte, and
// with 0 the random range would end at -1.
struct FrameCase {
  const char* name;
  int width;
  int height;
  std::size_t colours;
  Pattern pattern;
};

// The caller's random engine moves on with each call, so frames of the same shape still get
// different noise or runs.
gif::GifFrame MakeFrame(const FrameCase& shape, std::mt19937& random, int left, int top, std::uint16_t delay) {
  gif::GifFrame frame{left, top, shape.width, shape.height, {}, {}, delay};
  for (std::size_t index = 0; index < shape.colours; ++index) {
    // Red and blue wrap at 256, but green runs from 255 down without repeating. All palette
    // entries therefore differ, and a wrongly decoded index shows up as a wrong colour.
    frame.palette.push_back({static_cast<std::uint8_t>(index * 7), static_cast<std::uint8_t>(255 - index),
                             static_cast<std::uint8_t>(index * 13 + 1)});
  }
  std::uniform_int_distribution<int> colour(0, static_cast<int>(shape.colours) - 1);
  std::uniform_int_distribution<int> run(1, 40);
  std::size_t count = static_cast<std::size_t>(shape.width) * static_cast<std::size_t>(shape.height);
  // The loop goes by the indices stored so far, not by passes, because one pass may add a whole
  // run.
  while (frame.indices.size() < count) {
    auto index = static_cast<std::uint8_t>(colour(random));
    switch (shape.pattern) {
      case Pattern::kNoise: frame.indices.push_back(index); break;
      case Pattern::kRuns:
        frame.indices.insert(frame.indices.end(), static_cast<std::size_t>(run(random)), index);
        break;
      case Pattern::kOneIndex: frame.indices.push_back(0); break;
      case Pattern::kStripes:
        // The size before the push is the pixel's position, so each colour lasts three pixels.
        // With 17 colours the pattern repeats after 51; a row of 321 leaves 15 over, so the next
        // row starts five colours further on.
        frame.indices.push_back(static_cast<std::uint8_t>((frame.indices.size() / 3) % shape.colours));
        break;
    }
  }
  // The last run may overshoot by up to 39 indices; this cuts the frame to exactly width times
  // height.
  frame.indices.resize(count);
  return frame;
}

class GifEncoderFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GifEncoderFrames, GiveGiflibsBytesAndReadBackAsWritten) {
  const FrameCase& shape = GetParam();
  // Seeding from the size repeats the same frames on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(static_cast<std::uint32_t>(shape.width * 31 + shape.height));
  std::vector<gif::GifFrame> frames;
  frames.push_back(MakeFrame(shape, random, 0, 0, 35));
  // This offset is the largest of the three and sets the 3 and 5 added to the canvas below. The
  // delays 0 and 65535 are the ends of the 16-bit range.
  frames.push_back(MakeFrame(shape, random, 3, 5, 0));
  frames.push_back(MakeFrame(shape, random, 1, 0, 65535));
  gif::GifBytes own;
  gif::GifEncoder encoder(own);
  testing_support::GiflibWriter giflib;
  for (const gif::GifFrame& frame : frames) {
    encoder.Write(frame);
    giflib.Write(frame);
  }
  const int canvasWidth = shape.width + 3;
  const int canvasHeight = shape.height + 5;
  encoder.Finish(canvasWidth, canvasHeight);
  const std::vector<std::uint8_t>& ownBytes = own.Bytes();
  EXPECT_EQ(ownBytes, giflib.Finish(canvasWidth, canvasHeight));

  std::optional<testing_support::GifMovie> movie = PlayGif(ownBytes);
  ASSERT_TRUE(movie.has_value()) << "giflib cannot read the stream";
  EXPECT_EQ(movie->width, canvasWidth);
  EXPECT_EQ(movie->height, canvasHeight);
  EXPECT_TRUE(movie->loops);
  // The loop below indexes the played frames by number, so a differing count must stop the test
  // here.
  ASSERT_EQ(movie->frames.size(), frames.size());
  for (std::size_t number = 0; number < frames.size(); ++number) {
    const gif::GifFrame& frame = frames[number];
    const testing_support::GifPlayedFrame& played = movie->frames[number];
    EXPECT_EQ(played.delayCentiseconds, frame.delayCentiseconds);
    EXPECT_EQ(played.left, frame.left);
    EXPECT_EQ(played.top, frame.top);
    // Wrong pixels are counted and checked once per frame, as a check on each could print hundreds
    // of thousands of failures.
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        const gif::GifColour& colour = frame.palette[frame.indices[static_cast<std::size_t>(y) * frame.width + x]];
        // The played picture is the whole canvas, so rows step by its width, not the frame's. For
        // OnePixel's second frame the canvas is 4 by 6 and the offset (5 * 4 + 3) * 3 = 69, the
        // last pixel of its 72 bytes.
        std::size_t at = (static_cast<std::size_t>(frame.top + y) * canvasWidth + frame.left + x) * 3;
        wrong += played.picture.rgb[at] != colour.red || played.picture.rgb[at + 1] != colour.green ||
                 played.picture.rgb[at + 2] != colour.blue;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels read back wrong in frame " << number;
  }
}

// Noise of 256 colours fills the code table many times over; runs grow long
// strings; one colour alone and a single pixel are the smallest streams.
INSTANTIATE_TEST_SUITE_P(Shapes, GifEncoderFrames,
                         ::testing::Values(FrameCase{"Noise256", 200, 150, 256, Pattern::kNoise},
                                           FrameCase{"Noise16", 640, 350, 16, Pattern::kNoise},
                                           FrameCase{"Runs16", 640, 480, 16, Pattern::kRuns},
                                           FrameCase{"Runs3", 97, 61, 3, Pattern::kRuns},
                                           FrameCase{"Stripes17", 321, 7, 17, Pattern::kStripes},
                                           FrameCase{"TwoColours", 64, 64, 2, Pattern::kNoise},
                                           FrameCase{"OneColour", 720, 400, 1, Pattern::kOneIndex},
                                           FrameCase{"OnePixel", 1, 1, 1, Pattern::kOneIndex},
                                           FrameCase{"Column", 1, 300, 5, Pattern::kNoise}),
                         [](const ::testing::TestParamInfo<FrameCase>& param) { return param.param.name; });

TEST(GifEncoder, RefusesAFrameItCannotWrite) {
  gif::GifBytes bytes;
  gif::GifEncoder encoder(bytes);
  gif::GifFrame frame{0, 0, 2, 2, {{1, 2, 3}, {4, 5, 6}}, {0, 1, 1, 0}, 0};
  // The unchanged frame must pass first; each copy below then differs in one respect, which ties
  // the exception to that change.
  EXPECT_NO_THROW(encoder.Write(frame));
  gif::GifFrame beyondPalette = frame;
  // The palette has two entries, so 2 is the first index outside it.
  beyondPalette.indices[3] = 2;
  EXPECT_THROW(encoder.Write(beyondPalette), std::runtime_error);
  gif::GifFrame shortPixels = frame;
  shortPixels.indices.pop_back();
  EXPECT_THROW(encoder.Write(shortPixels), std::runtime_error);
  gif::GifFrame noPalette = frame;
  noPalette.palette.clear();
  EXPECT_THROW(encoder.Write(noPalette), std::runtime_error);
}

}  // namespace
}  // namespace veltrix::host
