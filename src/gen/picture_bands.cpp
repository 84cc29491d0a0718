// The painter's list and its bands. The rasteriser's arithmetic depends only
// on the differences of the corners, so a polygon moved up by a band's top
// covers the same pixels, and the rows the band leaves out are clipped away.
#include "gen/picture_bands.h"

#include <algorithm>
#include <cmath>

namespace veltrix::gen {
namespace {

// The screen's own height: its outlines are one pixel wide at this size.
constexpr double kScreenRows = 350;

// The lines drawn again beside themselves across their longer axis, from this
// offset on: one sample wide is the screen's own line.
int FirstOffset(int thickness) { return -(thickness - 1) / 2; }
int LastOffset(int thickness) { return thickness / 2; }

platform::PointType Moved(platform::PointType point, int x, int y) { return {point.x + x, point.y + y}; }

void ThickLine(const platform::RasterPage& page, platform::PointType from, platform::PointType to, int thickness,
               std::uint8_t colour) {
  const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
  for (int offset = FirstOffset(thickness); offset <= LastOffset(thickness); ++offset) {
    const int x = steep ? offset : 0;
    const int y = steep ? 0 : offset;
    platform::DrawLine(page, Moved(from, x, y), Moved(to, x, y), colour);
  }
}

}  // namespace

// The transparent mesh draws two of the three edges, as the screen does.
void PaintPolygon(const platform::RasterPage& page, platform::PolygonFiller& filler, const ScreenPolygon& polygon,
                  const TrianglePaint& paint, int thickness) {
  const auto outline = static_cast<std::uint8_t>(paint.outline);
  if (!paint.edgesOnly) filler.Fill(page, 3, polygon.data(), outline, static_cast<std::uint8_t>(paint.fill));
  if (paint.edgesOnly || thickness > 1) {
    const int edges = paint.edgesOnly ? 2 : 3;
    for (int edge = 0; edge < edges; ++edge)
      ThickLine(page, polygon[edge], polygon[(edge + 1) % 3], thickness, outline);
  }
}

int OutlineThickness(int height) { return std::max(1, static_cast<int>(std::lround(height / kScreenRows))); }

PaintedPolygon PaintedOf(const ScreenPolygon& polygon, const TrianglePaint& paint, int thickness) {
  const auto [highest, lowest] = std::minmax({polygon[0].y, polygon[1].y, polygon[2].y});
  return {polygon, paint, highest + FirstOffset(thickness), lowest + LastOffset(thickness)};
}

void DrawBand(const std::vector<PaintedPolygon>& list, int thickness, int top, const platform::RasterPage& band,
              platform::PolygonFiller& filler) {
  std::fill_n(band.pixels, static_cast<std::size_t>(band.width) * band.height, std::uint8_t{kBlack});
  const int bottom = top + band.height - 1;
  for (const PaintedPolygon& painted : list) {
    if (painted.bottom < top || painted.top > bottom) continue;
    ScreenPolygon polygon = painted.polygon;
    for (platform::PointType& corner : polygon) corner.y -= top;
    PaintPolygon(band, filler, polygon, painted.paint, thickness);
  }
}

}  // namespace veltrix::gen
