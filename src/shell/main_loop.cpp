// The main key loop of the graphics view: one key per pass, dispatched by a
// fixed order of tests, until Esc.
#include "export/scene_export.h"
#include "options/options_screen.h"
#include "platform/keys.h"
#include "platform/text_case.h"
#include "shell/key_groups.h"
#include "shell/shared_steps.h"
#include "shell/veltrix.h"
#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {
namespace {

// I: the start figure again in the start orientation, drawn on the page the
// mode change leaves active; zoom, origin and perspective stay.
// Kept: no page switch and no z-range policy; what the kept pages hold after I depends on it.
void RestartFigure(Program& program) {
  BuildCurrentShape(program);
  TurnToStartOrientation(program.view, program.surface.store);
  SortIfNeeded(program.surface.store, program.display);
  RestoreGraphicsMode(program);
  SetShadePalette(program);
  DrawEveryTriangle(program);
}

void AddIteration(Program& program) {
  program.fractal.currentStep(program.surface);
  ++program.iterations;
  SortIfNeeded(program.surface.store, program.display);
  RedrawFrame(program);
}

// Each test sees currentKey as the tests before it left it.
// Kept: the order decides what a key does (Up is never H, Esc at the F1 prompt does not quit); scripts replay by it.
void DispatchKey(Program& program) {
  const std::uint8_t& key = program.currentKey;
  if (key == platform::kSpaceCode) RunOptionsScreen(program);
  if (key == 'O') ShellToDos(program);
  if (key == 'L') ExportScene(program);
  if (key == 'I') RestartFigure(program);
  if (key == 'P') ShowNextPage(program);
  if (key == '[' || key == '{') AnimatePages(program);
  if (key == platform::kReturnCode) AddIteration(program);
  if (IsRotationKey(key)) RotationGroup(program);
  if (IsRescaleKey(key)) RescaleGroup(program);
  if (IsTranslationKey(key)) TranslationGroup(program);
}

}  // namespace

void MainLoop(Program& program) {
  platform::Pc& pc = program.pc;
  do {
    // Kept: keys typed while the last one was handled are dropped, so a held key never queues moves.
    platform::FlushKeys(pc);
    ReportFigure(program);
    pc.keyboard.WaitUntilKeyWaiting();
    program.currentKey = platform::UpCase(pc.keyboard.ReadKey());
    DispatchKey(program);
  } while (program.currentKey != platform::kEscCode);
}

}  // namespace veltrix
