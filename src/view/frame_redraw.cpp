// Page-flipped frame redraws, the view-change procedures that wrap a model or
// view change in one, stepping and animating the kept pages, and the return
// to graphics mode after a text screen.
#include "platform/keys.h"
#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {

namespace {

constexpr unsigned kAnimationDelayMilliseconds = 350;

std::uint16_t PagesOf(int detectedDriver, int mode) {
  switch (detectedDriver) {
    case platform::kEga:
      if (mode == 0) return 4;
      return (mode == 1 || mode == 3) ? 2 : 1;
    case platform::kHercMono: return 2;
    case platform::kVga:
      if (mode == 0) return 4;
      return mode == 1 ? 2 : 1;
    default: return 1;
  }
}

void AdvancePage(Program& program) {
  program.currentPage = static_cast<std::uint16_t>((program.currentPage + 1) % PageCount(program.pc.graphics));
}

// Keeps the last frame on view and makes the next page active.
void BeginFrame(Program& program) {
  program.pc.graphics.SetVisualPage(program.currentPage);
  AdvancePage(program);
  program.pc.graphics.SetActivePage(program.currentPage);
}

// Draws the figure on the active page and shows it.
void FinishFrame(Program& program) {
  DrawEveryTriangle(program);
  program.pc.graphics.SetVisualPage(program.currentPage);
}

void ShowCurrentPage(Program& program) {
  program.pc.graphics.SetActivePage(program.currentPage);
  program.pc.graphics.SetVisualPage(program.currentPage);
}

}  // namespace

std::uint16_t PageCount(platform::Graphics& graphics) {
  // Kept: the detected adapter decides, not the driver in use: a lower driver on
  // a VGA gets the VGA's page count for its mode number.
  int driver = 0;
  int detectedMode = 0;
  graphics.DetectGraph(driver, detectedMode);
  return PagesOf(driver, graphics.GetGraphMode());
}

void RedrawFrame(Program& program) {
  BeginFrame(program);
  program.pc.graphics.ClearDevice();
  FinishFrame(program);
}

void RotateAndRedraw(Program& program) {
  platform::Pc& pc = program.pc;
  BeginFrame(program);
  // Kept: keys typed while the frame is computed are dropped, so a held key turns once a frame.
  platform::FlushKeys(pc);
  ComputeTurn(program.view);
  RotateModel(program.view, program.surface.store);
  platform::FlushKeys(pc);
  // A turn about the line of sight alone leaves every z as it was.
  if (Widen(program.view.turnY) != Wide{} || Widen(program.view.turnX) != Wide{})
    SortIfNeeded(program.surface.store, program.display);
  pc.graphics.ClearDevice();
  platform::FlushKeys(pc);
  FinishFrame(program);
}

void RescaleAndRedraw(Program& program) {
  BeginFrame(program);
  UpdateView(program.view);
  program.pc.graphics.ClearDevice();
  FinishFrame(program);
}

void MoveAndRedraw(Program& program) {
  platform::Pc& pc = program.pc;
  BeginFrame(program);
  platform::FlushKeys(pc);
  TranslateModel(program.view, program.surface.store);
  platform::FlushKeys(pc);
  pc.graphics.ClearDevice();
  FinishFrame(program);
}

void ShowNextPage(Program& program) {
  AdvancePage(program);
  program.pc.graphics.SetVisualPage(program.currentPage);
  program.pc.graphics.SetActivePage(program.currentPage);
}

void AnimatePages(Program& program) {
  platform::Pc& pc = program.pc;
  const std::uint16_t rememberedPage = program.currentPage;
  // Kept: one step and one wait even when a key is already waiting.
  do {
    ShowNextPage(program);
    pc.console.Delay(kAnimationDelayMilliseconds);
  } while (!pc.keyboard.KeyPressed());
  // Kept: the key only stops the animation; both codes of an extended key go.
  platform::ReadKeyOrScan(pc.keyboard);
  program.currentPage = rememberedPage;
  ShowCurrentPage(program);
}

void RestoreGraphicsMode(Program& program) {
  program.pc.graphics.SetGraphMode(program.pc.graphics.GetGraphMode());
  program.pc.console.SetDirectVideo(false);
}

}  // namespace veltrix
