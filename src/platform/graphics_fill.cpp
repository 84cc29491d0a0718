// Filled polygons: a scanline fill of the pixels whose centres lie inside
// (even-odd rule), then the closed outline drawn over it in the drawing colour.
//
// A row takes the pixels from the ceiling of each left crossing up to, not
// including, the ceiling of the right one. Pixels exactly on an edge are
// always pixels of the outline, so the outline alone decides the border.
#include <algorithm>

#include "platform/graphics_modes.h"
#include "platform/graphics_raster.h"

namespace veltrix::platform {

void Graphics::FillPoly(int count, const PointType* points) {
  if (!Ready() || count < 1) return;
  FillInterior(count, points);
  for (int index = 0; index < count; ++index) DrawLine(points[index], points[(index + 1) % count]);
}

// Only the rows on the screen are visited; an edge starting above the screen
// is set up directly at the first visible row.
void Graphics::FillInterior(int count, const PointType* points) {
  const auto [lowest, highest] =
      std::minmax_element(points, points + count, [](PointType a, PointType b) { return a.y < b.y; });
  const std::int64_t firstRow = std::max(lowest->y, 0);
  const std::int64_t lastRow = std::min<std::int64_t>(std::int64_t{highest->y} - 1, mode_->height - 1);
  if (firstRow > lastRow) return;
  edges_.clear();
  for (int index = 0; index < count; ++index) AddEdge(points[index], points[(index + 1) % count], firstRow);
  for (std::int64_t row = firstRow; row <= lastRow; ++row) FillRow(static_cast<int>(row));
}

// An edge covers the rows from its top end up to, not including, its bottom
// end, so a vertex shared by two edges is counted once.
void Graphics::AddEdge(PointType from, PointType to, std::int64_t firstRow) {
  if (from.y == to.y) return;
  if (from.y > to.y) std::swap(from, to);
  if (to.y <= firstRow) return;
  Edge edge;
  edge.xTop = from.x;
  edge.rowBegin = std::max<std::int64_t>(from.y, firstRow);
  edge.rowEnd = to.y;
  edge.height = std::int64_t{to.y} - from.y;
  const std::int64_t width = std::int64_t{to.x} - from.x;
  const Int128 numerator = Int128(edge.rowBegin - from.y) * width;
  const Int128 quotient = CeilDiv(numerator, edge.height);
  edge.quotient = static_cast<std::int64_t>(quotient);
  edge.remainder = static_cast<std::int64_t>(numerator - quotient * edge.height);
  edge.stepQuotient = static_cast<std::int64_t>(FloorDiv(width, edge.height));
  edge.stepRemainder = width - edge.stepQuotient * edge.height;
  edges_.push_back(edge);
}

void Graphics::FillRow(int y) {
  crossings_.clear();
  for (Edge& edge : edges_) {
    if (y < edge.rowBegin || y >= edge.rowEnd) continue;
    crossings_.push_back(edge.xTop + edge.quotient);
    edge.quotient += edge.stepQuotient;
    edge.remainder += edge.stepRemainder;
    if (edge.remainder > 0) {
      ++edge.quotient;
      edge.remainder -= edge.height;
    }
  }
  std::sort(crossings_.begin(), crossings_.end());
  std::uint8_t* row = ActiveRow(y);
  for (std::size_t index = 0; index + 1 < crossings_.size(); index += 2) {
    const std::int64_t left = std::max<std::int64_t>(crossings_[index], 0);
    const std::int64_t right = std::min<std::int64_t>(crossings_[index + 1], mode_->width);
    if (left < right) std::fill(row + left, row + right, fillColour_);
  }
}

}  // namespace veltrix::platform
