// The origin, scale and perspective group: A, S, W, Z, E, X, C, R. The steps
// stay stored after the key, so that H applies them once more.
#include <string_view>

#include "platform/keys.h"
#include "shell/key_groups.h"
#include "shell/shared_steps.h"
#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {
namespace {

// Turns one key into a signed step for origin, scale or perspective, held in the view state.
// RescaleGroup clears the four steps, sets the key's one, enlarges it for held modifiers and then
// has the figure redrawn.
void SetRescaleStep(ViewState& view, std::uint8_t key) {
  // Integer division drops the remainder: a screenMaxX of 639 gives 63, so A stores -63 and S 63.
  const std::int16_t originStepX = static_cast<std::int16_t>(view.screenMaxX / 10);
  const std::int16_t originStepY = static_cast<std::int16_t>(view.screenMaxY / 10);
  const Wide tenth = Constant(0.1);
  switch (key) {
    case 'A': view.originStepX = static_cast<std::int16_t>(-originStepX); break;
    case 'S': view.originStepX = originStepX; break;
    case 'W': view.originStepY = static_cast<std::int16_t>(-originStepY); break;
    case 'Z': view.originStepY = originStepY; break;
    case 'E': view.scaleStep = StoreReal(tenth); break;
    case 'X': view.scaleStep = StoreReal(-tenth); break;
    case 'C': view.distanceStep = StoreReal(tenth); break;
    case 'R': view.distanceStep = StoreReal(-tenth); break;
    default: break;
  }
}

// Multiplying all four is harmless, since the steps the key did not set are zero.
void MultiplyRescaleSteps(ViewState& view, int factor) {
  view.originStepX = static_cast<std::int16_t>(view.originStepX * factor);
  view.originStepY = static_cast<std::int16_t>(view.originStepY * factor);
  MultiplyReals({&view.scaleStep, &view.distanceStep}, WideFromInt(factor));
}

}  // namespace

bool IsRescaleKey(std::uint8_t key) {
  // Capitals only: MainLoop has already upcased the key.
  return key != 0 && std::string_view("ACERSWXZ").find(static_cast<char>(key)) != std::string_view::npos;
}

void RescaleGroup(Program& program) {
  ViewState& view = program.view;
  // Kept: the steps stay until this group's next key, so H after E fits the view and then enlarges it.
  view.originStepX = 0;
  view.originStepY = 0;
  view.scaleStep = StoreReal(Constant(0.0));
  view.distanceStep = StoreReal(Constant(0.0));
  SetRescaleStep(view, program.currentKey);
  // The two tests are independent, so Shift and Caps Lock together give 6: a step of 63 becomes
  // 378.
  if (platform::ShiftHeld(program.pc)) MultiplyRescaleSteps(view, 2);
  if (platform::CapsLockHeld(program.pc)) MultiplyRescaleSteps(view, 3);
  RescaleAndRedraw(program);
}

}  // namespace veltrix
