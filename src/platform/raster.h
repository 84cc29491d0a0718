// Polygons and lines drawn into a page of colour indexes of any size, by the
// rules of the emulated screen: Graphics draws with them, and so can a picture.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/graphics.h"

namespace veltrix::platform {

// width x height colour indexes, row after row, owned by the caller.
struct RasterPage {
  std::uint8_t* pixels;
  int width;
  int height;
};

// A DAC level of 6 bits as the 8 bits every picture of the screen shows.
std::uint8_t EightBitLevel(std::uint8_t sixBit);

// The line's pixels on the page; false when none lies on it.
bool DrawLine(const RasterPage& page, PointType from, PointType to, std::uint8_t colour);

// Fills polygons, keeping the scratch of their edges from one call to the next.
class PolygonFiller {
 public:
  PolygonFiller();
  ~PolygonFiller();
  PolygonFiller(const PolygonFiller&) = delete;
  PolygonFiller& operator=(const PolygonFiller&) = delete;

  // The pixels whose centres lie inside (even-odd rule) in `fill`, then the
  // closed outline in `outline`; false when nothing lies on the page.
  bool Fill(const RasterPage& page, int count, const PointType* points, std::uint8_t outline, std::uint8_t fill);

 private:
  bool FillInterior(const RasterPage& page, int count, const PointType* points, std::uint8_t fill);

  std::unique_ptr<FillScratch> scratch_;
};

}  // namespace veltrix::platform
