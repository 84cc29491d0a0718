// The perspective projection, the rule that hides a triangle, the four
// triangle renderers and the table of display modes.
#include <utility>
#include <vector>

#include "mesh/vector_ops.h"
#include "state/program.h"
#include "view/figure_paint.h"
#include "view/projection.h"
#include "view/render.h"

namespace veltrix {

namespace {

constexpr int kSolidFill = 1;
constexpr std::uint16_t kFilledMode = 1;
constexpr std::uint16_t kFilledBorderedMode = 2;
constexpr std::uint16_t kSolidMeshMode = 3;

// Kept: one colour per triangle shown, none for a hidden one, so a --seed repeats every picture's colours.
int RandomColour(RandomColours& random) { return 1 + random.Next(15); }

void Paint(Program& program, const ScreenPolygon& polygon, const TrianglePaint& paint) {
  platform::Graphics& graphics = program.pc.graphics;
  graphics.SetColor(paint.outline);
  if (paint.edgesOnly) {
    // Kept: DrawPoly draws two of the three edges; the closing edge shows only where a neighbour draws it.
    graphics.DrawPoly(3, polygon.data());
    return;
  }
  graphics.SetFillStyle(kSolidFill, paint.fill);
  graphics.FillPoly(3, polygon.data());
}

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

// The display mode of a renderer; 0 for any other renderer.
std::uint16_t ModeOf(TriangleRenderer renderer) {
  for (std::uint16_t number = 1; number <= kDisplayModeCount; ++number) {
    if (kDisplayModes[number].renderer == renderer) return number;
  }
  return 0;
}

// One triangle on its own: its corners projected for it alone.
void PlaceAndPaint(Program& program, MeshTriangle triangle, std::uint16_t displayMode) {
  const auto polygon = PlaceTriangle(MakeProjectionView(program.view), program.surface.store.points, triangle);
  if (polygon) Paint(program, *polygon, PaintOfMode(displayMode, program.random));
}

// The frame just drawn as the front ends' mesh key writes it.
void ReportShownFigure(platform::ShownFigure& shown, const MeshStore& store, std::vector<std::uint8_t> colours) {
  shown.corners.resize(std::size_t{store.lastPoint} + 1);
  for (std::size_t p = 0; p < shown.corners.size(); ++p) shown.corners[p] = FloatsOf(store.points[p]);
  shown.triangles.resize(std::size_t{store.lastTriangle} + 1);
  for (std::size_t t = 0; t < shown.triangles.size(); ++t) {
    const MeshTriangle& triangle = store.triangles[t];
    shown.triangles[t] = {triangle.a, triangle.b, triangle.c};
  }
  shown.colours = std::move(colours);
  for (std::size_t colour = 0; colour < shown.palette.size(); ++colour)
    shown.palette[colour] = ShadeRgbOf(static_cast<int>(colour));
}

}  // namespace

TrianglePaint PaintOfMode(std::uint16_t displayMode, RandomColours& random) {
  switch (displayMode) {
    case kFilledMode: {
      const int colour = RandomColour(random);
      return {colour, colour, false};
    }
    case kFilledBorderedMode: return {kOutlineColour, RandomColour(random), false};
    case kSolidMeshMode: return {kOutlineColour, kBlack, false};
    default: return {kOutlineColour, kBlack, true};
  }
}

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
  return ProjectPoint(MakeProjectionView(view), point);
}

void DrawFilled(Program& program, MeshTriangle triangle) { PlaceAndPaint(program, triangle, kFilledMode); }

void DrawFilledBordered(Program& program, MeshTriangle triangle) {
  PlaceAndPaint(program, triangle, kFilledBorderedMode);
}

void DrawSolidMesh(Program& program, MeshTriangle triangle) { PlaceAndPaint(program, triangle, kSolidMeshMode); }

void DrawTransparentMesh(Program& program, MeshTriangle triangle) {
  PlaceAndPaint(program, triangle, kTransparentMeshMode);
}

// Every corner is projected once per frame: the projection is a pure function
// of the point and the view, so the pixels are those of projecting per triangle.
void DrawEveryTriangle(Program& program) {
  const MeshStore& store = program.surface.store;
  const std::uint16_t displayMode = ModeOf(program.display.currentRenderer);
  if (displayMode == 0) {
    for (std::uint32_t i = 0; i <= store.lastTriangle; ++i)
      program.display.currentRenderer(program, store.triangles[i]);
    return;
  }
  std::vector<std::uint8_t> colours(std::size_t{store.lastTriangle} + 1, kBlack);
  PaintEveryTriangle(program.view, store, displayMode, program.random,
                     [&](std::uint32_t i, const ScreenPolygon& polygon, const TrianglePaint& paint) {
                       Paint(program, polygon, paint);
                       colours[i] = static_cast<std::uint8_t>(InsideColour(paint));
                     });
  ReportShownFigure(program.pc.shown, store, std::move(colours));
}

}  // namespace veltrix
