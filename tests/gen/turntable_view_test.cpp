// A turntable's view holds the figure in every frame: no frame's figure
// touches the picture's edge, about any axis, while a turntable whose frames
// all fit, or a picture too small for a margin, keeps the program's screen fit.
#include <gtest/gtest.h>

#include <vector>

#include "gen/picture.h"
#include "gen/turntable_view.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::DecodedRgb;
using testing_support::Request;

// Whether any pixel of the picture's outermost rows and columns is not black.
bool TouchesTheEdge(const std::vector<std::uint8_t>& rgb, int width, int height) {
  auto lit = [&](int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return rgb[at] != 0 || rgb[at + 1] != 0 || rgb[at + 2] != 0;
  };
  for (int x = 0; x < width; ++x) {
    if (lit(x, 0) || lit(x, height - 1)) return true;
  }
  for (int y = 0; y < height; ++y) {
    if (lit(0, y) || lit(width - 1, y)) return true;
  }
  return false;
}

TEST(TurntableView, NoFrameTouchesThePicturesEdge) {
  const struct {
    std::uint16_t shape;
    TurntableAxis axis;
    int width, height, samples;
  } cases[] = {{1, TurntableAxis::kX, 320, 240, 1}, {2, TurntableAxis::kX, 320, 240, 2},
               {3, TurntableAxis::kY, 320, 240, 1}, {4, TurntableAxis::kY, 200, 200, 3},
               {2, TurntableAxis::kZ, 320, 180, 1}, {3, TurntableAxis::kX, 180, 320, 2}};
  for (const auto& c : cases) {
    Figure figure;
    BuildFigure(figure, Request(c.shape, 1, 3));
    PictureRequest request;
    request.width = c.width;
    request.height = c.height;
    request.samples = c.samples;
    request.displayMode = 1;
    request.turntableFrames = 24;
    request.turntableAxis = c.axis;
    TurntablePictures(figure, request, [&](int frame, const std::string& bytes) {
      const auto rgb = DecodedRgb(bytes, c.width, c.height);
      EXPECT_TRUE(rgb && !TouchesTheEdge(*rgb, c.width, c.height))
          << "shape " << c.shape << " axis " << static_cast<int>(c.axis) << " frame " << frame;
      return true;
    });
  }
}

TEST(TurntableView, TheScreensFitWhereEveryFrameFitsOrNoMarginIsLeft) {
  Figure figure;
  BuildFigure(figure, Request(2, 3, 2));
  PictureRequest request;
  request.turntableFrames = 4;
  request.turntableAxis = TurntableAxis::kZ;
  const ViewState screen = ScreenViewOf(figure, request.width, request.height);
  const ViewState view =
      TurntableView(figure.view, figure.surface.store, TurntableStep(request), 4, request.width, request.height, 1);
  EXPECT_EQ(Widen(view.screenScale), Widen(screen.screenScale));
  // Frames about x reach further: the view is made smaller, and only its scale changes.
  request.turntableAxis = TurntableAxis::kX;
  const ViewState smaller =
      TurntableView(figure.view, figure.surface.store, TurntableStep(request), 4, request.width, request.height, 1);
  EXPECT_LT(Widen(smaller.screenScale), Widen(screen.screenScale));
  EXPECT_EQ(smaller.originX, screen.originX);
  EXPECT_EQ(Widen(smaller.eyeDistance), Widen(screen.eyeDistance));
  // A picture too small for the margin keeps the screen's fit, never a scale turned negative.
  const ViewState tiny = TurntableView(figure.view, figure.surface.store, TurntableStep(request), 4, 3, 2, 1);
  EXPECT_EQ(Widen(tiny.screenScale), Widen(ScreenViewOf(figure, 3, 2).screenScale));
}

}  // namespace
}  // namespace veltrix::gen
