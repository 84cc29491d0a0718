// The perspective projection with the view's own part worked out once per
// frame, and the table of every point's screen corner for one frame.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "mesh/dense_store.h"
#include "mesh/mesh_store.h"
#include "platform/graphics.h"
#include "state/view_state.h"
#include "view/render.h"

namespace veltrix {

using ScreenPolygon = std::array<platform::PointType, 3>;

// What the projection needs of the view, evaluated once: every value is the
// one the per-point formula would compute, so the results are the same bits.
struct ProjectionView {
  ChainWide eyeDistance{};
  ChainWide scaleNumerator{};  // screenScale * eyeDistance
  ChainWide aspectFactor{};
  ChainWide originX{};
  ChainWide originY{};
  ChainWide nearDepth{};   // below this distance from the eye's depth ...
  ChainWide fixedScale{};  // ... a point gets this scale instead of a division
  // The clip window as the integers it admits (empty when lowest > highest).
  std::int32_t lowestX = 0, highestX = 0, lowestY = 0, highestY = 0;
#if !VELTRIX_SOFTWARE_REAL
  // The same values as doubles (each is exact as one), for the coprocessor
  // build's fast path.
  struct Doubles {
    double eyeDistance = 0, scaleNumerator = 0, aspectFactor = 0, originX = 0, originY = 0, nearDepth = 0,
           fixedScale = 0;
  } doubles;
#endif
};

ProjectionView MakeProjectionView(const ViewState& view);
ScreenPoint ProjectPoint(const ProjectionView& projection, const MeshPoint& point);

// A point's screen corner, and whether a triangle using it may be drawn
// (flagged visible and inside the clip window).
struct ProjectedCorner {
  std::int16_t x;
  std::int16_t y;
  bool shown;
};

// A triangle's three corners, each projected for it alone, or nothing when
// the triangle is hidden.
std::optional<ScreenPolygon> PlaceTriangle(const ProjectionView& projection, const MeshPoint* points,
                                           MeshTriangle triangle);

// The corners of points 0..lastPoint, each projected once; a corner beyond
// lastPoint is projected when asked for.
class ProjectionTable {
 public:
  ProjectionTable(const ViewState& view, const MeshStore& store);
  // The three corners on the screen, or nothing when the triangle is hidden.
  std::optional<ScreenPolygon> Place(MeshTriangle triangle) const;

 private:
  ProjectedCorner Corner(std::uint16_t index) const;

  ProjectionView projection_;
  const MeshStore& store_;
  std::vector<ProjectedCorner> corners_;
};

// The same for veltrix-gen's growable tables, whose corners all lie in the point table.
class DenseProjectionTable {
 public:
  DenseProjectionTable(const ViewState& view, const DenseStore& store);
  std::optional<ScreenPolygon> Place(DenseTriangle triangle) const;

 private:
  std::vector<ProjectedCorner> corners_;
};

}  // namespace veltrix
