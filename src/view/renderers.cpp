// The perspective projection, the rule that hides a triangle, the four
// triangle renderers and the table of display modes.
#include "state/program.h"
#include "view/projection.h"
#include "view/render.h"

namespace veltrix {

namespace {

constexpr int kSolidFill = 1;
constexpr int kOutlineColour = 15;
constexpr int kBlack = 0;

// Draws a placed triangle as one display mode shows it.
using PolygonPainter = void (*)(Program&, const ScreenPolygon&);

// Kept: one colour per triangle shown, none for a hidden one, so a --seed repeats every picture's colours.
int RandomColour(Program& program) { return 1 + program.random.Next(15); }

void FillTriangle(Program& program, const ScreenPolygon& polygon, int outline, int fill) {
  platform::Graphics& graphics = program.pc.graphics;
  graphics.SetColor(outline);
  graphics.SetFillStyle(kSolidFill, fill);
  graphics.FillPoly(3, polygon.data());
}

void PaintFilled(Program& program, const ScreenPolygon& polygon) {
  const int colour = RandomColour(program);
  FillTriangle(program, polygon, colour, colour);
}

void PaintFilledBordered(Program& program, const ScreenPolygon& polygon) {
  FillTriangle(program, polygon, kOutlineColour, RandomColour(program));
}

void PaintSolidMesh(Program& program, const ScreenPolygon& polygon) {
  FillTriangle(program, polygon, kOutlineColour, kBlack);
}

// Kept: DrawPoly draws two of the three edges; the closing edge shows only where a neighbour draws it.
void PaintTransparentMesh(Program& program, const ScreenPolygon& polygon) {
  program.pc.graphics.SetColor(kOutlineColour);
  program.pc.graphics.DrawPoly(3, polygon.data());
}

struct DisplayMode {
  const char* name;
  TriangleRenderer renderer;
  PolygonPainter painter;
};

const DisplayMode kDisplayModes[kDisplayModeCount + 1] = {
    {"", nullptr, nullptr},
    {"Filled in Surface", DrawFilled, PaintFilled},
    {"Filled in Surface With Border", DrawFilledBordered, PaintFilledBordered},
    {"Solid Mesh Surface", DrawSolidMesh, PaintSolidMesh},
    {"Transparent Mesh Surface", DrawTransparentMesh, PaintTransparentMesh},
};

// The painter of a display mode's renderer; none for any other renderer.
PolygonPainter PainterOf(TriangleRenderer renderer) {
  for (std::uint16_t number = 1; number <= kDisplayModeCount; ++number) {
    if (kDisplayModes[number].renderer == renderer) return kDisplayModes[number].painter;
  }
  return nullptr;
}

// One triangle on its own: its corners projected for it alone.
void PlaceAndPaint(Program& program, MeshTriangle triangle, PolygonPainter painter) {
  const auto polygon = PlaceTriangle(MakeProjectionView(program.view), program.surface.store.points, triangle);
  if (polygon) painter(program, *polygon);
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
  return ProjectPoint(MakeProjectionView(view), point);
}

void DrawFilled(Program& program, MeshTriangle triangle) { PlaceAndPaint(program, triangle, PaintFilled); }

void DrawFilledBordered(Program& program, MeshTriangle triangle) {
  PlaceAndPaint(program, triangle, PaintFilledBordered);
}

void DrawSolidMesh(Program& program, MeshTriangle triangle) { PlaceAndPaint(program, triangle, PaintSolidMesh); }

void DrawTransparentMesh(Program& program, MeshTriangle triangle) {
  PlaceAndPaint(program, triangle, PaintTransparentMesh);
}

// Every corner is projected once per frame: the projection is a pure function
// of the point and the view, so the pixels are those of projecting per triangle.
void DrawEveryTriangle(Program& program) {
  const MeshStore& store = program.surface.store;
  const PolygonPainter painter = PainterOf(program.display.currentRenderer);
  if (painter == nullptr) {
    for (std::uint32_t i = 0; i <= store.lastTriangle; ++i)
      program.display.currentRenderer(program, store.triangles[i]);
    return;
  }
  const ProjectionTable corners(program.view, store);
  for (std::uint32_t i = 0; i <= store.lastTriangle; ++i) {
    const auto polygon = corners.Place(store.triangles[i]);
    if (polygon) painter(program, *polygon);
  }
}

}  // namespace veltrix
