// Building the figure as the interactive program's first display and Return
// key do, without a screen: every view step that touches points is the view's own.
#include "gen/figure.h"

#include "view/render.h"

namespace veltrix::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The interactive program has one triangle or the transparent mode to skip the
// sort for; this program has no display mode, so only the count matters.
void SortIfNeeded(MeshStore& store) {
  if (store.lastTriangle > 0) SortTriangleRange(store, 0, store.lastTriangle);
}

void Rotate(Figure& figure) {
  ComputeTurn(figure.view);
  RotatePoints(figure.view, figure.surface.store);
}

// The start orientation that the program's start-up uses.
void TurnToStartOrientation(Figure& figure) {
  SetStartOrientation(figure.view);
  Rotate(figure);
}

Real Radians(Real degrees) { return StoreReal(Widen(degrees) * WideFromDouble(kPi) / WideFromInt(180)); }

// As a rotation key does it: a turn about the line of sight alone keeps every z.
void ApplyExtraTurn(Figure& figure, const ExtraTurn& turn) {
  ViewState& view = figure.view;
  view.turnX = Radians(turn.x);
  view.turnY = Radians(turn.y);
  view.turnZ = Radians(turn.z);
  Rotate(figure);
  if (Widen(view.turnX) != Wide{} || Widen(view.turnY) != Wide{}) SortIfNeeded(figure.surface.store);
}

}  // namespace

Figure::Figure()
    : points_(kPointCapacity, MeshPoint{Real{}, Real{}, Real{}, 1}), triangles_(kTriangleCapacity) {
  surface.store.points = points_.data();
  surface.store.triangles = triangles_.data();
}

void BuildFigure(Figure& figure, const FigureRequest& request) {
  Surface& surface = figure.surface;
  MeshStore& store = surface.store;
  surface.triangleFactor = request.triangleFactor;
  ShapeBuilderOf(request.shape)(surface);
  TruncateZ(surface, StoreReal(Constant(6.0)));
  if (request.orientation == Orientation::kStart) {
    TurnToStartOrientation(figure);
    SortIfNeeded(store);
  }
  const IterationStep step = IterationStepOf(request.fractalType);
  for (int iteration = 0; iteration < request.iterations; ++iteration) {
    step(surface);
    SortIfNeeded(store);
  }
  if (request.turn) ApplyExtraTurn(figure, *request.turn);
}

}  // namespace veltrix::gen
