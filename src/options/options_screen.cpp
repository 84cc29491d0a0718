// The options screen: one letter steps a setting, T edits the triangle factor,
// Esc or Return leaves; the whole screen is redrawn after every key.
#include "options/options_screen.h"

#include <string>

#include "numeric/decimal_text.h"
#include "options/field_input.h"
#include "platform/text_case.h"
#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {

namespace {

constexpr int kFactorColumn = 19;  // just after "T Triangle factor "
constexpr int kFactorDecimals = 6;

void WriteDisplayModeRow(Program& program) {
  program.pc.console.GotoXY(1, 5);
  program.pc.console.Write(std::string("D ") + DisplayModeName(program.display.displayMode) + " is in use. ");
}

void WriteFractalTypeRow(Program& program) {
  const std::uint16_t number = program.fractal.fractalType;
  program.pc.console.GotoXY(1, 6);
  program.pc.console.Write("F Fractal type " + IntegerToText(number) + ", " + FractalTypeName(number) + " is in use. ");
}

void WriteInitialShapeRow(Program& program) {
  program.pc.console.GotoXY(1, 7);
  program.pc.console.Write(std::string("I Initial Shape ") + ShapeName(program.shape.initialShape) + " is in use. ");
}

void WriteTriangleFactorRow(Program& program) {
  program.pc.console.GotoXY(1, 8);
  program.pc.console.Write("T Triangle factor ");
  WriteNumber(program.pc, program.surface.triangleFactor, kFactorDecimals);
  program.pc.console.WriteLn();
}

void WriteScreen(Program& program, bool shapeChanged) {
  platform::Console& console = program.pc.console;
  console.TextMode(3);
  console.SetDirectVideo(true);
  console.WriteLn("Change Parameters and Options");
  WriteDisplayModeRow(program);
  WriteFractalTypeRow(program);
  WriteInitialShapeRow(program);
  WriteTriangleFactorRow(program);
  if (shapeChanged) {
    console.GotoXY(1, 20);
    console.WriteLn("Note: Changing initial shape does not take effect until you restart");
    console.GotoXY(1, 21);
    console.WriteLn("      the fractal by pressing 'I' at the view screen.");
  }
  console.GotoXY(1, 25);
  console.Write("Type a letter to change options or <Esc> to exit");
}

// Kept: an extended key acts by its scan code, so PgUp (73) works as I and F10 (68) as D.
std::uint8_t ReadOptionKey(platform::Pc& pc) {
  pc.keyboard.WaitUntilKeyWaiting();
  return platform::UpCase(platform::ReadKeyOrScan(pc.keyboard));
}

// Acts on one key; true when it leaves the screen.
bool ActOnKey(Program& program, std::uint8_t code, bool& shapeChanged) {
  switch (code) {
    case 'D':
      ChangeDisplayMode(program.display);
      WriteDisplayModeRow(program);
      return false;
    case 'F':
      ChangeFractalType(program.fractal);
      WriteFractalTypeRow(program);
      return false;
    case 'I':
      ChangeInitialShape(program.shape);
      WriteInitialShapeRow(program);
      shapeChanged = true;
      return false;
    case 'T':
      WriteTriangleFactorRow(program);
      program.pc.console.GotoXY(kFactorColumn, 8);
      program.surface.triangleFactor = EditNumber(program.pc, program.surface.triangleFactor, kFactorDecimals);
      return false;
    case platform::kEscCode:
    case platform::kReturnCode: return true;
    default: return false;
  }
}

void ReturnToFigure(Program& program) {
  program.pc.console.GotoXY(1, 25);
  program.pc.console.Write("Working . . ." + std::string(54, ' '));
  KeepEyeOutsideBox(program.view);
  // The mode may have left the unsorted wire mesh, so the order is renewed here.
  SortIfNeeded(program.surface.store, program.display);
  RestoreGraphicsMode(program);
  SetShadePalette(program);
  RedrawFrame(program);
}

}  // namespace

void RunOptionsScreen(Program& program) {
  bool shapeChanged = false;
  bool leave = false;
  while (!leave) {
    WriteScreen(program, shapeChanged);
    leave = ActOnKey(program, ReadOptionKey(program.pc), shapeChanged);
  }
  ReturnToFigure(program);
}

}  // namespace veltrix
