// Filled polygons: a scanline fill of the pixels whose centres lie inside
// (even-odd rule), then the closed outline drawn over it in the drawing colour.
//
// A row takes the pixels from the ceiling of each left crossing up to, not
// including, the ceiling of the right one. Pixels exactly on an edge are
// always pixels of the outline, so the outline alone decides the border.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/graphics_raster.h"
#include "platform/raster.h"

namespace veltrix::platform {

namespace {

// The rows of the active page that a fill writes, in the fill colour.
struct FillTarget {
  std::uint8_t* firstRow;  // the row of the fill's first row on the screen
  std::int64_t width;
  std::uint8_t colour;
};

// The vertex after `index` around the polygon, without a division per edge.
int Next(int index, int count) { return index + 1 == count ? 0 : index + 1; }

// Most spans of a detailed surface are a few pixels long, where a call of
// memset costs more than the writing: two overlapping stores cover them.
void FillBytes(std::uint8_t* first, std::size_t count, std::uint8_t value) {
  if (count >= 16) {
    std::memset(first, value, count);
  } else if (count >= 8) {
    const std::uint64_t word = 0x0101010101010101u * value;
    std::memcpy(first, &word, 8);
    std::memcpy(first + count - 8, &word, 8);
  } else if (count >= 4) {
    const std::uint32_t word = 0x01010101u * value;
    std::memcpy(first, &word, 4);
    std::memcpy(first + count - 4, &word, 4);
  } else {
    first[0] = value;
    first[count / 2] = value;
    first[count - 1] = value;
  }
}

// The pixels [left, right) of a row; kClipped cuts the span to the screen,
// which a triangle wholly on it does not need.
template <bool kClipped = true>
void FillSpan(const FillTarget& target, std::uint8_t* row, std::int64_t left, std::int64_t right) {
  if constexpr (kClipped) {
    left = std::max<std::int64_t>(left, 0);
    right = std::min<std::int64_t>(right, target.width);
  }
  if (left < right) FillBytes(row + left, static_cast<std::size_t>(right - left), target.colour);
}

// The edge set up at its first row on the screen, from a top end `from`
// strictly above the bottom end `to`.
PolygonEdge EdgeBetween(PointType from, PointType to, std::int64_t firstRow) {
  PolygonEdge edge;
  edge.xTop = from.x;
  edge.rowBegin = std::max<std::int64_t>(from.y, firstRow);
  edge.rowEnd = to.y;
  edge.height = std::int64_t{to.y} - from.y;
  const std::int64_t width = std::int64_t{to.x} - from.x;
  // An edge that starts on the screen starts exactly at its top end.
  const CeilQuotient start =
      edge.rowBegin == from.y ? CeilQuotient{0, 0} : CeilDivide(edge.rowBegin - from.y, width, 0, edge.height);
  edge.quotient = start.quotient;
  edge.remainder = start.remainder;
  edge.stepQuotient = FloorDiv(width, edge.height);
  edge.stepRemainder = width - edge.stepQuotient * edge.height;
  return edge;
}

// An edge covers the rows from its top end up to, not including, its bottom
// end, so a vertex shared by two edges is counted once.
void AddEdge(std::vector<PolygonEdge>& edges, PointType from, PointType to, std::int64_t firstRow) {
  if (from.y == to.y) return;
  if (from.y > to.y) std::swap(from, to);
  if (to.y <= firstRow) return;
  edges.push_back(EdgeBetween(from, to, firstRow));
}

void FillRow(FillScratch& scratch, const FillTarget& target, std::int64_t y, std::uint8_t* row) {
  scratch.crossings.clear();
  for (PolygonEdge& edge : scratch.edges) {
    if (y < edge.rowBegin || y >= edge.rowEnd) continue;
    scratch.crossings.push_back(edge.Crossing());
    edge.Step();
  }
  std::sort(scratch.crossings.begin(), scratch.crossings.end());
  for (std::size_t index = 0; index + 1 < scratch.crossings.size(); index += 2) {
    FillSpan(target, row, scratch.crossings[index], scratch.crossings[index + 1]);
  }
}

// The three corners ordered by row, as both triangle fills take them.
std::array<PointType, 3> ByRow(const PointType* points) {
  std::array<PointType, 3> v = {points[0], points[1], points[2]};
  if (v[1].y < v[0].y) std::swap(v[0], v[1]);
  if (v[2].y < v[1].y) std::swap(v[1], v[2]);
  if (v[1].y < v[0].y) std::swap(v[0], v[1]);
  return v;
}

// The rows of a triangle from `row` down: every row is crossed by its long
// edge (top corner to bottom corner) and by one other, the upper edge above
// the middle corner and the lower edge from it down.
template <bool kClipped>
class TriangleRows {
 public:
  TriangleRows(const FillTarget& target, std::uint8_t* row, const PolygonEdge& longEdge)
      : target_(target), row_(row), longEdge_(longEdge) {}
  void Fill(PolygonEdge other, std::int64_t rows) {
    for (; rows > 0; --rows, row_ += target_.width) {
      const std::int64_t a = longEdge_.Crossing();
      const std::int64_t b = other.Crossing();
      FillSpan<kClipped>(target_, row_, std::min(a, b), std::max(a, b));
      longEdge_.Step();
      other.Step();
    }
  }

 private:
  FillTarget target_;
  std::uint8_t* row_;
  PolygonEdge longEdge_;
};

// The same crossings as the general fill, without collecting and sorting them.
void FillTriangle(const FillTarget& target, const PointType* points, std::int64_t firstRow, std::int64_t lastRow) {
  const std::array<PointType, 3> v = ByRow(points);
  TriangleRows<true> rows(target, target.firstRow, EdgeBetween(v[0], v[2], firstRow));
  const std::int64_t middle = v[1].y;
  if (middle > firstRow) {
    const std::int64_t upperRows = std::min(middle - 1, lastRow) - firstRow + 1;
    rows.Fill(EdgeBetween(v[0], v[1], firstRow), upperRows);
  }
  if (middle <= lastRow) {
    rows.Fill(EdgeBetween(v[1], v[2], firstRow), lastRow - std::max(middle, firstRow) + 1);
  }
}

// One edge of a triangle with every corner on the screen, from its upper end,
// set up once for both the fill and the outline.
struct ScreenEdge {
  PointType top;
  int dx;
  int dy;  // at least 0
};

ScreenEdge EdgeFromTo(PointType top, PointType bottom) { return {top, bottom.x - top.x, bottom.y - top.y}; }

// The fill's walk down an edge from its top end, which is on the screen; the
// same values EdgeBetween computes, with the table in place of its divisions.
PolygonEdge WalkDown(const ScreenEdge& edge) {
  const SmallQuotient step = SmallFloorDivide(edge.dx, edge.dy);
  return {edge.top.x, edge.top.y, std::int64_t{edge.top.y} + edge.dy, edge.dy, 0, 0, step.quotient, step.remainder};
}

// The pixels DrawLine takes for the edge: a line is the same from either end.
void Outline(std::uint8_t* page, std::ptrdiff_t width, const ScreenEdge& edge, std::uint8_t colour) {
  const int span = std::max(std::abs(edge.dx), edge.dy);
  const std::int64_t denominator = 2 * std::max(span, 1);
  std::uint8_t* const top = page + edge.top.y * width + edge.top.x;
  if (std::abs(edge.dx) < edge.dy) {  // steep: one pixel a row, from the top
    PlotLine(top, edge.dy + 1, width, 1, -span, 2 * std::int64_t{edge.dx}, denominator, colour);
  } else if (edge.dx >= 0) {  // flat, from the left end, which is the top
    PlotLine(top, span + 1, 1, width, -span, 2 * std::int64_t{edge.dy}, denominator, colour);
  } else {  // flat, from the left end, which is the bottom
    PlotLine(top + edge.dy * width + edge.dx, span + 1, 1, width, -span, -2 * std::int64_t{edge.dy}, denominator,
             colour);
  }
}

bool OnScreen(PointType point, int width, int height) {
  return point.x >= 0 && point.x < width && point.y >= 0 && point.y < height;
}

// Nearly every triangle of a surface lies wholly on the screen: its edges need
// neither clipping nor a division, and serve the fill and the outline alike.
void FillTriangleOnScreen(const RasterPage& page, const PointType* points, std::uint8_t outline, std::uint8_t fill) {
  const std::array<PointType, 3> v = ByRow(points);
  const ScreenEdge longEdge = EdgeFromTo(v[0], v[2]);
  const ScreenEdge upper = EdgeFromTo(v[0], v[1]);
  const ScreenEdge lower = EdgeFromTo(v[1], v[2]);
  const std::ptrdiff_t width = page.width;
  if (longEdge.dy > 0) {
    const FillTarget target{page.pixels + v[0].y * width, width, fill};
    TriangleRows<false> rows(target, target.firstRow, WalkDown(longEdge));
    if (upper.dy > 0) rows.Fill(WalkDown(upper), upper.dy);
    if (lower.dy > 0) rows.Fill(WalkDown(lower), lower.dy);
  }
  for (const ScreenEdge& edge : {longEdge, upper, lower}) Outline(page.pixels, width, edge, outline);
}

// The walk without divisions holds while every difference of two points on
// the page stays below the table's limit.
bool SmallPage(const RasterPage& page) {
  return page.width <= kSmallDivisionLimit && page.height <= kSmallDivisionLimit;
}

}  // namespace

PolygonFiller::PolygonFiller() : scratch_(std::make_unique<FillScratch>()) {}

PolygonFiller::~PolygonFiller() = default;

bool PolygonFiller::Fill(const RasterPage& page, int count, const PointType* points, std::uint8_t outline,
                         std::uint8_t fill) {
  if (count < 1) return false;
  if (count == 3 && SmallPage(page) && OnScreen(points[0], page.width, page.height) &&
      OnScreen(points[1], page.width, page.height) && OnScreen(points[2], page.width, page.height)) {
    FillTriangleOnScreen(page, points, outline, fill);
    return true;
  }
  bool drawn = FillInterior(page, count, points, fill);
  for (int index = 0; index < count; ++index)
    drawn |= DrawLine(page, points[index], points[Next(index, count)], outline);
  return drawn;
}

// Only the rows on the page are visited; an edge starting above it is set up
// directly at the first visible row.
bool PolygonFiller::FillInterior(const RasterPage& page, int count, const PointType* points, std::uint8_t fill) {
  const auto [lowest, highest] =
      std::minmax_element(points, points + count, [](PointType a, PointType b) { return a.y < b.y; });
  const std::int64_t firstRow = std::max(lowest->y, 0);
  const std::int64_t lastRow = std::min<std::int64_t>(std::int64_t{highest->y} - 1, page.height - 1);
  if (firstRow > lastRow) return false;
  const FillTarget target{page.pixels + firstRow * page.width, page.width, fill};
  if (count == 3) {
    FillTriangle(target, points, firstRow, lastRow);
    return true;
  }
  FillScratch& scratch = *scratch_;
  scratch.edges.clear();
  for (int index = 0; index < count; ++index)
    AddEdge(scratch.edges, points[index], points[Next(index, count)], firstRow);
  std::uint8_t* row = target.firstRow;
  for (std::int64_t y = firstRow; y <= lastRow; ++y, row += target.width) FillRow(scratch, target, y, row);
  return true;
}

}  // namespace veltrix::platform
