// The start figure, the return from the help screen and stored multiplications.
#include "shell/shared_steps.h"

#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {

void BuildCurrentShape(Program& program) {
  program.shape.currentBuilder(program.surface);
  // H moves the figure back by this total, so a stale one would shift the fresh shape by moves it
  // never had.
  ResetMoveTotal(program.view);
  program.iterations = 0;
}

void AwaitKeyAfterHelp(Program& program) {
  platform::Pc& pc = program.pc;
  pc.console.GotoXY(1, pc.console.WhereY());
  pc.console.Write(kContinuePrompt);
  pc.keyboard.WaitUntilKeyWaiting();
  // After F1 this key runs no command, not even Esc: RotationGroup then overwrites currentKey with
  // 1.
  program.currentKey = platform::ReadKeyOrScan(pc.keyboard);
  RestoreGraphicsMode(program);
  SetShadePalette(program);
  pc.graphics.SetActivePage(program.currentPage);
  pc.graphics.SetVisualPage(program.currentPage);
}

void MultiplyReals(std::initializer_list<Real*> values, Wide factor) {
  // Calls compound: Shift and then Caps Lock make a move step 2 * 3 = 6 times as large.
  for (Real* value : values) *value = StoreReal(Widen(*value) * factor);
}

}  // namespace veltrix
