// Triangles wholly on the screen take a path of their own (no clipping, the
// table of reciprocals in place of divisions): its pixels against the
// reference rasteriser in screens of every size, and the table against
// division over its whole range.
#include <random>
#include <string>
#include <vector>

#include "graphics_test_support.h"
#include "platform/graphics_modes.h"
#include "platform/graphics_raster.h"

namespace veltrix::platform::testing {
namespace {

TEST(SmallFloorDivide, EqualsFloorDivisionOverTheWholeTable) {
  for (int denominator = 1; denominator < kSmallDivisionLimit; ++denominator) {
    for (int numerator = 1 - kSmallDivisionLimit; numerator < kSmallDivisionLimit; ++numerator) {
      const SmallQuotient got = SmallFloorDivide(numerator, denominator);
      const int quotient = FloorDivOf(numerator, denominator);
      if (got.quotient != quotient || got.remainder != numerator - quotient * denominator) {
        FAIL() << numerator << " / " << denominator << " gave " << got.quotient << " rest " << got.remainder;
      }
    }
  }
}

TEST(SmallFloorDivide, CoversEveryScreenOfEveryDriver) {
  for (int driver = 1; driver <= kDriverCount; ++driver) {
    const DriverModes* modes = ModesOfDriver(driver);
    ASSERT_NE(modes, nullptr) << "driver " << driver;
    for (const GraphicsMode& mode : modes->modes) {
      EXPECT_LE(mode.width, kSmallDivisionLimit) << mode.name;
      EXPECT_LE(mode.height, kSmallDivisionLimit) << mode.name;
    }
  }
}

struct Screen {
  Adapter adapter;
  int driver;
  int mode;
};

// The smallest and largest screens, one of each shape between them.
constexpr Screen kScreens[] = {
    {Adapter::kCga, kCga, 0},           {Adapter::kVga, kVga, 1},         {Adapter::kVga, kVga, 2},
    {Adapter::kHercules, kHercMono, 0}, {Adapter::kIbm8514, kIbm8514, 1},
};

std::string Describe(const std::vector<PointType>& points) {
  std::string text;
  for (const PointType& point : points) text += "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") ";
  return text;
}

// A random triangle on the screen: small, like those of a detailed surface,
// or reaching across the screen.
std::vector<PointType> RandomTriangle(int width, int height, bool small, std::mt19937& random) {
  const int reach = small ? 12 : width;
  std::uniform_int_distribution<int> x(0, width - 1);
  std::uniform_int_distribution<int> y(0, height - 1);
  std::uniform_int_distribution<int> offset(-reach, reach);
  const PointType first{x(random), y(random)};
  std::vector<PointType> triangle = {first};
  while (triangle.size() < 3) {
    const PointType next{first.x + offset(random), first.y + offset(random)};
    if (next.x >= 0 && next.x < width && next.y >= 0 && next.y < height) triangle.push_back(next);
  }
  return triangle;
}

// Level and upright edges, degenerate triangles, corners on the last row and
// column, then random ones.
std::vector<std::vector<PointType>> TrianglesFor(int width, int height, std::mt19937& random) {
  std::vector<std::vector<PointType>> triangles = {
      {{0, 0}, {width - 1, 0}, {0, height - 1}},
      {{width - 1, height - 1}, {0, height - 1}, {width - 1, 0}},
      {{0, 0}, {width - 1, height - 1}, {width - 1, height - 1}},
      {{5, 5}, {5, 5}, {5, 5}},
      {{3, 7}, {9, 7}, {6, 7}},
      {{8, 2}, {8, 20}, {8, 11}},
      {{10, 10}, {14, 14}, {10, 18}},
      {{width - 1, 0}, {0, 1}, {width / 2, height - 1}},
  };
  for (int count = 0; count < 12; ++count) triangles.push_back(RandomTriangle(width, height, count % 2 == 0, random));
  return triangles;
}

TEST(TrianglesOnScreen, MatchTheReferenceOnEveryScreenSize) {
  std::mt19937 random(14);
  for (const Screen& screen : kScreens) {
    Machine machine(screen.adapter);
    machine.Open(screen.driver, screen.mode);
    Graphics& graphics = machine.graphics;
    const int width = graphics.GetMaxX() + 1;
    const int height = graphics.GetMaxY() + 1;
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // Two-colour modes draw both in colour 1; the others tell them apart.
    const int colours = FindMode(screen.driver, screen.mode)->colours;
    const auto outline = static_cast<std::uint8_t>(colours - 1);
    const auto fill = static_cast<std::uint8_t>(colours > 2 ? 2 : 1);
    for (const std::vector<PointType>& triangle : TrianglesFor(width, height, random)) {
      SCOPED_TRACE(Describe(triangle));
      graphics.ClearDevice();
      graphics.SetColor(outline);
      graphics.SetFillStyle(1, fill);
      graphics.FillPoly(3, triangle.data());
      Canvas expected(width, height);
      ReferenceFilledPolygon(expected, triangle, fill, outline);
      ASSERT_TRUE(PageEquals(graphics, 0, expected));
    }
  }
}

// The general polygon fill draws a triangle with its last corner repeated
// exactly as the triangle (the repeated edge is level and one pixel long), so
// thousands of frames' worth of triangles compare cheaply with it.
TEST(TrianglesOnScreen, MatchTheGeneralFillOverAWholeFrame) {
  std::mt19937 random(1414);
  for (const Screen& screen : kScreens) {
    Machine fast(screen.adapter);
    fast.Open(screen.driver, screen.mode);
    Machine general(screen.adapter);
    general.Open(screen.driver, screen.mode);
    const int width = fast.graphics.GetMaxX() + 1;
    const int height = fast.graphics.GetMaxY() + 1;
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    for (int count = 0; count < 4000; ++count) {
      const std::vector<PointType> triangle = RandomTriangle(width, height, count % 40 != 0, random);
      const std::vector<PointType> repeated = {triangle[0], triangle[1], triangle[2], triangle[2]};
      const int colour = 1 + count % 15;
      for (Machine* machine : {&fast, &general}) {
        machine->graphics.SetColor(colour);
        machine->graphics.SetFillStyle(1, colour + 1);
      }
      fast.graphics.FillPoly(3, triangle.data());
      general.graphics.FillPoly(4, repeated.data());
    }
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x)
        differing += fast.graphics.PixelIndex(0, x, y) != general.graphics.PixelIndex(0, x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

// Overlapping triangles drawn one after another, as a frame draws them: each
// one's fill goes under its own outline but over the triangles before it.
TEST(TrianglesOnScreen, LaterTrianglesCoverEarlierOnes) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  Graphics& graphics = machine.graphics;
  const std::vector<std::vector<PointType>> triangles = {
      {{20, 20}, {60, 25}, {30, 70}}, {{25, 30}, {80, 40}, {40, 90}}, {{10, 50}, {70, 20}, {50, 60}}};
  Canvas expected(640, 350);
  std::uint8_t colour = 1;
  for (const std::vector<PointType>& triangle : triangles) {
    graphics.SetColor(colour + 8);
    graphics.SetFillStyle(1, colour);
    graphics.FillPoly(3, triangle.data());
    ReferenceFilledPolygon(expected, triangle, colour, static_cast<std::uint8_t>(colour + 8));
    ++colour;
  }
  EXPECT_TRUE(PageEquals(graphics, 0, expected));
}

}  // namespace
}  // namespace veltrix::platform::testing
