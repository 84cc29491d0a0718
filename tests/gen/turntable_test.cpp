// veltrix-gen's turntables: one whole turn about each axis comes back to the
// first frame, and the options of the frames' axis and rate as read.
#include <gtest/gtest.h>

#include <vector>

#include "gen/banded_png.h"
#include "gen/frame_files.h"
#include "gen/picture.h"
#include "gen/turntable_view.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::Request;

// The turntable's PNG frames of the closed pyramid, and the frame one step
// after the last, drawn from the figure as the turntable left it on the
// turntable's view.
struct WholeTurn {
  std::vector<std::string> frames;
  std::string afterLast;
};

// Draws the twelve frames of a turn and then a thirteenth by hand, one step of 30 degrees further
// on. The caller can compare that one with the first.
WholeTurn TurnOnce(TurntableAxis axis, std::uint16_t displayMode) {
  Figure figure;
  BuildFigure(figure, Request(2, 3, 2));
  PictureRequest request;
  request.width = 320;
  request.height = 240;
  request.samples = 2;
  request.displayMode = displayMode;
  request.turntableFrames = 12;
  request.turntableAxis = axis;
  // The view has to be worked out before the turntable runs, because the run turns the figure
  // itself. Its size is in samples, not pixels: 320 by 240 at 2 samples makes 640 by 480, and the
  // outline's thickness is taken from that same height.
  const ViewState view =
      TurntableView(figure.view, figure.surface.store, TurntableStep(request), 12, request.width * request.samples,
                    request.height * request.samples, OutlineThickness(request.height * request.samples));
  WholeTurn turn;
  // The frames must arrive in order, counted from 0. Returning true asks for the next one.
  TurntablePictures(figure, request, [&](int frame, const std::string& bytes) {
    EXPECT_EQ(frame, static_cast<int>(turn.frames.size()));
    turn.frames.push_back(bytes);
    return true;
  });
  // One step more, drawn on the view the turntable fitted to every frame.
  TurnFigure(figure, TurntableStep(request));
  // The generator starts again from the seed, while the turntable's has run on through its frames.
  // The result can equal the first frame only in modes that draw no random colours, which the
  // caller has to choose.
  RandomColours random;
  random.Seed(request.seed);
  const int thickness = OutlineThickness(request.height * request.samples);
  const std::vector<PaintedPolygon> list =
      PainterList(view, figure.surface.store, request.displayMode, random, thickness);
  turn.afterLast = BandedPngBytes({&list, request.width, request.height, request.samples, thickness}, 1);
  return turn;
}

TEST(Turntable, TheFrameAfterTheLastIsTheFirstAboutEveryAxis) {
  // The solid and the transparent mesh draw no random colours, which go on
  // from frame to frame; the filled modes would differ in them alone.
  for (const TurntableAxis axis : {TurntableAxis::kX, TurntableAxis::kY, TurntableAxis::kZ}) {
    for (const std::uint16_t mode : {std::uint16_t{3}, std::uint16_t{4}}) {
      const WholeTurn turn = TurnOnce(axis, mode);
      ASSERT_EQ(turn.frames.size(), 12u);
      // Without this check a turntable that never moved would pass the next one, as all its frames
      // would be alike.
      EXPECT_NE(turn.frames[1], turn.frames[0]) << "axis " << static_cast<int>(axis) << " mode " << mode;
      // The encoded bytes are compared, so the rounding of twelve steps added together must not
      // change a single pixel.
      EXPECT_EQ(turn.afterLast, turn.frames[0]) << "axis " << static_cast<int>(axis) << " mode " << mode;
    }
  }
}

// Each axis as --turn names it: a quarter turn's frame is the picture of the figure turned by 90 degrees about it.
TEST(Turntable, EachAxisTurnsAsTheTurnOptionNamesIt) {
  // With four frames to the turn one step is 90 degrees, so frame 1 is set against a figure built
  // with that turn about the same axis.
  const struct {
    TurntableAxis axis;
    ExtraTurn quarter;
  } cases[] = {{TurntableAxis::kX, {StoreReal(Constant(90.0)), Real{}, Real{}}},
               {TurntableAxis::kY, {Real{}, StoreReal(Constant(90.0)), Real{}}},
               {TurntableAxis::kZ, {Real{}, Real{}, StoreReal(Constant(90.0))}}};
  PictureRequest request;
  request.width = 200;
  request.height = 150;
  request.samples = 1;
  request.turntableFrames = 4;
  for (const auto& c : cases) {
    request.turntableAxis = c.axis;
    Figure figure;
    BuildFigure(figure, Request(4, 2, 2));
    std::vector<std::string> frames;
    TurntablePictures(figure, request, [&](int, const std::string& bytes) {
      frames.push_back(bytes);
      // True after the first frame and false after the second, so the turntable stops halfway
      // through its four. The count of 2 below proves that the refusal is heeded.
      return frames.size() < 2;
    });
    ASSERT_EQ(frames.size(), 2u) << "a refused frame stops the turntable";
    FigureRequest turned = Request(4, 2, 2);
    turned.turn = c.quarter;
    Figure quarter;
    BuildFigure(quarter, turned);
    // The single picture is drawn from a figure built already turned, not turned frame by frame.
    // Equal bytes therefore need the same direction of turn and the same fitting of the view.
    EXPECT_EQ(frames[1], PictureBytes(quarter, request)) << "axis " << static_cast<int>(c.axis);
  }
}

TEST(TurntableOptions, AxisAndRateAsRead) {
  // The axis is given as a capital, so the case of the letter must not matter. The rate of 50 is
  // the highest accepted; 51 is among the refusals below.
  const ParsedArguments parsed = ParseArguments({"--turntable-axis", "X", "--fps", "50", "-o", "spin.gif"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_EQ(parsed.options.picture.turntableAxis, TurntableAxis::kX);
  EXPECT_EQ(parsed.options.picture.framesPerSecond, 50);
  const ParsedArguments unsaid = ParseArguments({"-o", "spin.gif"});
  ASSERT_EQ(unsaid.action, Action::kRun) << unsaid.error;
  EXPECT_EQ(unsaid.options.picture.turntableAxis, TurntableAxis::kY);
  EXPECT_EQ(FrameCentiseconds(unsaid.options.picture), 4) << "25 frames a second, as before the option";
}

// 100 / F centiseconds to the nearest, a half upwards.
TEST(TurntableOptions, TheFrameDelayOfARate) {
  // The rates 8 and 40 are the halves: 100 / 8 = 12.5 goes to 13 and 100 / 40 = 2.5 to 3. The
  // rates 3 and 6 show both directions, 33.3 down to 33 and 16.7 up to 17.
  const struct {
    int rate;
    int centiseconds;
  } cases[] = {{1, 100}, {3, 33}, {6, 17}, {7, 14}, {8, 13}, {24, 4}, {25, 4}, {30, 3}, {40, 3}, {50, 2}};
  for (const auto& c : cases) {
    PictureRequest request;
    request.framesPerSecond = c.rate;
    EXPECT_EQ(FrameCentiseconds(request), c.centiseconds) << c.rate << " frames a second";
  }
}

TEST(TurntableOptions, RefusedValuesAndFormats) {
  // Three kinds of refusal: an axis that is no axis or is empty; a rate outside 1 to 50 or not
  // whole; and options that do not suit the output, such as a rate for PNG frames or a mesh, an
  // axis for a single picture, or several PNG frames sent to one stream.
  const std::vector<std::vector<std::string>> refused = {
      {"--turntable-axis", "w", "-o", "spin.gif"},
      {"--turntable-axis", "", "-o", "spin.gif"},
      {"--fps", "0", "-o", "spin.gif"},
      {"--fps", "51", "-o", "spin.gif"},
      {"--fps", "12.5", "-o", "spin.gif"},
      {"--fps", "25", "--turntable", "4", "-o", "frame-%04d.png"},
      {"--turntable-axis", "x", "-o", "picture.png"},
      {"--turntable", "4", "--format", "png", "-o", "-"},
      {"--fps", "25", "-o", "mesh.obj"},
  };
  for (const auto& arguments : refused) {
    const ParsedArguments parsed = ParseArguments(arguments);
    EXPECT_EQ(parsed.action, Action::kError) << arguments[0] << " " << arguments[1] << " " << arguments.back();
  }
}

TEST(FramePattern, NamesOfTheFrames) {
  // The width is a minimum: 7 is padded to 0007, while 12345 keeps all its digits. A doubled
  // percent sign gives a single one, before the number or after it.
  const struct {
    const char* pattern;
    int frame;
    const char* name;
  } cases[] = {{"frame-%04d.png", 7, "frame-0007.png"},
               {"frame-%04d.png", 12345, "frame-12345.png"},
               {"%d.png", 0, "0.png"},
               {"a%%b/%02d%%.png", 3, "a%b/03%.png"},
               {"x%09d.png", 42, "x000000042.png"},
               {"%01d-spin.png", 35, "35-spin.png"}};
  for (const auto& c : cases) {
    std::string problem;
    const std::optional<FramePattern> pattern = FramePattern::Read(c.pattern, problem);
    // The pattern is used through the optional on the next line, so a refusal has to end the test
    // here, with its reason shown.
    ASSERT_TRUE(pattern) << c.pattern << ": " << problem;
    EXPECT_EQ(pattern->Name(c.frame), c.name) << c.pattern;
  }
}

TEST(FramePattern, OddPatternsRefused) {
  // A pattern needs exactly one %d, plain or with a zero and one digit of width from 1 to 9. So
  // "%%d" fails, being a percent sign and a letter with no number, and so do a width without the
  // zero, a width of 0 or 10, signs, a star, a length modifier, other conversions and a percent
  // sign left unfinished.
  for (const char* pattern : {"frame.png", "frame-%s.png", "frame-%d-%04d.png", "frame-%4d.png", "frame-%-4d.png",
                              "frame-%+d.png", "frame-%00d.png", "frame-%010d.png", "frame-%.png", "frame-%",
                              "frame-%i.png", "frame-%x.png", "%%d.png", "frame-%*d.png", "frame-%ld.png"}) {
    std::string problem;
    EXPECT_FALSE(FramePattern::Read(pattern, problem)) << pattern;
    EXPECT_NE(problem.find(pattern), std::string::npos) << pattern << ": the refusal names it: " << problem;
  }
}

}  // namespace
}  // namespace veltrix::gen
