// The window's size and picture area: a scale that does not fit the desktop
// is reduced to the largest that fits; the picture keeps 4:3 in the middle.
#include <gtest/gtest.h>

#include "window/sdl_window.h"

namespace veltrix::host {
namespace {

// Checks the whole-number window scale chosen for a desktop size, then the picture rectangle
// inside a window of a given size. Both tests walk a local table and print the sizes on failure,
// so a wrong row can be identified.
TEST(FittingScale, KeepsAFittingScaleAndReducesOneThatDoesNotFit) {
  struct Case {
    std::optional<int> asked;
    int desktopWidth, desktopHeight, expected;
  };
  // The expected values follow from a 640x480 base: 2560x1440 holds it 4 times across but 3 times
  // down, so 4 becomes 3. With no scale asked, the largest fitting one is used. The result never
  // drops below 1, even on 320x200.
  const Case cases[] = {
      {3, 1600, 1200, 2},
      {2, 1600, 1200, 2},
      {1, 1600, 1200, 1},
      {std::nullopt, 1600, 1200, 2},
      {std::nullopt, 1920, 1080, 2},
      {4, 2560, 1440, 3},
      {16, 3840, 2160, 4},
      {2, 800, 600, 1},
      {std::nullopt, 320, 200, 1},
      {5, 639, 479, 1},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(FittingScale(test.asked, test.desktopWidth, test.desktopHeight), test.expected)
        << test.asked.value_or(0) << " on " << test.desktopWidth << "x" << test.desktopHeight;
  }
}

TEST(FourByThreeArea, CentresTheLargestFourByThreeRectangle) {
  struct Case {
    int width, height;
    SDL_Rect expected;
  };
  // A spare pixel is halved downwards, so width 641 keeps x = 0. A window of size zero gives an
  // empty rectangle.
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},   {1600, 1200, {0, 0, 1600, 1200}}, {1920, 1080, {240, 0, 1440, 1080}},
      {1280, 1024, {0, 32, 1280, 960}}, {641, 480, {0, 0, 640, 480}},     {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& test : cases) {
    SDL_Rect area = FourByThreeArea(test.width, test.height);
    EXPECT_EQ(area.x, test.expected.x) << test.width << "x" << test.height;
    EXPECT_EQ(area.y, test.expected.y) << test.width << "x" << test.height;
    EXPECT_EQ(area.w, test.expected.w) << test.width << "x" << test.height;
    EXPECT_EQ(area.h, test.expected.h) << test.width << "x" << test.height;
  }
}

}  // namespace
}  // namespace veltrix::host
