// The count of display changes that lets a window present only new pictures:
// every change of what is visible raises it, queries and settings leave it.
#include <functional>
#include <string>
#include <vector>

#include "graphics_test_support.h"

namespace veltrix::platform::testing {
namespace {

// Runs named operations on an emulated PC and compares its displayChanges counter before and after
// each one. One scripted session, used by two tests, shows that a visible change raises the
// counter and that the script really does change the display often enough. A third test runs
// queries, settings and refused requests, which must leave the counter exactly as it was.
constexpr int kVga = 9;

struct Operation {
  std::string name;
  std::function<void(Pc&)> run;
};

// What the display shows, as compared by a host: the visible page's pixels in
// graphics, the cells and the cursor in text.
std::vector<std::uint8_t> Visible(const Pc& pc) {
  // Rendered colours are compared, not pixel indices, so a palette change counts as visible while
  // drawing on the hidden page does not.
  if (pc.display == DisplayKind::kGraphics) return pc.graphics.RenderVisiblePage().rgb;
  std::vector<std::uint8_t> text;
  // Console rows and columns count from 1, hence the inclusive upper bounds.
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      text.push_back(static_cast<std::uint8_t>(pc.console.Cell(column, row).character));
      text.push_back(pc.console.Cell(column, row).attribute);
    }
  }
  // The cursor position belongs to the picture: GotoXY alters no cell, yet a host that draws the
  // cursor has to present again.
  text.push_back(static_cast<std::uint8_t>(pc.console.WhereX()));
  text.push_back(static_cast<std::uint8_t>(pc.console.WhereY()));
  return text;
}

const PointType kTriangle[] = {{10, 10}, {200, 40}, {60, 150}};

// A session in the order a program works: text, graphics with two pages,
// drawing on the hidden page, flipping, palette, text again.
const std::vector<Operation>& Session() {
  // The steps build on each other and must run in this order on one machine. ClrEol, for example,
  // has text to erase only because the step before it moves the cursor back into the first row.
  static const std::vector<Operation> operations{
      {"TextMode", [](Pc& pc) { pc.console.TextMode(); }},
      {"Write", [](Pc& pc) { pc.console.Write("Veltrix"); }},
      {"GotoXY", [](Pc& pc) { pc.console.GotoXY(5, 3); }},
      {"WriteLn", [](Pc& pc) { pc.console.WriteLn("line"); }},
      {"GotoXY back", [](Pc& pc) { pc.console.GotoXY(2, 1); }},
      {"ClrEol", [](Pc& pc) { pc.console.ClrEol(); }},
      {"InitGraph",
       [](Pc& pc) {
         int driver = kVga;
         // Mode 1 has a second page, which the later SetActivePage 1 and SetVisualPage 1 steps
         // rely on.
         int mode = 1;
         pc.graphics.InitGraph(driver, mode, "");
       }},
      {"FillPoly on the visual page", [](Pc& pc) { pc.graphics.FillPoly(3, kTriangle); }},
      {"SetActivePage 1", [](Pc& pc) { pc.graphics.SetActivePage(1); }},
      {"DrawPoly on the hidden page", [](Pc& pc) { pc.graphics.DrawPoly(3, kTriangle); }},
      {"SetVisualPage 1", [](Pc& pc) { pc.graphics.SetVisualPage(1); }},
      {"SetRGBPalette", [](Pc& pc) { pc.graphics.SetRGBPalette(0, 63, 0, 0); }},
      {"SetActivePage 0", [](Pc& pc) { pc.graphics.SetActivePage(0); }},
      {"ClearDevice", [](Pc& pc) { pc.graphics.ClearDevice(); }},
      {"SetVisualPage 0", [](Pc& pc) { pc.graphics.SetVisualPage(0); }},
      {"SetGraphMode", [](Pc& pc) { pc.graphics.SetGraphMode(2); }},
      {"Write in graphics", [](Pc& pc) { pc.console.Write("x"); }},
      {"CloseGraph", [](Pc& pc) { pc.graphics.CloseGraph(); }},
      {"Write after", [](Pc& pc) { pc.console.Write("Bye"); }},
  };
  return operations;
}

TEST(DisplayChanges, EveryVisibleChangeRaisesTheCount) {
  Machine machine(Adapter::kVga);
  Pc& pc = machine.pc;
  for (const Operation& operation : Session()) {
    // Picture and count are both taken before the operation runs; taken later, they would already
    // contain its effect.
    std::vector<std::uint8_t> before = Visible(pc);
    std::uint64_t count = pc.displayChanges;
    operation.run(pc);
    // The check goes one way only: a step that changes nothing visible may still raise the count,
    // and a visible step may raise it by more than one.
    if (Visible(pc) != before) {
      EXPECT_GT(pc.displayChanges, count) << operation.name << " changed the picture unseen";
    }
  }
}

// Guards the test above, which would pass without checking anything if the steps stopped changing
// the display.
TEST(DisplayChanges, TheSessionShowsSomethingNewAtMostSteps) {
  Machine machine(Adapter::kVga);
  Pc& pc = machine.pc;
  int changed = 0;
  for (const Operation& operation : Session()) {
    std::vector<std::uint8_t> before = Visible(pc);
    operation.run(pc);
    if (Visible(pc) != before) ++changed;
  }
  // The session has 19 steps. Some, such as SetActivePage and drawing on the hidden page, are
  // meant to show nothing, so the bound lies below the total.
  EXPECT_GE(changed, 12) << "the session no longer exercises the count";
}

TEST(DisplayChanges, QueriesAndSettingsLeaveTheCount) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  Pc& pc = machine.pc;
  // Puts a picture on the page first, so the quiet operations do not run on a blank screen. Its
  // own change falls before the first reading of the count.
  pc.graphics.FillPoly(3, kTriangle);
  // All of these run in turn on the same machine, so settings such as active page 1 carry over to
  // the later ones. A page the mode lacks and a column beyond the screen belong here because a
  // refused request changes nothing.
  const std::vector<Operation> quiet{
      {"GetMaxX", [](Pc& device) { device.graphics.GetMaxX(); }},
      {"PixelIndex", [](Pc& device) { device.graphics.PixelIndex(0, 20, 20); }},
      {"RenderVisiblePage", [](Pc& device) { device.graphics.RenderVisiblePage(); }},
      {"SetColor", [](Pc& device) { device.graphics.SetColor(3); }},
      {"SetFillStyle", [](Pc& device) { device.graphics.SetFillStyle(1, 4); }},
      {"SetActivePage", [](Pc& device) { device.graphics.SetActivePage(1); }},
      {"SetVisualPage beyond the mode", [](Pc& device) { device.graphics.SetVisualPage(5); }},
      {"GraphResult", [](Pc& device) { device.graphics.GraphResult(); }},
      {"Cell", [](Pc& device) { device.console.Cell(1, 1); }},
      {"GotoXY off the screen", [](Pc& device) { device.console.GotoXY(81, 1); }},
      {"KeyPressed", [](Pc& device) { device.keyboard.KeyPressed(); }},
      {"bell", [](Pc& device) { device.console.Write("\a"); }},
  };
  for (const Operation& operation : quiet) {
    // Read afresh for each operation, so one that raises the count does not make the following
    // ones fail too.
    std::uint64_t count = pc.displayChanges;
    operation.run(pc);
    EXPECT_EQ(pc.displayChanges, count) << operation.name;
  }
}

}  // namespace
}  // namespace veltrix::platform::testing
