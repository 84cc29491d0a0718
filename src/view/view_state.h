// The view: screen fit, origin, scale, perspective, clip window, model box,
// turn angles and the step values the view keys set.
#pragma once

#include <cstdint>

#include "mesh/mesh_store.h"
#include "numeric/real.h"

namespace veltrix {

struct ViewState {
  std::uint16_t screenMaxX = 0;
  std::uint16_t screenMaxY = 0;
  std::int16_t originX = 0;
  std::int16_t originY = 0;
  Real screenScale{};
  Real aspectFactor{};
  Real eyeDistance{};
  Real clipMaxX{};
  Real clipMaxY{};
  Real clipMinX{};
  Real clipMinY{};

  Real xMin{}, yMin{}, xMax{}, yMax{}, zMin{}, zMax{};
  Real zLimit{};

  Real turnX{}, turnY{}, turnZ{};
  Real sinTurnX{}, cosTurnX{};
  Real sinTurnY{}, cosTurnY{};
  Real sinTurnZ{}, cosTurnZ{};

  std::int16_t originStepX = 0;
  std::int16_t originStepY = 0;
  Real scaleStep{};
  Real distanceStep{};
  Vector3 moveStep{};
  Vector3 moveTotal{};
};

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
