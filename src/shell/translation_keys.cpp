// The translation group: T, V, F, G, Y, B move the model by a tenth of the
// box; H undoes the moves (or brings point 0 home) and fits the view afresh.
#include <string_view>

#include "platform/keys.h"
#include "shell/key_groups.h"
#include "shell/shared_steps.h"
#include "state/program.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix {
namespace {

// Kept: T and V step y by the box's x extent, F and G x by its y extent: alike, as the box is a cube.
void SetMoveStep(ViewState& view, std::uint8_t key) {
  const Wide ten = Constant(10.0);
  const Wide width = Widen(view.xMin) - Widen(view.xMax);
  const Wide height = Widen(view.yMin) - Widen(view.yMax);
  const Wide depth = Widen(view.xMin) - Widen(view.xMax) + Widen(view.yMin) - Widen(view.yMax);
  switch (key) {
    case 'T': view.moveStep.y = StoreReal(width / ten); break;
    case 'V': view.moveStep.y = StoreReal(-width / ten); break;
    case 'F': view.moveStep.x = StoreReal(height / ten); break;
    case 'G': view.moveStep.x = StoreReal(-height / ten); break;
    case 'Y': view.moveStep.z = StoreReal(depth / ten); break;
    case 'B': view.moveStep.z = StoreReal(-depth / ten); break;
    default: break;
  }
}

bool BeyondBound(Real coordinate, Real step, Real bound) { return Abs(Widen(coordinate) + Widen(step)) > Widen(bound); }

// The move back to where the shape was built, or, when that would leave point 0
// outside the box, the move that brings point 0 to the origin.
void SetHomeStep(Program& program) {
  ViewState& view = program.view;
  Vector3& step = view.moveStep;
  step = {StoreReal(-Widen(view.moveTotal.x)), StoreReal(-Widen(view.moveTotal.y)),
          StoreReal(-Widen(view.moveTotal.z))};
  const MeshPoint& p = program.surface.store.points[0];
  if (BeyondBound(p.x, step.x, view.xMax) || BeyondBound(p.y, step.y, view.yMax) ||
      BeyondBound(p.z, step.z, view.zMax)) {
    step = {StoreReal(-Widen(p.x)), StoreReal(-Widen(p.y)), StoreReal(-Widen(p.z))};
  }
}

void AddToMoveTotal(ViewState& view) {
  view.moveTotal.x = StoreReal(Widen(view.moveTotal.x) + Widen(view.moveStep.x));
  view.moveTotal.y = StoreReal(Widen(view.moveTotal.y) + Widen(view.moveStep.y));
  view.moveTotal.z = StoreReal(Widen(view.moveTotal.z) + Widen(view.moveStep.z));
}

}  // namespace

bool IsTranslationKey(std::uint8_t key) {
  return key != 0 && std::string_view("BFGHTVY").find(static_cast<char>(key)) != std::string_view::npos;
}

void TranslationGroup(Program& program) {
  ViewState& view = program.view;
  const Real zero = StoreReal(Constant(0.0));
  view.moveStep = {zero, zero, zero};
  SetMoveStep(view, program.currentKey);
  const bool homeRequested = program.currentKey == 'H';
  Vector3& step = view.moveStep;
  if (platform::ShiftHeld(program.pc)) MultiplyReals({&step.x, &step.y, &step.z}, Constant(2.0));
  if (platform::CapsLockHeld(program.pc)) MultiplyReals({&step.x, &step.y, &step.z}, Constant(3.0));
  if (homeRequested) {
    SetHomeStep(program);
    FitView(program.view, program.pc.graphics);
    UpdateView(program.view);
  }
  AddToMoveTotal(view);
  MoveAndRedraw(program);
}

}  // namespace veltrix
