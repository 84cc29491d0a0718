// The perspective projection of a stored point, its view-only part computed
// once, and the per-frame table of projected corners.
#include "view/projection.h"

#include <limits>

namespace veltrix {

namespace {

constexpr std::int32_t kLowestShort = std::numeric_limits<std::int16_t>::min();
constexpr std::int32_t kHighestShort = std::numeric_limits<std::int16_t>::max();

// A screen coordinate as a 16-bit value; empty when the rounded value does
// not fit, so that it is never drawn at a wrapped position.
std::optional<std::int16_t> ScreenCoordinate(ChainWide value) {
  if (!(value == value)) return std::nullopt;  // NaN never equals itself
  const std::int64_t rounded = RoundToInteger(value);
  if (rounded < kLowestShort || rounded > kHighestShort) return std::nullopt;
  return static_cast<std::int16_t>(rounded);
}

// The first 16-bit integer v with admits(v), for a test that once true stays
// true as v grows; kHighestShort + 1 when there is none.
template <typename Test>
std::int32_t FirstAdmitted(Test admits) {
  std::int32_t low = kLowestShort;
  std::int32_t high = kHighestShort + 1;
  while (low < high) {
    const std::int32_t middle = low + (high - low) / 2;
    if (admits(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return low;
}

// The 16-bit integers v with lowest <= v <= highest, compared as the build's
// reals, as the closed range [first, last].
void IntegerBounds(Real lowest, Real highest, std::int32_t& first, std::int32_t& last) {
  first = FirstAdmitted([&](std::int32_t v) { return Widen(lowest) <= WideFromInt(v); });
  last = FirstAdmitted([&](std::int32_t v) { return !(WideFromInt(v) <= Widen(highest)); }) - 1;
}

ProjectedCorner CornerOf(const ProjectionView& projection, const MeshPoint& point) {
  const ScreenPoint screen = ProjectPoint(projection, point);
  return {screen.x, screen.y, point.visible != 0 && screen.inside};
}

std::optional<ScreenPolygon> PolygonOf(ProjectedCorner a, ProjectedCorner b, ProjectedCorner c) {
  if (!(a.shown && b.shown && c.shown)) return std::nullopt;
  return ScreenPolygon{{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}}};
}

}  // namespace

ProjectionView MakeProjectionView(const ViewState& view) {
  ProjectionView projection;
  projection.eyeDistance = ChainWide(Widen(view.eyeDistance));
  projection.scaleNumerator = ChainWide(Widen(view.screenScale) * Widen(view.eyeDistance));
  projection.aspectFactor = ChainWide(Widen(view.aspectFactor));
  projection.originX = ChainWide(WideFromInt(view.originX));
  projection.originY = ChainWide(WideFromInt(view.originY));
  projection.nearDepth = ChainWide(Constant(0.001));
  projection.fixedScale = ChainWide(Constant(100.0));
  IntegerBounds(view.clipMinX, view.clipMaxX, projection.lowestX, projection.highestX);
  IntegerBounds(view.clipMinY, view.clipMaxY, projection.lowestY, projection.highestY);
  return projection;
}

ScreenPoint ProjectPoint(const ProjectionView& projection, const MeshPoint& point) {
  const ChainWide depth = projection.eyeDistance - ChainWide(Widen(point.z));
  // A point at the eye's depth would divide by zero; it gets a fixed scale instead.
  const ChainWide scale = Abs(depth) < projection.nearDepth ? projection.fixedScale : projection.scaleNumerator / depth;
  const auto x = ScreenCoordinate(ChainWide(Widen(point.x)) * scale * projection.aspectFactor + projection.originX);
  const auto y = ScreenCoordinate(ChainWide(Widen(point.y)) * scale + projection.originY);
  if (!x || !y) return {0, 0, false};
  const bool inside =
      projection.lowestX <= *x && *x <= projection.highestX && projection.lowestY <= *y && *y <= projection.highestY;
  return {*x, *y, inside};
}

ProjectionTable::ProjectionTable(const ViewState& view, const MeshStore& store)
    : projection_(MakeProjectionView(view)), store_(store) {
  corners_.resize(std::size_t{store.lastPoint} + 1);
  for (std::uint32_t i = 0; i <= store.lastPoint; ++i) corners_[i] = CornerOf(projection_, store.points[i]);
}

ProjectedCorner ProjectionTable::Corner(std::uint16_t index) const {
  return index < corners_.size() ? corners_[index] : CornerOf(projection_, store_.points[index]);
}

std::optional<ScreenPolygon> ProjectionTable::Place(MeshTriangle triangle) const {
  return PolygonOf(Corner(triangle.a), Corner(triangle.b), Corner(triangle.c));
}

std::optional<ScreenPolygon> PlaceTriangle(const ProjectionView& projection, const MeshPoint* points,
                                           MeshTriangle triangle) {
  return PolygonOf(CornerOf(projection, points[triangle.a]), CornerOf(projection, points[triangle.b]),
                   CornerOf(projection, points[triangle.c]));
}

}  // namespace veltrix
