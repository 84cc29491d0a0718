// Projection, the hiding rule, the four triangle renderers, the shade palette,
// the depth sort and the page-flipped frame redraw.
#pragma once

#include <cstdint>
#include <functional>

#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"
#include "platform/graphics.h"
#include "state/display.h"
#include "state/view_state.h"

namespace veltrix {

struct Program;

inline constexpr std::uint16_t kDisplayModeCount = 4;
inline constexpr std::uint16_t kTransparentMeshMode = 4;

const char* DisplayModeName(std::uint16_t number);
void SetDefaultDisplayMode(DisplaySelection& selection);
void ChangeDisplayMode(DisplaySelection& selection);

struct ScreenPoint {
  std::int16_t x;
  std::int16_t y;
  bool inside;
};
ScreenPoint ProjectVertex(const ViewState& view, const MeshPoint& point);

void DrawFilled(Program& program, MeshTriangle triangle);
void DrawFilledBordered(Program& program, MeshTriangle triangle);
void DrawSolidMesh(Program& program, MeshTriangle triangle);
void DrawTransparentMesh(Program& program, MeshTriangle triangle);

void SetShadePalette(Program& program);

void SortTriangles(MeshStore& store, std::uint16_t lo, std::uint16_t hi);
// Sorts 0..lastTriangle when there is more than one triangle.
void SortEveryTriangle(MeshStore& store);
// Runs two independent tasks, on two threads where it has one to spare; no
// order that depends on it. Empty: one after the other.
using ForkJoin = std::function<void(const std::function<void()>& first, const std::function<void()>& second)>;
// The same order on veltrix-gen's growable tables; `fork` may sort large parts at once.
void SortEveryTriangle(DenseStore& store, const ForkJoin& fork = {});
// SortEveryTriangle, except in the transparent mesh mode, which draws in any order.
void SortIfNeeded(MeshStore& store, const DisplaySelection& display);
// Calls currentRenderer for every triangle 0..lastTriangle.
void DrawEveryTriangle(Program& program);

// The pages the detected adapter keeps in the current mode.
std::uint16_t PageCount(platform::Graphics& graphics);
void RedrawFrame(Program& program);
void RotateAndRedraw(Program& program);
void RescaleAndRedraw(Program& program);
void MoveAndRedraw(Program& program);
void ShowNextPage(Program& program);
void AnimatePages(Program& program);
void RestoreGraphicsMode(Program& program);

}  // namespace veltrix
