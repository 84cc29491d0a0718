// What the four display modes put on the emulated screen, the shade palette
// on adapters with and without a DAC, and the table of display modes.
#include <array>

#include "view_bench.h"

namespace veltrix::testing {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// The red-to-cyan ramp of colours 1 to 15 in DAC intensities 0-63.
constexpr std::array<std::array<int, 3>, 16> kShadeRamp = {{{0, 0, 0},
                                                            {61, 19, 19},
                                                            {58, 22, 22},
                                                            {55, 25, 25},
                                                            {52, 28, 28},
                                                            {49, 31, 31},
                                                            {46, 34, 34},
                                                            {43, 37, 37},
                                                            {40, 40, 40},
                                                            {37, 43, 43},
                                                            {34, 46, 46},
                                                            {31, 49, 49},
                                                            {28, 52, 52},
                                                            {25, 55, 55},
                                                            {22, 58, 58},
                                                            {19, 61, 61}}};

// A 6-bit DAC intensity as the 8-bit value shown on the host.
std::uint8_t EightBit(int intensity) { return static_cast<std::uint8_t>((intensity * 255 + 31) / 63); }
// EightBit adds 31, just under half of 63, before dividing, so intensities round to the nearest
// 8-bit value: 19 gives (4845 + 31) / 63 = 77 and 61 gives 247. The colour indexes a table of 16
// rows, so it has to lie in 0 to 15.
Rgb Shade(int colour) {
  return {EightBit(kShadeRamp[colour][0]), EightBit(kShadeRamp[colour][1]), EightBit(kShadeRamp[colour][2])};
}

// Builds on a bench whose base constructor has already set the graphics mode and run InitView. The
// pixel view then replaces the fitted one, so the tests can give triangles in screen pixels and
// read the same pixels back.
class PictureBench : public ViewBench {
 public:
  explicit PictureBench(const GraphicsSetting& setting = kVga640x480) : ViewBench(setting) {
    UsePixelView();
    SetShadePalette(program);
  }

  // Steps through the cycle until the wanted number comes up: from the default 3, mode 2 takes
  // three steps, 4, 1, 2. A number outside 1 to 4 never comes up, and the loop would not end.
  void UseMode(std::uint16_t mode) {
    while (program.display.displayMode != mode) ChangeDisplayMode(program.display);
  }

  // Six small triangles side by side, the fourth hidden by an invisible corner.
  void SeparateTriangles() {
    // Left edges run from 20 to 320, and each triangle is 40 pixels wide with 20 pixels before the
    // next, so no triangle paints over a neighbour's sample points.
    for (std::uint16_t t = 0; t < 6; ++t) {
      const int left = 20 + 60 * t;
      SetScreenTriangle(t, {left, 20}, {left + 40, 20}, {left, 60});
    }
    // Point 10 is the second corner of triangle 3. It is hidden after the loop because SetPoint
    // marks each point it writes as visible.
    points[3 * 3 + 1].visible = 0;
    // Both fields hold the last used index, not a count: six triangles of three points end at
    // point 17 and triangle 5.
    program.surface.store.lastPoint = 17;
    program.surface.store.lastTriangle = 5;
  }

  // The sample lies 10 pixels right of and 10 below the right-angled corner. The slanted side runs
  // where the two offsets add up to 40, so the point is well inside the face and off every edge.
  int Interior(std::uint16_t t) const { return Pixel(30 + 60 * t, 30); }
  int Corner(std::uint16_t t) const { return Pixel(20 + 60 * t, 20); }

  // The page is cleared first, so no pixel of an earlier frame can satisfy a check on the new one.
  void Redraw() {
    pc.graphics.ClearDevice();
    DrawEveryTriangle(program);
  }
};

TEST(DisplayModes, NamesRenderersAndTheirCycle) {
  DisplaySelection selection;
  SetDefaultDisplayMode(selection);
  EXPECT_EQ(selection.displayMode, 3);
  EXPECT_EQ(selection.currentRenderer, &DrawSolidMesh);
  // The cycle begins with 4 because the default is 3, and it includes the wrap from 4 to 1. After
  // four steps the selection is back where it started.
  const std::pair<std::uint16_t, TriangleRenderer> cycle[] = {
      {4, DrawTransparentMesh}, {1, DrawFilled}, {2, DrawFilledBordered}, {3, DrawSolidMesh}};
  for (const auto& [number, renderer] : cycle) {
    ChangeDisplayMode(selection);
    EXPECT_EQ(selection.displayMode, number);
    EXPECT_EQ(selection.currentRenderer, renderer);
  }
  EXPECT_STREQ(DisplayModeName(1), "Filled in Surface");
  EXPECT_STREQ(DisplayModeName(2), "Filled in Surface With Border");
  EXPECT_STREQ(DisplayModeName(3), "Solid Mesh Surface");
  EXPECT_STREQ(DisplayModeName(4), "Transparent Mesh Surface");
}

TEST(SetShadePalette, RampThroughThePaletteMapOfEachMode) {
  // The 200-line mode has a different palette map from the other two, so the ramp must be written
  // through the map of the current mode to reach the right DAC entries.
  for (const GraphicsSetting& setting : {kVga640x480, kVga640x350, kVga640x200}) {
    SCOPED_TRACE(setting.mode);
    PictureBench bench(setting);
    for (int colour = 0; colour <= 15; ++colour) {
      EXPECT_EQ(bench.pc.graphics.ColourOfIndex(colour), Shade(colour)) << "colour " << colour;
    }
  }
  EXPECT_EQ(Shade(15), (Rgb{77, 247, 247}));
}

TEST(SetShadePalette, ChangesNothingWithoutADac) {
  // A plain ViewBench is used because PictureBench calls SetShadePalette in its constructor, which
  // would be before the colours to compare are recorded.
  ViewBench bench(kEga640x350);
  std::array<Rgb, 16> before;
  for (int colour = 0; colour < 16; ++colour) before[colour] = bench.pc.graphics.ColourOfIndex(colour);
  SetShadePalette(bench.program);
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(bench.pc.graphics.ColourOfIndex(colour), before[colour]);
  EXPECT_EQ(before[15], (Rgb{255, 255, 255}));
}

TEST(SolidMesh, LaterTrianglesHideEarlierOnesBehindTheirOutline) {
  PictureBench bench;
  bench.SetScreenTriangle(0, {100, 100}, {300, 100}, {100, 300});
  // The second triangle covers the middle of the first one's slanted side, which runs where x + y
  // = 400. The point (200, 200) is on that side and also 50 pixels in from both straight edges of
  // the second triangle.
  bench.SetScreenTriangle(1, {150, 150}, {350, 150}, {150, 350});
  bench.program.surface.store.lastPoint = 5;
  bench.program.surface.store.lastTriangle = 1;
  bench.Redraw();
  EXPECT_EQ(bench.Pixel(100, 120), 15) << "the first triangle's edge where nothing covers it";
  EXPECT_EQ(bench.Pixel(200, 200), 0) << "the first triangle's edge under the second";
  EXPECT_EQ(bench.Pixel(150, 200), 15) << "the second triangle's outline";
  EXPECT_EQ(bench.Pixel(200, 170), 0) << "the second triangle's black face";
  const platform::RgbImage image = bench.pc.graphics.RenderVisiblePage();
  // Three bytes per pixel, row by row: with a width of 640, pixel (100, 120) starts at byte 3 *
  // (76800 + 100) = 230700.
  const std::size_t outline = 3 * (static_cast<std::size_t>(image.width) * 120 + 100);
  EXPECT_EQ((Rgb{image.rgb[outline], image.rgb[outline + 1], image.rgb[outline + 2]}), (Rgb{77, 247, 247}));
}

TEST(TransparentMesh, DrawsOnlyTheTwoEdgesOfThePolyline) {
  PictureBench bench;
  bench.UseMode(4);
  bench.SetScreenTriangle(0, {100, 100}, {200, 100}, {100, 200});
  // Its missing closing edge, from (200, 100) back to (100, 200), is the second edge of the first
  // triangle. The side at x = 100 closes the first triangle and has no neighbour to draw it, so it
  // stays black.
  bench.SetScreenTriangle(1, {100, 200}, {200, 200}, {200, 100});
  bench.program.surface.store.lastPoint = 5;
  bench.program.surface.store.lastTriangle = 0;
  bench.Redraw();
  EXPECT_EQ(bench.Pixel(150, 100), 15);
  EXPECT_EQ(bench.Pixel(150, 150), 15);
  EXPECT_EQ(bench.Pixel(100, 150), 0) << "the closing edge is not drawn";

  bench.program.surface.store.lastTriangle = 1;
  bench.Redraw();
  EXPECT_EQ(bench.Pixel(150, 200), 15);
  EXPECT_EQ(bench.Pixel(200, 150), 15);
  EXPECT_EQ(bench.Pixel(150, 150), 15) << "the neighbour's missing edge is drawn by the first";
  EXPECT_EQ(bench.Pixel(100, 150), 0);
  EXPECT_EQ(bench.Pixel(130, 120), 0) << "nothing is filled";
}

TEST(FilledModes, RandomColoursOfTheRampForEachDrawnTriangle) {
  const std::uint16_t filledModes[] = {1, 2};
  for (std::uint16_t mode : filledModes) {
    SCOPED_TRACE(mode);
    PictureBench bench;
    bench.UseMode(mode);
    bench.SeparateTriangles();
    // A copy taken before the first redraw starts at the same state as the program's generator and
    // predicts its draws. It is not reset between the frames, so the second frame must carry on
    // the same sequence.
    RandomColours expected = bench.program.random;
    std::vector<int> frames[2];
    for (std::vector<int>& frame : frames) {
      bench.Redraw();
      for (std::uint16_t t = 0; t < 6; ++t) {
        if (t == 3) {
          EXPECT_EQ(bench.Interior(t), 0) << "the hidden triangle";
          // Skipping without a draw is part of the check: if the renderer used up a random number
          // for the hidden triangle, triangles 4 and 5 would no longer match.
          continue;
        }
        const int colour = 1 + expected.Next(15);
        EXPECT_EQ(bench.Interior(t), colour) << "triangle " << t;
        // Without a border the fill reaches the corner itself; with one, the corner shows the
        // outline colour 15.
        EXPECT_EQ(bench.Corner(t), mode == 1 ? colour : 15) << "outline of triangle " << t;
        EXPECT_EQ(bench.pc.graphics.ColourOfIndex(colour), Shade(colour));
        frame.push_back(colour);
      }
    }
    EXPECT_NE(frames[0], frames[1]) << "every redraw colours the surface afresh";
  }
}

TEST(MeshModes, RedrawsGiveIdenticalPictures) {
  const std::uint16_t meshModes[] = {3, 4};
  for (std::uint16_t mode : meshModes) {
    SCOPED_TRACE(mode);
    PictureBench bench;
    bench.UseMode(mode);
    bench.SeparateTriangles();
    bench.Redraw();
    const platform::RgbImage first = bench.pc.graphics.RenderVisiblePage();
    bench.Redraw();
    EXPECT_EQ(first.rgb, bench.pc.graphics.RenderVisiblePage().rgb);
    // Two blank pictures would also be identical, so this makes sure that something was drawn.
    EXPECT_EQ(bench.Corner(0), 15);
  }
}

TEST(FilledModes, SamePictureInTheEgaColours) {
  PictureBench vga(kVga640x480);
  PictureBench ega(kEga640x350);
  for (PictureBench* bench : {&vga, &ega}) {
    bench->UseMode(2);
    bench->SeparateTriangles();
    bench->Redraw();
  }
  for (std::uint16_t t = 0; t < 6; ++t) {
    // The comparison is of colour numbers, not of shown colours, and holds only while both
    // programs start from the same random state. The hidden triangle compares background with
    // background.
    EXPECT_EQ(ega.Interior(t), vga.Interior(t)) << "triangle " << t;
    EXPECT_EQ(ega.Corner(t), vga.Corner(t)) << "triangle " << t;
  }
  const int colour = ega.Interior(0);
  EXPECT_NE(ega.pc.graphics.ColourOfIndex(colour), Shade(colour)) << "EGA keeps its own colours";
}

}  // namespace
}  // namespace veltrix::testing
