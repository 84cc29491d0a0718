// The rotation group: arrows, PgUp, PgDn, the digits, F1 and the other
// extended keys, with the Shift and Caps Lock factors.
#include <string_view>

#include "platform/keys.h"
#include "platform/us_layout.h"
#include "shell/key_groups.h"
#include "shell/shared_steps.h"
#include "shell/veltrix.h"
#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {
namespace {

// The turn angles one key sets, in steps of 2 pi/100.
struct Turn {
  int y;
  int x;
  int z;
};

// One table for digits and scan codes alike; false for a key that keeps the angles.
// Kept: so Alt+M (scan 50, the code of '2') turns as Down, and other extended keys turn by the last angles.
bool TurnOfKey(std::uint8_t key, Turn& turn) {
  switch (key) {
    case platform::kScanRight:
    case '6': turn = {+1, 0, 0}; return true;
    case platform::kScanLeft:
    case '4': turn = {-1, 0, 0}; return true;
    case platform::kScanUp:
    case '8': turn = {0, +1, 0}; return true;
    case platform::kScanDown:
    case '2': turn = {0, -1, 0}; return true;
    case platform::kScanPgUp:
    case '9': turn = {0, 0, -1}; return true;
    case platform::kScanPgDn:
    case '3': turn = {0, 0, +1}; return true;
    default: return false;
  }
}

void SetTurnAngles(ViewState& view, Turn turn) {
  const Wide step = Constant(0.06283185307179587);  // 2 pi/100
  view.turnY = StoreReal(WideFromInt(turn.y) * step);
  view.turnX = StoreReal(WideFromInt(turn.x) * step);
  view.turnZ = StoreReal(WideFromInt(turn.z) * step);
}

// Reduced modulo 2 pi, so that repeated F1 or other keys with modifiers never
// drive the angles beyond the number format.
void MultiplyTurnAngles(ViewState& view, Wide factor) {
  view.turnX = ReduceTurnAngle(Widen(view.turnX) * factor);
  view.turnY = ReduceTurnAngle(Widen(view.turnY) * factor);
  view.turnZ = ReduceTurnAngle(Widen(view.turnZ) * factor);
}

}  // namespace

bool IsRotationKey(std::uint8_t key) {
  return key == 0 || std::string_view("234689").find(static_cast<char>(key)) != std::string_view::npos;
}

void RotationGroup(Program& program) {
  program.currentKey = platform::FollowExtendedKey(program.pc.keyboard, program.currentKey);
  Turn turn{};
  if (TurnOfKey(program.currentKey, turn)) {
    SetTurnAngles(program.view, turn);
  } else if (program.currentKey == platform::kScanF1) {
    // Kept: the way back from help is the turn below, by the last angles.
    ShowHelp(program);
    AwaitKeyAfterHelp(program);
  }
  if (platform::ShiftHeld(program.pc)) MultiplyTurnAngles(program.view, Constant(5.0));
  if (platform::CapsLockHeld(program.pc)) MultiplyTurnAngles(program.view, Constant(10.0));
  RotateAndRedraw(program);
  // Kept: 1 is tested by no later group, so a scan code never runs a letter command (Up is never H).
  program.currentKey = 1;
}

}  // namespace veltrix
