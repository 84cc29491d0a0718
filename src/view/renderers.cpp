// The perspective projection, the rule that hides a triangle, the four
// triangle renderers and the table of display modes.
#include <array>
#include <limits>
#include <optional>

#include "state/program.h"
#include "view/render.h"

namespace veltrix {

namespace {

constexpr int kSolidFill = 1;
constexpr int kOutlineColour = 15;
constexpr int kBlack = 0;

using ScreenPolygon = std::array<platform::PointType, 3>;

struct DisplayMode {
  const char* name;
  TriangleRenderer renderer;
};

const DisplayMode kDisplayModes[kDisplayModeCount + 1] = {
    {"", nullptr},
    {"Filled in Surface", DrawFilled},
    {"Filled in Surface With Border", DrawFilledBordered},
    {"Solid Mesh Surface", DrawSolidMesh},
    {"Transparent Mesh Surface", DrawTransparentMesh},
};

// A screen coordinate as a 16-bit value; empty when the rounded value does
// not fit, so that it is never drawn at a wrapped position.
std::optional<std::int16_t> ScreenCoordinate(Wide value) {
  if (!(value == value)) return std::nullopt;  // NaN never equals itself
  const std::int64_t rounded = RoundToInteger(value);
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(rounded);
}

bool WithinBounds(std::int16_t value, Real lowest, Real highest) {
  const Wide wide = WideFromInt(value);
  return Widen(lowest) <= wide && wide <= Widen(highest);
}

// The three corners on the screen, or nothing when the triangle is hidden.
std::optional<ScreenPolygon> PlaceTriangle(const Program& program, MeshTriangle triangle) {
  const MeshPoint* points = program.surface.store.points;
  ScreenPolygon polygon{};
  bool shown = true;
  const std::uint16_t corners[3] = {triangle.a, triangle.b, triangle.c};
  for (int k = 0; k < 3; ++k) {
    const MeshPoint& point = points[corners[k]];
    const ScreenPoint screen = ProjectVertex(program.view, point);
    polygon[k] = {screen.x, screen.y};
    shown = shown && point.visible != 0 && screen.inside;
  }
  if (!shown) return std::nullopt;
  return polygon;
}

int RandomColour(Program& program) { return 1 + program.random.Next(15); }

void FillTriangle(Program& program, const ScreenPolygon& polygon, int outline, int fill) {
  platform::Graphics& graphics = program.pc.graphics;
  graphics.SetColor(outline);
  graphics.SetFillStyle(kSolidFill, fill);
  graphics.FillPoly(3, polygon.data());
}

}  // namespace

const char* DisplayModeName(std::uint16_t number) {
  if (number < 1 || number > kDisplayModeCount) return "";
  return kDisplayModes[number].name;
}

void SetDefaultDisplayMode(DisplaySelection& selection) {
  selection.displayMode = 3;
  selection.currentRenderer = kDisplayModes[3].renderer;
}

void ChangeDisplayMode(DisplaySelection& selection) {
  selection.displayMode = selection.displayMode >= kDisplayModeCount ? 1 : selection.displayMode + 1;
  selection.currentRenderer = kDisplayModes[selection.displayMode].renderer;
}

ScreenPoint ProjectVertex(const ViewState& view, const MeshPoint& point) {
  const Wide depth = Widen(view.eyeDistance) - Widen(point.z);
  // A point at the eye's depth would divide by zero; it gets a fixed scale instead.
  const Wide scale = Abs(depth) < Constant(0.001)
                         ? Constant(100.0)
                         : (Widen(view.screenScale) * Widen(view.eyeDistance)) / depth;
  const auto x = ScreenCoordinate(Widen(point.x) * scale * Widen(view.aspectFactor) + WideFromInt(view.originX));
  const auto y = ScreenCoordinate(Widen(point.y) * scale + WideFromInt(view.originY));
  if (!x || !y) return {0, 0, false};
  const bool inside = WithinBounds(*x, view.clipMinX, view.clipMaxX) && WithinBounds(*y, view.clipMinY, view.clipMaxY);
  return {*x, *y, inside};
}

void DrawFilled(Program& program, MeshTriangle triangle) {
  const auto polygon = PlaceTriangle(program, triangle);
  if (!polygon) return;
  const int colour = RandomColour(program);
  FillTriangle(program, *polygon, colour, colour);
}

void DrawFilledBordered(Program& program, MeshTriangle triangle) {
  const auto polygon = PlaceTriangle(program, triangle);
  if (!polygon) return;
  FillTriangle(program, *polygon, kOutlineColour, RandomColour(program));
}

void DrawSolidMesh(Program& program, MeshTriangle triangle) {
  const auto polygon = PlaceTriangle(program, triangle);
  if (!polygon) return;
  FillTriangle(program, *polygon, kOutlineColour, kBlack);
}

void DrawTransparentMesh(Program& program, MeshTriangle triangle) {
  const auto polygon = PlaceTriangle(program, triangle);
  if (!polygon) return;
  program.pc.graphics.SetColor(kOutlineColour);
  program.pc.graphics.DrawPoly(3, polygon->data());
}

void DrawEveryTriangle(Program& program) {
  const MeshStore& store = program.surface.store;
  for (std::uint32_t i = 0; i <= store.lastTriangle; ++i) program.display.currentRenderer(program, store.triangles[i]);
}

}  // namespace veltrix
