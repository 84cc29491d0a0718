// The four start figures, their names and the selection of the one in force.
#include <array>

#include "mesh/mesh_internal.h"
#include "mesh/surface.h"
#include "mesh/vector_ops.h"

namespace veltrix {

namespace {

// Writes a start figure into the surface's tables and keeps the selected number and its builder
// matched. Each builder starts from the flat triangle, which also resets the step counters; the
// pyramids then add an apex as point 3 and one to three sides. The tables are overwritten from
// index 0 and the last indexes set anew, which drops the earlier mesh. They must be allocated
// before a builder runs.
constexpr std::array<const char*, kShapeCount + 1> kShapeNames = {"", "Triangle", "Pyramid", "Pyramid with no base",
                                                                  "Half Pyramid"};

// Indexed by shape number with a null filler at 0, in the same order as kShapeNames.
constexpr std::array<ShapeBuilder, kShapeCount + 1> kShapeBuilders = {nullptr, BuildTriangle, BuildPyramid,
                                                                      BuildOpenPyramid, BuildHalfPyramid};

// The faces over the base that the pyramids add, in the order they are written.
constexpr std::array<Corners, 3> kPyramidSides = {Corners{1, 3, 0}, Corners{2, 3, 1}, Corners{3, 2, 0}};

void ResetCounters(Surface& surface) {
  surface.alternationCount = 0;
  surface.inOutCount = 0;
}

// Leaves the point's visible byte as it was.
void SetCoordinates(MeshPoint& point, Wide x, Wide y, Wide z) {
  point.x = StoreReal(x);
  point.y = StoreReal(y);
  point.z = StoreReal(z);
}

// The triangle (which also resets the counters), an apex over it and the
// first `sideCount` of the pyramid's sides.
void BuildApexFigure(Surface& surface, int sideCount) {
  BuildTriangle(surface);
  MeshStore& store = surface.store;
  store.lastPoint = 3;
  // The apex uses a fixed factor of 1, not the surface's triangleFactor.
  DisplacedCentroid(store.points[3], store.points[0], store.points[1], store.points[2], StoreReal(WideFromInt(1)));
  for (int side = 0; side < sideCount; ++side) {
    // Record 0 holds the flat triangle, so the sides start at 1; three sides end at record 3,
    // which makes lastTriangle equal to sideCount.
    WriteTriangle(store.triangles[side + 1], kPyramidSides[side]);
  }
  store.lastTriangle = static_cast<std::uint16_t>(sideCount);
}

bool IsShapeNumber(std::uint16_t number) { return number >= 1 && number <= kShapeCount; }

}  // namespace

void BuildTriangle(Surface& surface) {
  ResetCounters(surface);
  MeshStore& store = surface.store;
  // Rounded to Real first, so h and -h come from the same stored value, about 0.866. The three
  // sides then all measure about 2.
  const Wide h = Widen(StoreReal(Sqrt(WideFromInt(3)) / WideFromInt(2)));
  const Wide one = WideFromInt(1);
  SetCoordinates(store.points[0], one, -h, -one);
  SetCoordinates(store.points[1], -one, -h, -one);
  SetCoordinates(store.points[2], WideFromInt(0), h, -one);
  store.lastPoint = 2;
  WriteTriangle(store.triangles[0], {0, 2, 1});
  store.lastTriangle = 0;
}

void BuildPyramid(Surface& surface) { BuildApexFigure(surface, 3); }
void BuildOpenPyramid(Surface& surface) { BuildApexFigure(surface, 2); }
void BuildHalfPyramid(Surface& surface) { BuildApexFigure(surface, 1); }

const char* ShapeName(std::uint16_t number) { return IsShapeNumber(number) ? kShapeNames[number] : ""; }

ShapeBuilder ShapeBuilderOf(std::uint16_t number) { return IsShapeNumber(number) ? kShapeBuilders[number] : nullptr; }

void SetDefaultShape(ShapeSelection& selection) {
  selection.initialShape = 1;
  selection.currentBuilder = ShapeBuilderOf(1);
}

void ChangeInitialShape(ShapeSelection& selection) {
  ++selection.initialShape;
  // Shape 4 is followed by 1; the figure itself is not rebuilt here.
  if (selection.initialShape > kShapeCount) selection.initialShape = 1;
  selection.currentBuilder = ShapeBuilderOf(selection.initialShape);
}

}  // namespace veltrix
