// Pages, colours, lines, polylines and filled polygons, compared pixel by
// pixel with the reference rasteriser, near the screen and far beyond it.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "graphics_test_support.h"

namespace veltrix::platform::testing {
namespace {

// Draws lines and polygons on an emulated adapter and compares whole pages with a Canvas on which
// a separate reference rasteriser has drawn the same shape. The Drawing fixture opens a 640x350
// mode with two pages, and its helpers fill a polygon and build the matching expected canvas.
// Further tests cover page selection, the masking of colour numbers, the empty fill pattern and
// calls made before a graphics mode is open. Tests that draw several shapes on one machine clear
// the page between them, since the comparison would also see leftovers.
constexpr std::uint8_t kFill = 4;
constexpr std::uint8_t kOutline = 14;

std::string Describe(const std::vector<PointType>& points) {
  std::string text;
  for (const PointType& point : points) text += "(" + std::to_string(point.x) + ", " + std::to_string(point.y) + ") ";
  return text;
}

class Drawing : public ::testing::Test {
 protected:
  // Mode 1 is 640 by 350, the size written into the expected canvases; another mode would need
  // them changed as well.
  void SetUp() override { machine.Open(kVga, 1); }

  // Sets both colours and the solid pattern on each call, so the result does not depend on what a
  // test selected before.
  void FillPolygon(const std::vector<PointType>& points) {
    graphics.SetColor(kOutline);
    graphics.SetFillStyle(1, kFill);
    graphics.FillPoly(static_cast<int>(points.size()), points.data());
  }

  // Must use the same two colours as FillPolygon, or the pages would differ even with correct
  // shapes.
  Canvas ExpectedFill(const std::vector<PointType>& points) const {
    Canvas canvas(640, 350);
    ReferenceFilledPolygon(canvas, points, kFill, kOutline);
    return canvas;
  }

  Machine machine{Adapter::kVga};
  // Refers into machine, so it has to be declared after it: members are initialised in order of
  // declaration.
  Graphics& graphics = machine.graphics;
};

TEST_F(Drawing, LinesTakeTheNearestPixelsIncludingBothEnds) {
  // Includes a line in both directions, horizontal, vertical and diagonal lines, one of a single
  // point, and the slope from (0, 0) to (2, 1), whose middle falls exactly between two pixels.
  const std::vector<std::vector<PointType>> lines = {
      {{10, 10}, {30, 17}}, {{30, 17}, {10, 10}},   {{5, 40}, {5, 60}},       {{50, 50}, {50, 50}},
      {{0, 0}, {2, 1}},     {{2, 1}, {0, 0}},       {{60, 60}, {67, 67}},     {{90, 20}, {81, 38}},
      {{100, 5}, {140, 5}}, {{200, 90}, {170, 99}}, {{300, 300}, {303, 200}},
  };
  for (const std::vector<PointType>& line : lines) {
    SCOPED_TRACE(Describe(line));
    graphics.ClearDevice();
    graphics.SetColor(kOutline);
    graphics.DrawPoly(2, line.data());
    Canvas expected(640, 350);
    ReferenceLine(expected, line[0], line[1], kOutline);
    EXPECT_TRUE(PageEquals(graphics, 0, expected));
  }
}

TEST_F(Drawing, ALineAndItsReverseCoverTheSamePixels) {
  const PointType forward[] = {{0, 0}, {2, 1}};
  const PointType backward[] = {{2, 1}, {0, 0}};
  graphics.SetColor(kOutline);
  graphics.DrawPoly(2, forward);
  // The reversed line goes to the other page, so both drawings exist side by side for the
  // comparison.
  graphics.SetActivePage(1);
  graphics.DrawPoly(2, backward);
  // These six pixels are the bounding box of the line. At x = 1 the exact y is 0.5, and both
  // directions must choose row 0.
  for (int x = 0; x <= 2; ++x) {
    for (int y = 0; y <= 1; ++y) EXPECT_EQ(graphics.PixelIndex(0, x, y), graphics.PixelIndex(1, x, y)) << x << "," << y;
  }
  EXPECT_EQ(graphics.PixelIndex(0, 1, 0), kOutline) << "an exact half goes to the smaller coordinate";
}

TEST_F(Drawing, DrawPolyDrawsTheOpenPolylineOnly) {
  const std::vector<PointType> triangle = {{20, 20}, {80, 30}, {40, 70}};
  graphics.SetColor(kOutline);
  graphics.DrawPoly(3, triangle.data());
  Canvas expected(640, 350);
  ReferenceLine(expected, triangle[0], triangle[1], kOutline);
  ReferenceLine(expected, triangle[1], triangle[2], kOutline);
  EXPECT_TRUE(PageEquals(graphics, 0, expected));
  // The closing edge would run from (40, 70) to (20, 20) and pass through (30, 45) half-way, so an
  // edge drawn by mistake would show there.
  EXPECT_EQ(graphics.PixelIndex(0, 30, 45), 0) << "the closing edge from the third point back is not drawn";
}

TEST_F(Drawing, FillPolyFillsTheInsideThenOutlines) {
  // Covers one triangle in both vertex orders, very thin shapes, three points on one line, three
  // equal points, a concave outline and one that crosses itself at (275, 50).
  const std::vector<std::vector<PointType>> polygons = {
      {{10, 10}, {20, 12}, {13, 19}},
      {{13, 19}, {20, 12}, {10, 10}},
      {{30, 5}, {60, 5}, {45, 25}},
      {{30, 50}, {60, 70}, {20, 70}},
      {{100, 10}, {103, 60}, {101, 11}},
      {{5, 100}, {50, 101}, {95, 102}},
      {{200, 20}, {200, 20}, {200, 20}},
      {{120, 120}, {180, 120}, {180, 150}, {150, 135}, {120, 150}},
      {{250, 20}, {300, 80}, {300, 20}, {250, 80}},
  };
  for (const std::vector<PointType>& polygon : polygons) {
    SCOPED_TRACE(Describe(polygon));
    graphics.ClearDevice();
    FillPolygon(polygon);
    // The whole page is compared, so stray pixels outside the polygon fail too.
    EXPECT_TRUE(PageEquals(graphics, 0, ExpectedFill(polygon)));
  }
}

TEST_F(Drawing, FillPolyClipsAtTheScreenEdgesAndFarBeyond) {
  // The last visible pixel is (639, 349). Corners lie from a few pixels to a million beyond the
  // edges, so an edge has to keep its exact slope when it is cut at the screen; moving a corner to
  // the border would bend it.
  const std::vector<std::vector<PointType>> polygons = {
      {{-5, -8}, {700, 10}, {300, 400}},
      {{-1000000, 100}, {100, 50}, {120, 170}},
      {{-1000000, -1000000}, {300, 300}, {400, 100}},
      {{320, -1000000}, {330, 1000000}, {340, 175}},
      {{639, 349}, {1200, 900}, {600, 1300}},
      {{-576, -315}, {1215, 665}, {-576, 665}},
      {{630, 340}, {1000000, 345}, {635, 1000000}},
  };
  for (const std::vector<PointType>& polygon : polygons) {
    SCOPED_TRACE(Describe(polygon));
    graphics.ClearDevice();
    FillPolygon(polygon);
    EXPECT_TRUE(PageEquals(graphics, 0, ExpectedFill(polygon)));
  }
}

TEST_F(Drawing, ExtremeCoordinatesNeitherWrapNorOverflow) {
  graphics.SetColor(kOutline);
  // A triangle whose edges all lie far off the screen covers it completely.
  FillPolygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MAX}});
  Canvas full(640, 350);
  // No outline colour is expected: at row 0 the slanting edges cross at about x = -1.07 and +1.07
  // billion.
  std::fill(full.pixels.begin(), full.pixels.end(), kFill);
  EXPECT_TRUE(PageEquals(graphics, 0, full));

  // Wholly right of the screen near the top of the int range: nothing appears.
  graphics.ClearDevice();
  // From x = INT_MAX even one further step overflows an int, and a wrapped value would land far to
  // the left.
  FillPolygon({{INT_MAX, 0}, {INT_MAX - 100, 100}, {INT_MAX, 200}});
  EXPECT_TRUE(PageEquals(graphics, 0, Canvas(640, 350)));

  // The diagonal through the whole int range passes through (i, i).
  graphics.ClearDevice();
  // The ends are 4294967295 apart, which does not fit a 32-bit int, so coordinate differences need
  // a wider type.
  const PointType diagonal[] = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  graphics.DrawPoly(2, diagonal);
  Canvas expected(640, 350);
  // Stops at 349, the last row, although the screen has columns up to 639.
  for (int i = 0; i < 350; ++i) expected.Plot(i, i, kOutline);
  EXPECT_TRUE(PageEquals(graphics, 0, expected));

  // From x = INT_MIN at row 0 to INT_MAX at row 1 the screen lies just past
  // the half-way point, so every visible column is in row 1.
  graphics.ClearDevice();
  // At x = 0 the exact y is 2147483648 / 4294967295, barely above one half, so it rounds to row 1.
  // Rounding the divisor up to 4294967296 would give exactly one half, and a tie goes to the
  // smaller row.
  const PointType shallow[] = {{INT_MIN, 0}, {INT_MAX, 1}};
  graphics.DrawPoly(2, shallow);
  Canvas row1(640, 350);
  for (int x = 0; x < 640; ++x) row1.Plot(x, 1, kOutline);
  EXPECT_TRUE(PageEquals(graphics, 0, row1));
}

TEST_F(Drawing, PagesAreIndependent) {
  const std::vector<PointType> triangle = {{10, 10}, {90, 20}, {40, 80}};
  graphics.SetActivePage(1);
  FillPolygon(triangle);
  EXPECT_EQ(graphics.VisualPage(), 0);
  EXPECT_TRUE(PageEquals(graphics, 0, Canvas(640, 350)));
  EXPECT_TRUE(PageEquals(graphics, 1, ExpectedFill(triangle)));
  const RgbImage visible = graphics.RenderVisiblePage();
  // Page 0 is still empty, so each byte of the rendered picture must be 0 although page 1 holds a
  // polygon.
  EXPECT_EQ(std::count(visible.rgb.begin(), visible.rgb.end(), 0), static_cast<long>(visible.rgb.size()));

  graphics.SetActivePage(0);
  graphics.SetColor(2);
  // A line with two equal ends draws a single pixel.
  const PointType dot[] = {{40, 40}, {40, 40}};
  graphics.DrawPoly(2, dot);
  graphics.SetActivePage(1);
  graphics.ClearDevice();
  EXPECT_TRUE(PageEquals(graphics, 1, Canvas(640, 350)));
  EXPECT_EQ(graphics.PixelIndex(0, 40, 40), 2) << "ClearDevice clears the active page only";
}

TEST_F(Drawing, PagesTheModeLacksAreIgnored) {
  // Both pages are moved off 0 first, so a request that reset them to 0 would not pass for one
  // that was ignored.
  graphics.SetActivePage(1);
  graphics.SetVisualPage(1);
  for (int page : {2, -1, 4}) {
    graphics.SetActivePage(page);
    graphics.SetVisualPage(page);
  }
  EXPECT_EQ(graphics.ActivePage(), 1);
  EXPECT_EQ(graphics.VisualPage(), 1);
}

// The low bits of the number are kept, as many as the mode has colours: with two colours 14
// becomes 0, with four 6 becomes 2, with sixteen -2 becomes 14, with 256 colours 300 becomes 44.
TEST(Colours, AreMaskedToTheModesColourCount) {
  struct Case {
    Adapter adapter;
    int driver;
    int mode;
    int colour;
    std::uint8_t drawn;
  };
  const Case cases[] = {
      {Adapter::kCga, kCga, 4, 15, 1},
      {Adapter::kCga, kCga, 4, 14, 0},
      {Adapter::kCga, kCga, 4, 257, 1},
      {Adapter::kCga, kCga, 4, -1, 1},
      {Adapter::kCga, kCga, 0, 6, 2},
      {Adapter::kVga, kVga, 1, 17, 1},
      {Adapter::kVga, kVga, 1, -2, 14},
      {Adapter::kHercules, kHercMono, 0, 15, 1},
      {Adapter::kIbm8514, kIbm8514, 0, 300, 44},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode) + " colour " +
                 std::to_string(c.colour));
    Machine machine(c.adapter);
    machine.Open(c.driver, c.mode);
    Graphics& graphics = machine.graphics;
    graphics.SetColor(c.colour);
    graphics.SetFillStyle(1, c.colour);
    const PointType square[] = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
    graphics.FillPoly(4, square);
    // (10, 10) is a corner and takes the line colour, while (15, 15) lies inside and takes the
    // fill colour, so both settings are checked for masking.
    EXPECT_EQ(graphics.PixelIndex(0, 10, 10), c.drawn) << "outline";
    EXPECT_EQ(graphics.PixelIndex(0, 15, 15), c.drawn) << "fill";
  }
}

TEST_F(Drawing, EmptyFillPatternFillsWithTheBackground) {
  const PointType square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
  // The square is first filled with colour 5, so a 0 inside it later proves that the empty pattern
  // paints the background and does not merely skip the filling.
  graphics.SetFillStyle(1, 5);
  graphics.FillPoly(4, square);
  graphics.SetFillStyle(0, 5);
  graphics.SetColor(3);
  graphics.FillPoly(4, square);
  EXPECT_EQ(graphics.PixelIndex(0, 25, 25), 0);
  // The outline is still drawn in the current colour, whatever the pattern.
  EXPECT_EQ(graphics.PixelIndex(0, 10, 25), 3);
}

TEST(DrawingClosed, DoesNothingAndReportsNoInitGraph) {
  // The machine is deliberately not opened, so no graphics mode is active.
  Machine machine(Adapter::kVga);
  Graphics& graphics = machine.graphics;
  const PointType triangle[] = {{1, 1}, {5, 1}, {3, 4}};
  graphics.FillPoly(3, triangle);
  EXPECT_EQ(graphics.GraphResult(), grNoInitGraph);
  graphics.DrawPoly(3, triangle);
  EXPECT_EQ(graphics.GraphResult(), grNoInitGraph);
  graphics.SetRGBPalette(1, 1, 1, 1);
  EXPECT_EQ(graphics.GraphResult(), grNoInitGraph);
  // (3, 2) lies inside the triangle, so a pixel set despite the missing mode would be noticed.
  // Reading without a mode gives 0, and the rendered image is empty.
  EXPECT_EQ(graphics.PixelIndex(0, 3, 2), 0);
  EXPECT_EQ(graphics.RenderVisiblePage().rgb.size(), 0u);
}

}  // namespace
}  // namespace veltrix::platform::testing
