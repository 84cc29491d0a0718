// The reference rasteriser and the PC fixture of the graphics tests.
#include "graphics_test_support.h"

#include <algorithm>
#include <cstdlib>

namespace veltrix::platform::testing {

namespace {

PcConfig ConfigWith(Adapter adapter) {
  PcConfig config;
  config.adapter = adapter;
  return config;
}

}  // namespace

// Construction follows the declaration order in the header: host first, since pc is built on it,
// then pc, and last graphics, which only refers to the one inside pc.
Machine::Machine(Adapter adapter, bool registerDrivers) : pc(ConfigWith(adapter), host), graphics(pc.graphics) {
  // Graphics never waits for a key: a wait fails the test, and the host's halt ends it.
  host.atWait = [](Pc&) { ADD_FAILURE() << "graphics waited for a key"; };
  if (!registerDrivers) return;
  for (const DriverImage& image : BuiltInDriverImages()) graphics.RegisterBGIdriver(image);
}

// A failed ASSERT_EQ returns from Open alone; the calling test runs on unless it checks for the
// failure itself.
void Machine::Open(int driver, int mode) {
  graphics.InitGraph(driver, mode, "");
  ASSERT_EQ(graphics.GraphResult(), grOk) << "driver " << driver << " mode " << mode;
}

// Points off the canvas are dropped, so callers need not clip. The long long parameters let
// far-off coordinates reach this test unwrapped.
void Canvas::Plot(long long x, long long y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  pixels[static_cast<std::size_t>(y * width + x)] = colour;
}

namespace {

// Integer division truncates toward zero, so an inexact negative quotient is lowered by one: -7 /
// 2 gives -3, then -4.
long long FloorOf(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) --quotient;
  return quotient;
}

// The minor coordinate nearest to numerator / denominator (denominator > 0).
long long NearestMinor(long long numerator, long long denominator) {
  // Flooring first makes ties go to the smaller coordinate on both sides of zero: 7 / 2 gives 3
  // and -7 / 2 gives -4.
  const long long below = FloorOf(numerator, denominator);
  const long long distanceBelow = numerator - below * denominator;
  const long long distanceAbove = (below + 1) * denominator - numerator;
  return distanceBelow <= distanceAbove ? below : below + 1;
}

}  // namespace

void ReferenceLine(Canvas& canvas, PointType from, PointType to, std::uint8_t colour) {
  const long long dx = static_cast<long long>(to.x) - from.x;
  const long long dy = static_cast<long long>(to.y) - from.y;
  const bool steep = std::llabs(dy) > std::llabs(dx);
  // Along the major axis a the exact minor coordinate is b0 + (a - a0) * db / da.
  const long long a0 = steep ? from.y : from.x;
  const long long b0 = steep ? from.x : from.y;
  const long long da = steep ? dy : dx;
  const long long db = steep ? dx : dy;
  // da is the longer difference, so zero here means both ends coincide; returning now also avoids
  // dividing by zero.
  if (da == 0) {
    canvas.Plot(from.x, from.y, colour);
    return;
  }
  // Multiplying numerator and denominator by the sign keeps the quotient and gives NearestMinor
  // the positive denominator it needs.
  const long long sign = da > 0 ? 1 : -1;
  const long long limit = (steep ? canvas.height : canvas.width) - 1;
  const long long last = std::min(std::max(a0, a0 + da), limit);
  // The major axis is clipped to the canvas, which bounds the loop for distant ends. Each b is
  // computed from a0 afresh, so a clipped start shifts nothing. From (0, 0) to (4, 2), a = 3 gives
  // 6 / 4, a tie that goes to 1.
  for (long long a = std::max(std::min(a0, a0 + da), 0LL); a <= last; ++a) {
    const long long b = NearestMinor(sign * (b0 * da + (a - a0) * db), sign * da);
    if (steep) {
      canvas.Plot(b, a, colour);
    } else {
      canvas.Plot(a, b, colour);
    }
  }
}

namespace {

// Even-odd crossing count of the ray to the right, or on the border.
bool InsideOrOnBorder(const std::vector<PointType>& polygon, long long x, long long y) {
  bool inside = false;
  for (std::size_t index = 0; index < polygon.size(); ++index) {
    const PointType a = polygon[index];
    const PointType b = polygon[(index + 1) % polygon.size()];
    const long long cross =
        (static_cast<long long>(b.x) - a.x) * (y - a.y) - (static_cast<long long>(b.y) - a.y) * (x - a.x);
    const bool withinX = x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x);
    const bool withinY = y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y);
    // A zero cross product only places the point on the edge's infinite line; the two range tests
    // confine it to the segment, or to the single point of a repeated corner.
    if (cross == 0 && withinX && withinY) return true;
    // A corner exactly on row y counts as not below it, so a ray through a corner is not counted
    // twice where the border crosses the row, and level edges never count.
    if ((a.y > y) != (b.y > y)) {
      // x of the edge at row y, compared without division
      const long long side =
          (static_cast<long long>(b.x) - a.x) * (y - a.y) - (x - a.x) * (static_cast<long long>(b.y) - a.y);
      // The sign of side depends on the edge's direction. For (10, 0) to (10, 10) and the point
      // (4, 5) it is 60, so the edge lies to the right and toggles inside.
      if ((b.y > a.y) ? side > 0 : side < 0) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

void ReferenceFilledPolygon(Canvas& canvas, const std::vector<PointType>& polygon, std::uint8_t fill,
                            std::uint8_t outline) {
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (InsideOrOnBorder(polygon, x, y)) canvas.Plot(x, y, fill);
    }
  }
  // Drawn after the fill so that the outline's colour wins on shared pixels; the modulo closes the
  // polygon.
  for (std::size_t index = 0; index < polygon.size(); ++index) {
    ReferenceLine(canvas, polygon[index], polygon[(index + 1) % polygon.size()], outline);
  }
}

::testing::AssertionResult PageEquals(const Graphics& graphics, int page, const Canvas& expected) {
  // Only the area of the expected canvas is compared, row by row, so the first mismatch is the
  // topmost, then leftmost.
  int mismatches = 0;
  int firstX = -1;
  int firstY = -1;
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      if (graphics.PixelIndex(page, x, y) == expected.pixels[static_cast<std::size_t>(y) * expected.width + x])
        continue;
      if (mismatches++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (mismatches == 0) return ::testing::AssertionSuccess();
  const auto wanted = expected.pixels[static_cast<std::size_t>(firstY) * expected.width + firstX];
  return ::testing::AssertionFailure() << mismatches << " pixels differ; first at (" << firstX << ", " << firstY
                                       << "): drawn " << int{graphics.PixelIndex(page, firstX, firstY)} << ", expected "
                                       << int{wanted};
}

}  // namespace veltrix::platform::testing
