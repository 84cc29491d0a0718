// The procedures of the view: screen fit, origin, scale, perspective, the
// model's turns and moves.
#pragma once

#include <cstdint>

#include "mesh/mesh_store.h"
#include "numeric/real.h"
#include "state/view_state.h"

namespace veltrix {

struct Program;

void InitView(Program& program);
void FitView(Program& program);
void UpdateView(Program& program);
void ComputeTurn(ViewState& view);
void RotateModel(Program& program);
// The body of RotateModel on any view and tables, for callers without a program.
void RotatePoints(const ViewState& view, MeshStore& store);
void TranslateModel(Program& program);
void ResetMoveTotal(ViewState& view);
// Raises eyeDistance to 1.01 |b| where a bound b of the box lies beyond it.
void KeepEyeOutsideBox(ViewState& view);
// A turn angle after a modifier multiplication, reduced modulo 2 pi so that it
// stays finite however often it is multiplied; the rotation it gives is the same.
Real ReduceTurnAngle(Wide angle);
// The orientation every figure starts in: turnY 0, turnX 4 pi/11, turnZ pi/7.
void SetStartOrientation(ViewState& view);

}  // namespace veltrix
