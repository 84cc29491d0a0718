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

}  // namespace veltrix
