// Page flipping: the page count of each adapter and mode, redraws on the
// hidden page, stepping through the kept frames, the animation and the
// return to graphics mode.
#include "platform/us_layout.h"
#include "view_bench.h"

namespace veltrix::testing {
namespace {

// The arrow is an extended key, which puts two codes in the keyboard buffer, so a reader that
// takes only one would leave the other waiting.
constexpr platform::KeyCode kUpArrow = platform::ExtendedKey(platform::kScanUp);

// Frame k shows one triangle whose left edge stands at x = 10 + 50 (k + 1).
class PageBench : public ViewBench {
 public:
  // Each move shifts the triangle by 50 pixels while it is only 30 wide, so successive frames
  // never overlap. The pause hook captures this, so a bench must stay where it was built.
  explicit PageBench(const GraphicsSetting& setting) : ViewBench(setting) {
    UsePixelView();
    SetScreenTriangle(0, {10, 10}, {40, 10}, {10, 40});
    program.surface.store.lastPoint = 2;
    program.surface.store.lastTriangle = 0;
    program.view.moveStep = {ToReal(50), ToReal(0), ToReal(0)};
    host.atPause = [this](platform::Pc&, unsigned) {
      visualPages.push_back(pc.graphics.VisualPage());
      framesShown.push_back(FrameOnPage(pc.graphics.VisualPage()));
    };
  }

  // The frame a page holds, or -1 when it holds none of them.
  int FrameOnPage(int page) const {
    // Row 25 crosses the upright left edge, which runs from y = 10 to 40. Frame 0 is found at x =
    // 60, frame 1 at x = 110, up to frame 7 at x = 410.
    for (int frame = 0; frame < 8; ++frame) {
      if (pc.graphics.PixelIndex(page, 10 + 50 * (frame + 1), 25) == 15) return frame;
    }
    return -1;
  }

  // The move comes before the drawing, so the first frame drawn is already at x = 60 and the
  // starting position never reaches a page.
  void DrawFrames(int count) {
    for (int k = 0; k < count; ++k) MoveAndRedraw(program);
  }

  // Between operations the program's own page number, the page drawn on and the page displayed
  // must agree.
  void ExpectShowing(int page) const {
    EXPECT_EQ(program.currentPage, page);
    EXPECT_EQ(pc.graphics.ActivePage(), page);
    EXPECT_EQ(pc.graphics.VisualPage(), page);
  }

  // At each pause: the page shown, and the frame on it.
  std::vector<int> visualPages;
  // Grows in step with visualPages, so equal indices describe the same pause.
  std::vector<int> framesShown;
};

TEST(PageCount, ByDetectedAdapterAndMode) {
  struct Case {
    platform::Adapter adapter;
    int driver, mode;
    std::uint16_t pages;
  };
  using platform::Adapter;
  // On VGA and EGA, mode 0 has four pages and mode 1 two; VGA mode 2 has a single one.
  for (const Case& c : {Case{Adapter::kVga, platform::kVga, 0, 4}, Case{Adapter::kVga, platform::kVga, 1, 2},
                        Case{Adapter::kVga, platform::kVga, 2, 1}, Case{Adapter::kEga, platform::kEga, 0, 4},
                        Case{Adapter::kEga, platform::kEga, 1, 2}, Case{Adapter::kHercules, platform::kHercMono, 0, 2},
                        Case{Adapter::kCga, platform::kCga, 4, 1}, Case{Adapter::kEga64, platform::kEga64, 0, 1},
                        Case{Adapter::kMcga, platform::kMcga, 5, 1}, Case{Adapter::kIbm8514, platform::kIbm8514, 0, 1},
                        // The detected adapter decides, not the driver in use.
                        Case{Adapter::kVga, platform::kEga64, 1, 2}, Case{Adapter::kVga, platform::kCga, 0, 4},
                        Case{Adapter::kEga, platform::kEga64, 1, 2}, Case{Adapter::kEga, platform::kCga, 4, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.adapter) * 100 + c.driver * 10 + c.mode);
    ViewBench bench({c.adapter, c.driver, c.mode, kPaletteMapHigh}, false);
    EXPECT_EQ(PageCount(bench.program.pc.graphics), c.pages);
  }
}

TEST(RedrawFrame, AlternatesTwoPagesAndPShowsTheFrameBefore) {
  PageBench bench(kVga640x350);
  bench.DrawFrames(1);
  bench.ExpectShowing(1);
  bench.DrawFrames(1);
  bench.ExpectShowing(0);
  EXPECT_EQ(bench.FrameOnPage(0), 1);
  EXPECT_EQ(bench.FrameOnPage(1), 0) << "the frame before stays on the other page";

  // With two pages, stepping on twice comes back to the start: 0 to 1, then 1 to 0.
  ShowNextPage(bench.program);
  bench.ExpectShowing(1);
  ShowNextPage(bench.program);
  bench.ExpectShowing(0);
  EXPECT_EQ(bench.FrameOnPage(0), 1) << "P draws nothing";
  EXPECT_EQ(bench.FrameOnPage(1), 0);

  // The figure still stands where frame 1 left it, so drawing on hidden page 1 replaces frame 0
  // there with a second copy of frame 1.
  RedrawFrame(bench.program);
  bench.ExpectShowing(1);
  EXPECT_EQ(bench.FrameOnPage(1), 1) << "a plain redraw draws the figure as it stands";
}

TEST(RescaleAndRedraw, AppliesTheStepsOnTheNextPage) {
  PageBench bench(kVga640x350);
  // A step of 50 equals one move, so the shifted picture has its left edge at x = 60 and is
  // recognised as frame 0.
  bench.program.view.originStepX = 50;
  RescaleAndRedraw(bench.program);
  bench.ExpectShowing(1);
  EXPECT_EQ(bench.FrameOnPage(1), 0) << "the origin moved the picture by 50 pixels";
  EXPECT_EQ(bench.FrameOnPage(0), -1);
}

TEST(AnimatePages, PlaysTheKeptFramesInDrawingOrderUntilAKey) {
  PageBench bench(kVga640x200);
  // Four pages are filled in the order 1, 2, 3, 0, which leaves the newest frame showing on page 0
  // and the oldest on the page after it.
  bench.DrawFrames(4);
  bench.ExpectShowing(0);
  bench.host.TypeAtPause(kUpArrow, 6);
  AnimatePages(bench.program);
  EXPECT_EQ(bench.host.pauses, (std::vector<unsigned>(6, 350)));
  EXPECT_EQ(bench.visualPages, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  EXPECT_EQ(bench.framesShown, (std::vector<int>{0, 1, 2, 3, 0, 1}));
  // The last pause showed page 2, so the animation must go back to the page it started from once
  // the key ends it.
  bench.ExpectShowing(0);
  EXPECT_FALSE(bench.pc.keyboard.KeyPressed()) << "both codes of the arrow are swallowed";
}

// The key is tested only after a step and its wait, so even a key typed beforehand lets page 1
// appear once before page 0 returns.
TEST(AnimatePages, AKeyAlreadyWaitingGivesOneStepAndOneWait) {
  PageBench bench(kVga640x350);
  bench.DrawFrames(2);
  bench.pc.keyboard.Type(*platform::KeyOfCharacter('p'));
  AnimatePages(bench.program);
  EXPECT_EQ(bench.host.pauses, (std::vector<unsigned>{350}));
  EXPECT_EQ(bench.framesShown, (std::vector<int>{0}));
  bench.ExpectShowing(0);
  EXPECT_FALSE(bench.pc.keyboard.KeyPressed());
}

TEST(SinglePage, PAndAnimationChangeNothingOnScreen) {
  PageBench bench(kVga640x480);
  bench.DrawFrames(1);
  bench.ExpectShowing(0);
  // The whole picture is kept because page numbers alone could not reveal a stray redraw on the
  // only page.
  const platform::RgbImage before = bench.pc.graphics.RenderVisiblePage();
  ShowNextPage(bench.program);
  bench.ExpectShowing(0);
  bench.host.TypeAtPause(kUpArrow, 2);
  AnimatePages(bench.program);
  EXPECT_EQ(bench.visualPages, (std::vector<int>{0, 0}));
  bench.ExpectShowing(0);
  EXPECT_EQ(bench.pc.graphics.RenderVisiblePage().rgb, before.rgb);
  EXPECT_FALSE(bench.pc.keyboard.KeyPressed());
}

TEST(RestoreGraphicsMode, ReentersTheModeAndKeepsThePage) {
  PageBench bench(kVga640x350);
  SetShadePalette(bench.program);
  // Colour 15 is sampled under the shade palette, to show later that re-entering the mode drops
  // that palette.
  const auto shaded = bench.pc.graphics.ColourOfIndex(15);
  bench.DrawFrames(1);
  bench.pc.console.TextMode(3);
  bench.pc.console.SetDirectVideo(true);
  RestoreGraphicsMode(bench.program);
  EXPECT_EQ(bench.pc.graphics.GetGraphMode(), 1);
  EXPECT_EQ(bench.program.currentPage, 1);
  EXPECT_FALSE(bench.pc.console.DirectVideo());
  EXPECT_NE(bench.pc.graphics.ColourOfIndex(15), shaded) << "the adapter's colours are back";
  // Page 0 comes next only because page 1 was kept as current; a number reset to 0 would send this
  // redraw to page 1.
  RedrawFrame(bench.program);
  bench.ExpectShowing(0);
}

}  // namespace
}  // namespace veltrix::testing
