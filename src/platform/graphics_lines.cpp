// Lines and open polylines, clipped to the page by computing where a line
// enters and leaves it, so far-away end points cost no extra work.
//
// A line takes, for every step along its longer axis, the pixel nearest the
// exact line; an exact half goes to the smaller coordinate, so a line and its
// reverse cover the same pixels and shared edges of a mesh match.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/graphics_modes.h"
#include "platform/graphics_raster.h"
#include "platform/pc.h"
#include "platform/raster.h"

namespace veltrix::platform {
namespace {

// The smallest value in [low, high] where a condition that is false, then true,
// holds; high + 1 when it never does.
template <typename Condition>
std::int64_t FirstWhere(std::int64_t low, std::int64_t high, Condition holds) {
  if (holds(low)) return low;
  std::int64_t failing = low;
  std::int64_t passing = high + 1;
  while (passing - failing > 1) {
    const std::int64_t middle = failing + (passing - failing) / 2;
    (holds(middle) ? passing : failing) = middle;
  }
  return passing;
}

// The largest value in [low, high] where a condition that is true, then false,
// holds; low - 1 when it never does.
template <typename Condition>
std::int64_t LastWhere(std::int64_t low, std::int64_t high, Condition holds) {
  if (holds(high)) return high;
  std::int64_t passing = low - 1;
  std::int64_t failing = high;
  while (failing - passing > 1) {
    const std::int64_t middle = passing + (failing - passing) / 2;
    (holds(middle) ? passing : failing) = middle;
  }
  return passing;
}

// Narrows [first, last] to the steps whose minor coordinate lies in
// [0, minorLimit]; the minor coordinate rises or falls steadily.
template <typename MinorAt>
void KeepMinorOnScreen(std::int64_t& first, std::int64_t& last, bool rising, std::int64_t minorLimit, MinorAt minorAt) {
  auto notBelow = [&](std::int64_t major) { return minorAt(major) >= 0; };
  auto notAbove = [&](std::int64_t major) { return minorAt(major) <= minorLimit; };
  if (rising) {
    first = FirstWhere(first, last, notBelow);
    if (first <= last) last = LastWhere(first, last, notAbove);
  } else {
    first = FirstWhere(first, last, notAbove);
    if (first <= last) last = LastWhere(first, last, notBelow);
  }
}

// Major is x for a flat line and y for a steep one; minor is the other axis.
template <bool kSteep>
bool DrawLineAlongMajor(const RasterPage& page, std::int64_t major0, std::int64_t minor0, std::int64_t major1,
                        std::int64_t minor1, std::uint8_t colour) {
  if (major1 < major0) {
    std::swap(major0, major1);
    std::swap(minor0, minor1);
  }
  const std::int64_t majorLimit = (kSteep ? page.height : page.width) - 1;
  const std::int64_t minorLimit = (kSteep ? page.width : page.height) - 1;
  const std::int64_t majorSpan = major1 - major0;
  const std::int64_t minorStep = 2 * (minor1 - minor0);
  const std::int64_t denominator = 2 * std::max<std::int64_t>(majorSpan, 1);
  // minor(m) = minor0 + ceil((minorStep * (m - major0) - majorSpan) / denominator)
  auto offsetAt = [&](std::int64_t major) { return CeilDivide(minorStep, major - major0, majorSpan, denominator); };
  auto minorAt = [&](std::int64_t major) { return minor0 + offsetAt(major).quotient; };
  std::int64_t first = std::max<std::int64_t>(major0, 0);
  std::int64_t last = std::min(major1, majorLimit);
  if (first > last) return false;
  // A line with both ends on the page needs no narrowing, and it starts at
  // its first end with offset 0 and remainder -majorSpan, the values the
  // general set-up below computes with divisions.
  const bool onScreen =
      major0 >= 0 && major1 <= majorLimit && std::min(minor0, minor1) >= 0 && std::max(minor0, minor1) <= minorLimit;
  std::int64_t remainder = -majorSpan;  // in (-denominator, 0]
  std::int64_t minor = minor0;
  if (!onScreen) {
    KeepMinorOnScreen(first, last, minorStep >= 0, minorLimit, minorAt);
    if (first > last) return false;
    const CeilQuotient offset = offsetAt(first);
    remainder = offset.remainder;
    minor = minor0 + offset.quotient;
  }
  const std::ptrdiff_t width = page.width;
  const std::ptrdiff_t majorStride = kSteep ? width : 1;
  const std::ptrdiff_t minorStride = kSteep ? 1 : width;
  PlotLine(page.pixels + first * majorStride + minor * minorStride, last - first + 1, majorStride, minorStride,
           remainder, minorStep, denominator, colour);
  return true;
}

}  // namespace

bool DrawLine(const RasterPage& page, PointType from, PointType to, std::uint8_t colour) {
  const std::int64_t dx = std::int64_t{to.x} - from.x;
  const std::int64_t dy = std::int64_t{to.y} - from.y;
  if (std::abs(dx) >= std::abs(dy)) return DrawLineAlongMajor<false>(page, from.x, from.y, to.x, to.y, colour);
  return DrawLineAlongMajor<true>(page, from.y, from.x, to.y, to.x, colour);
}

void Graphics::DrawPoly(int count, const PointType* points) {
  if (!Ready()) return;
  for (int index = 0; index + 1 < count; ++index) {
    if (DrawLine(ActiveRaster(), points[index], points[index + 1], colour_)) ++pc_.displayChanges;
  }
}

void Graphics::FillPoly(int count, const PointType* points) {
  if (!Ready()) return;
  if (filler_->Fill(ActiveRaster(), count, points, colour_, fillColour_)) ++pc_.displayChanges;
}

}  // namespace veltrix::platform
