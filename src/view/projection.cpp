// The perspective projection of a stored point, its view-only part computed
// once, and the per-frame table of projected corners.
#include "view/projection.h"

#include <cmath>
#include <limits>

#include "numeric/rounded_double.h"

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

#if !VELTRIX_SOFTWARE_REAL
// The coprocessor build projects in doubles where that provably gives the
// evaluation type's integers. A double chain of a division, two products and
// a sum lies within 2^-51 * (|product| + |result|) of the extended chain (the
// extended one's own error is 2^11 times smaller), so when the double keeps
// twice that distance from every half, both round to the same integer. A
// depth that the double cannot hold exactly, a coordinate too close to a half
// or far off the screen, and anything not finite take the extended path.
constexpr double kHalfMargin = 0x1p-50;
constexpr double kFarOff = 0x1p30;
constexpr double kRoundingShift = 0x1.8p52;  // adding it rounds to an integer, ties to even

// The integer nearest to `value` when no half lies within `margin` of it. The
// shifted sum must be rounded to double to drop the fraction; where it is
// rounded twice (first to a wider register) only values within 2^-12 of a
// half can round the wrong way, and those are more than a half off the
// integer, which the margin test refuses.
std::optional<std::int64_t> ClearlyRounded(double value, double margin) {
  if (!(std::fabs(value) < kFarOff)) return std::nullopt;
  const double rounded = RoundedToDouble(value + kRoundingShift) - kRoundingShift;
  if (!(0.5 - std::fabs(value - rounded) > margin)) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

// True, with the screen point set, when the doubles decide the point. The
// parts are set one by one where the caller keeps them: a small record
// handed back goes through memory in pieces, which costs more than the
// projection itself.
bool ProjectInDoubles(const ProjectionView& projection, const MeshPoint& point, std::int16_t& screenX,
                      std::int16_t& screenY, bool& inside) {
  const ProjectionView::Doubles& view = projection.doubles;
  const double z = point.z;
  // When the difference is exact, the extended difference is that same value.
  const double depth = RoundedToDouble(view.eyeDistance - z);
  if (!IsExactSum(view.eyeDistance, -z, depth)) return false;
  const double scale = std::fabs(depth) < view.nearDepth ? view.fixedScale : view.scaleNumerator / depth;
  const double across = static_cast<double>(point.x) * scale * view.aspectFactor;
  const double down = static_cast<double>(point.y) * scale;
  const double x = across + view.originX;
  const double y = down + view.originY;
  const auto roundedX = ClearlyRounded(x, kHalfMargin * (std::fabs(across) + std::fabs(x)));
  const auto roundedY = ClearlyRounded(y, kHalfMargin * (std::fabs(down) + std::fabs(y)));
  if (!roundedX || !roundedY) return false;
  if (*roundedX < kLowestShort || *roundedX > kHighestShort || *roundedY < kLowestShort || *roundedY > kHighestShort) {
    screenX = 0;
    screenY = 0;
    inside = false;
    return true;
  }
  screenX = static_cast<std::int16_t>(*roundedX);
  screenY = static_cast<std::int16_t>(*roundedY);
  inside = projection.lowestX <= screenX && screenX <= projection.highestX && projection.lowestY <= screenY &&
           screenY <= projection.highestY;
  return true;
}
#endif

// Kept: a point behind the eye is mirrored through the screen origin, not rejected; only the clip window hides it.
ScreenPoint ProjectInEvaluationType(const ProjectionView& projection, const MeshPoint& point) {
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

void ProjectCorner(const ProjectionView& projection, const MeshPoint& point, ProjectedCorner& corner) {
#if !VELTRIX_SOFTWARE_REAL
  if (ProjectInDoubles(projection, point, corner.x, corner.y, corner.shown)) {
    corner.shown = corner.shown && point.visible != 0;
    return;
  }
#endif
  const ScreenPoint screen = ProjectInEvaluationType(projection, point);
  corner = {screen.x, screen.y, point.visible != 0 && screen.inside};
}

ProjectedCorner CornerOf(const ProjectionView& projection, const MeshPoint& point) {
  ProjectedCorner corner{};
  ProjectCorner(projection, point, corner);
  return corner;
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
#if !VELTRIX_SOFTWARE_REAL
  projection.doubles = {ToDouble(projection.eyeDistance),  ToDouble(projection.scaleNumerator),
                        ToDouble(projection.aspectFactor), ToDouble(projection.originX),
                        ToDouble(projection.originY),      ToDouble(projection.nearDepth),
                        ToDouble(projection.fixedScale)};
#endif
  return projection;
}

ScreenPoint ProjectPoint(const ProjectionView& projection, const MeshPoint& point) {
#if !VELTRIX_SOFTWARE_REAL
  ScreenPoint screen{};
  if (ProjectInDoubles(projection, point, screen.x, screen.y, screen.inside)) return screen;
#endif
  return ProjectInEvaluationType(projection, point);
}

ProjectionTable::ProjectionTable(const ViewState& view, const MeshStore& store)
    : projection_(MakeProjectionView(view)), store_(store) {
  corners_.resize(std::size_t{store.lastPoint} + 1);
  for (std::uint32_t i = 0; i <= store.lastPoint; ++i) ProjectCorner(projection_, store.points[i], corners_[i]);
}

ProjectedCorner ProjectionTable::Corner(std::uint16_t index) const {
  return index < corners_.size() ? corners_[index] : CornerOf(projection_, store_.points[index]);
}

std::optional<ScreenPolygon> ProjectionTable::Place(MeshTriangle triangle) const {
  return PolygonOf(Corner(triangle.a), Corner(triangle.b), Corner(triangle.c));
}

DenseProjectionTable::DenseProjectionTable(const ViewState& view, const DenseStore& store)
    : corners_(store.points.size()) {
  const ProjectionView projection = MakeProjectionView(view);
  for (std::size_t i = 0; i < corners_.size(); ++i) ProjectCorner(projection, store.points[i], corners_[i]);
}

std::optional<ScreenPolygon> DenseProjectionTable::Place(DenseTriangle triangle) const {
  return PolygonOf(corners_[triangle.a], corners_[triangle.b], corners_[triangle.c]);
}

std::optional<ScreenPolygon> PlaceTriangle(const ProjectionView& projection, const MeshPoint* points,
                                           MeshTriangle triangle) {
  return PolygonOf(CornerOf(projection, points[triangle.a]), CornerOf(projection, points[triangle.b]),
                   CornerOf(projection, points[triangle.c]));
}

}  // namespace veltrix
