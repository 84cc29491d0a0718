// The procedures of the view: screen fit, origin, scale, perspective, the
// model's turns and moves.
#pragma once

#include <cstdint>

#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"
#include "numeric/real.h"
#include "platform/graphics.h"
#include "state/view_state.h"

namespace veltrix {

struct Program;

// The triangle factor 1, the view fitted to the graphics mode, the first turn
// angles, no steps, and every point marked visible.
void InitView(Program& program);
// Screen size, clip window, model box, eye distance, origin and scale of the mode.
void FitView(ViewState& view, platform::Graphics& graphics);
// The same fit to a screen whose largest coordinates are maxX and maxY.
void FitViewToScreen(ViewState& view, std::uint16_t maxX, std::uint16_t maxY);
// The x scale that shows the screen's shape on a 4:3 display.
void SetAspectFactor(ViewState& view);
// The model box of +-2 on each axis and the z limit of the start figures.
void SetModelBox(ViewState& view);
// One step of the origin, the scale and the eye distance.
void UpdateView(ViewState& view);
void ComputeTurn(ViewState& view);
// Turns every point in use by the angles whose sines and cosines ComputeTurn left.
void RotateModel(const ViewState& view, MeshStore& store);
void RotateModel(const ViewState& view, DenseStore& store);
// The rotation of RotateModel on `count` points.
void RotatePoints(const ViewState& view, MeshPoint* points, std::size_t count);
// Moves every point in use by moveStep.
void TranslateModel(const ViewState& view, MeshStore& store);
void ResetMoveTotal(ViewState& view);
// Raises eyeDistance to 1.01 |b| where a bound b of the box lies beyond it.
void KeepEyeOutsideBox(ViewState& view);
// A turn angle after a modifier multiplication, reduced modulo 2 pi so that it
// stays finite however often it is multiplied; the rotation it gives is the same.
Real ReduceTurnAngle(Wide angle);
// The orientation every figure starts in: turnY 0, turnX 4 pi/11, turnZ pi/7.
void SetStartOrientation(ViewState& view);
// SetStartOrientation, then ComputeTurn and RotateModel.
void TurnToStartOrientation(ViewState& view, MeshStore& store);

}  // namespace veltrix
