// Projection, the hiding rule, the four triangle renderers, the shade palette,
// the depth sort and the page-flipped frame redraw.
#pragma once

#include <cstdint>

#include "mesh/mesh_store.h"
#include "state/display.h"

namespace veltrix {

struct Program;

inline constexpr std::uint16_t kDisplayModeCount = 4;

const char* DisplayModeName(std::uint16_t number);
void SetDefaultDisplayMode(DisplaySelection& selection);
void ChangeDisplayMode(DisplaySelection& selection);

struct ScreenPoint {
  std::int16_t x;
  std::int16_t y;
  bool inside;
};
ScreenPoint ProjectVertex(const Program& program, const MeshPoint& point);

void DrawFilled(Program& program, MeshTriangle triangle);
void DrawFilledBordered(Program& program, MeshTriangle triangle);
void DrawSolidMesh(Program& program, MeshTriangle triangle);
void DrawTransparentMesh(Program& program, MeshTriangle triangle);

void SetShadePalette(Program& program);

void SortTriangles(Program& program, std::uint16_t lo, std::uint16_t hi);
// The body of SortTriangles on any tables, for callers without a program.
void SortTriangleRange(MeshStore& store, std::uint16_t lo, std::uint16_t hi);
// Sorts 0..lastTriangle when there is more than one triangle and the mode is not 4.
void SortIfNeeded(Program& program);
// Calls currentRenderer for every triangle 0..lastTriangle.
void DrawEveryTriangle(Program& program);

std::uint16_t PageCount(Program& program);
void RedrawFrame(Program& program);
void RotateAndRedraw(Program& program);
void RescaleAndRedraw(Program& program);
void MoveAndRedraw(Program& program);
void ShowNextPage(Program& program);
void AnimatePages(Program& program);
void RestoreGraphicsMode(Program& program);

}  // namespace veltrix
