// The whole run: module starts, the start-up order, the first display behind
// the help screen, the main loop and the orderly exit.
#include "gfxsetup/graphics_setup.h"
#include "options/options_screen.h"
#include "platform/keys.h"
#include "shell/mouse_reset.h"
#include "shell/shared_steps.h"
#include "shell/veltrix.h"
#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {
namespace {

void AllocateMeshTables(Program& program) {
  if (InitHeap(program.surface.store, program.memory)) return;
  program.pc.console.WriteLn(kOutOfMemoryLine);
  program.pc.dos.Halt(0);
}

void SetDefaults(Program& program) {
  SetDefaultFractalType(program.fractal);
  SetDefaultShape(program.shape);
  SetDefaultDisplayMode(program.display);
  program.zRangePolicy = TruncateZ;
}

void StartUp(Program& program, const std::vector<std::string>& parameters) {
  platform::Pc& pc = program.pc;
  AllocateMeshTables(program);
  // Kept: the key held, not the toggle, is what Exit writes into the toggle (off unless held at start).
  program.savedCapsLock = platform::CapsLockHeld(pc);
  program.random.Seed(pc.dos.RandomSeed());
  pc.dos.SetCBreak(true);
  SetupGraphics(program, parameters);
  program.currentPage = 0;
  program.surface.store.lastTriangle = 0;
  pc.graphics.SetActivePage(program.currentPage);
  pc.graphics.SetVisualPage(program.currentPage);
  pc.console.TextMode(3);
  pc.console.SetDirectVideo(true);
  InitView(program);
  SetDefaults(program);
  ShowHelp(program);
}

void Exit(Program& program) {
  platform::Pc& pc = program.pc;
  pc.console.TextMode(3);
  platform::SetCapsLockToggle(pc, program.savedCapsLock);
  FreeHeap(program.surface.store, program.memory);
  pc.console.WriteLn("Bye");
}

// A Space typed while the figure is prepared opens the options screen at once.
bool OptionsRequested(Program& program) {
  if (!platform::SpaceWasPressed(program.pc)) return false;
  RunOptionsScreen(program);
  return true;
}

}  // namespace

void FirstDisplay(Program& program) {
  BuildCurrentShape(program);
  if (OptionsRequested(program)) return;
  program.zRangePolicy(program.surface, program.view.zLimit);
  // Kept: two checks, each taking one waiting key, so a Space typed right
  // behind another key still opens the options here.
  if (OptionsRequested(program) || OptionsRequested(program)) return;  // NOLINT(misc-redundant-expression)
  TurnToStartOrientation(program.view, program.surface.store);
  if (OptionsRequested(program)) return;
  SortIfNeeded(program.surface.store, program.display);
  if (OptionsRequested(program)) return;
  AwaitKeyAfterHelp(program);
  DrawEveryTriangle(program);
}

void RunProgram(Program& program, const std::vector<std::string>& parameters) {
  // The graphics library and the console need no start of their own on this PC.
  const MouseDriverReset mouse(program.pc.mouse);
  StartUp(program, parameters);
  FirstDisplay(program);
  MainLoop(program);
  Exit(program);
}

void RunVeltrix(platform::Pc& pc, const std::vector<std::string>& parameters) {
  Program program(pc);
  RunProgram(program, parameters);
}

}  // namespace veltrix
