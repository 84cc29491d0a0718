// Shared by the graphics tests: a PC with a chosen adapter and its drivers
// registered, and a plain reference rasteriser to compare pages against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/pc.h"
#include "support/scripted_host_link.h"

namespace veltrix::platform::testing {

struct Machine {
  explicit Machine(Adapter adapter, bool registerDrivers = true);
  // InitGraph that must succeed.
  void Open(int driver, int mode);

  testing_support::ScriptedHostLink host;
  Pc pc;
  Graphics& graphics;
};

// A page drawn by the reference: colour indexes, rows top to bottom.
struct Canvas {
  Canvas(int pageWidth, int pageHeight)
      : width(pageWidth), height(pageHeight), pixels(static_cast<std::size_t>(pageWidth) * pageHeight) {}
  void Plot(long long x, long long y, std::uint8_t colour);
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
};

// For each step along the longer axis, the pixel nearest the exact line, an
// exact half going to the smaller coordinate; found by comparing distances.
void ReferenceLine(Canvas& canvas, PointType from, PointType to, std::uint8_t colour);
// Pixels whose centre lies inside the polygon or on its border (even-odd
// crossing count), then the closed outline.
void ReferenceFilledPolygon(Canvas& canvas, const std::vector<PointType>& polygon, std::uint8_t fill,
                            std::uint8_t outline);

::testing::AssertionResult PageEquals(const Graphics& graphics, int page, const Canvas& expected);

}  // namespace veltrix::platform::testing
