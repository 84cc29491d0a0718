// The options of veltrix-gen's pictures and turntables as read, and the
// samples drawn at sizes the projection's 16-bit coordinates bound.
#include <gtest/gtest.h>

#include "gen/gen_options.h"
#include "gen/picture.h"

namespace veltrix::gen {
namespace {

TEST(PictureOptions, ReadIntoThePictureRequest) {
  // The extension and the mode are given in mixed case on purpose. The seed is the largest 32-bit
  // unsigned value, which a signed int could not hold.
  const ParsedArguments parsed = ParseArguments({"--width", "1920", "--height", "1080", "--mode", "Filled", "--seed",
                                                 "4294967295", "--samples", "2", "-o", "picture.PNG"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_EQ(parsed.options.format, MeshFormat::kPng);
  const PictureRequest& picture = parsed.options.picture;
  EXPECT_EQ(picture.width, 1920);
  EXPECT_EQ(picture.height, 1080);
  EXPECT_EQ(picture.displayMode, 1);
  EXPECT_EQ(picture.seed, 4294967295u);
  EXPECT_EQ(picture.samples, 2);
}

TEST(PictureOptions, ATurntableOfItsFramesInAGif) {
  const ParsedArguments given = ParseArguments({"--turntable", "120", "-o", "spin.gif"});
  ASSERT_EQ(given.action, Action::kRun) << given.error;
  EXPECT_EQ(given.options.format, MeshFormat::kGif);
  EXPECT_EQ(given.options.picture.turntableFrames, 120);
  // With "-" as the output there is no extension to tell the format, so --format names it.
  const ParsedArguments unsaid = ParseArguments({"--format", "gif", "-o", "-"});
  ASSERT_EQ(unsaid.action, Action::kRun) << unsaid.error;
  // A frame count that was not given stays empty, so later code can tell it from a chosen one.
  EXPECT_EQ(unsaid.options.picture.turntableFrames, std::nullopt);
}

// Names are accepted in any of the cases shown, and a number gives the same mode as its name:
// "BORDERED" and "2" both read as 2.
TEST(PictureOptions, ModesByNameOrNumber) {
  const struct {
    const char* value;
    std::uint16_t mode;
  } cases[] = {{"filled", 1}, {"BORDERED", 2}, {"solid", 3}, {"Transparent", 4}, {"2", 2}, {"4", 4}};
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments({"--mode", c.value, "--format", "png", "-o", "-"});
    ASSERT_EQ(parsed.action, Action::kRun) << c.value << ": " << parsed.error;
    EXPECT_EQ(parsed.options.picture.displayMode, c.mode) << c.value;
  }
}

// The longer side times the samples may reach 16384 but not pass it. 4096 * 4 just fits; 4097 * 4
// = 16388 does not, so 3 are drawn. 8193 fails even at 2 with 16386 and falls to 1, while 2000 * 8
// = 16000 keeps all 8.
TEST(PictureSamples, FewerOnlyWhereTheSampledSideWouldPassTheLargest) {
  const struct {
    int width, height, samples, drawn;
  } cases[] = {{640, 350, 4, 4},  {3840, 2160, 4, 4}, {4096, 4096, 4, 4},   {4097, 100, 4, 3},
               {8192, 100, 4, 2}, {100, 8193, 8, 1},  {16384, 16384, 4, 1}, {2000, 2000, 8, 8}};
  for (const auto& c : cases) {
    PictureRequest request;
    request.width = c.width;
    request.height = c.height;
    request.samples = c.samples;
    EXPECT_EQ(SamplesDrawn(request), c.drawn) << c.width << "x" << c.height << " at " << c.samples;
  }
}

}  // namespace
}  // namespace veltrix::gen
