// A picture's painter's list, drawn band by band: a band of rows gets exactly
// the pixels the whole page has there, so threads can draw the bands apart.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/raster.h"
#include "view/figure_paint.h"

namespace veltrix::gen {

// One shown triangle, in the order and with the colours the painter drew for it.
struct PaintedPolygon {
  ScreenPolygon polygon;
  TrianglePaint paint;
  int top;  // the first and last rows it can touch, its thick outlines included
  int bottom;
};

// The screen's one-pixel outline, `thickness` samples wide on a sampled page
// of `height` rows, so that the figure's lines grow with the picture.
int OutlineThickness(int height);

// The polygon with the rows its paint can reach.
PaintedPolygon PaintedOf(const ScreenPolygon& polygon, const TrianglePaint& paint, int thickness);

// Every triangle the view shows, in painting order, drawing the random colours
// from `random`, of the program's tables or of the growable ones.
template <typename Store>
std::vector<PaintedPolygon> PainterList(const ViewState& view, const Store& store, std::uint16_t displayMode,
                                        RandomColours& random, int thickness) {
  std::vector<PaintedPolygon> list;
  PaintEveryTriangle(view, store, displayMode, random,
                     [&](std::uint32_t, const ScreenPolygon& polygon, const TrianglePaint& paint) {
                       list.push_back(PaintedOf(polygon, paint, thickness));
                     });
  return list;
}

// One polygon painted on `page` as the screen paints it, its outlines `thickness` wide.
void PaintPolygon(const platform::RasterPage& page, platform::PolygonFiller& filler, const ScreenPolygon& polygon,
                  const TrianglePaint& paint, int thickness);

// The whole page, black, then every triangle the view shows, painted as the
// walk gives it: for a picture drawn in one piece, which needs no list.
template <typename Store>
void DrawPage(const ViewState& view, const Store& store, std::uint16_t displayMode, RandomColours& random,
              int thickness, const platform::RasterPage& page) {
  std::fill_n(page.pixels, static_cast<std::size_t>(page.width) * page.height, std::uint8_t{kBlack});
  platform::PolygonFiller filler;
  PaintEveryTriangle(view, store, displayMode, random,
                     [&](std::uint32_t, const ScreenPolygon& polygon, const TrianglePaint& paint) {
                       PaintPolygon(page, filler, polygon, paint, thickness);
                     });
}

// Rows [top, top + band.height) of the picture: black, then every polygon of
// `list` that reaches them, moved up by `top`.
void DrawBand(const std::vector<PaintedPolygon>& list, int thickness, int top, const platform::RasterPage& band,
              platform::PolygonFiller& filler);

}  // namespace veltrix::gen
