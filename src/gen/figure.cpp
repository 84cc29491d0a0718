// Building the figure as the interactive program's first display and Return
// key do, without a screen: every view step that touches points is the view's
// own. There is no display mode here, so every sort is done, as in the
// program's default mode.
#include "gen/figure.h"

#include "view/render.h"

namespace veltrix::gen {

namespace {

constexpr double kPi = 3.14159265358979323846;

Real Radians(Real degrees) { return StoreReal(Widen(degrees) * WideFromDouble(kPi) / WideFromInt(180)); }

// As a rotation key does it: a turn about the line of sight alone keeps every z.
template <typename Store>
void Turn(ViewState& view, Store& store, const ExtraTurn& turn) {
  view.turnX = Radians(turn.x);
  view.turnY = Radians(turn.y);
  view.turnZ = Radians(turn.z);
  ComputeTurn(view);
  RotateModel(view, store);
  if (Widen(view.turnX) != Wide{} || Widen(view.turnY) != Wide{}) SortEveryTriangle(store);
}

}  // namespace

void TurnFigure(Figure& figure, const ExtraTurn& turn) { Turn(figure.view, figure.surface.store, turn); }
void TurnFigure(ViewState& view, DenseStore& store, const ExtraTurn& turn) { Turn(view, store, turn); }
void TurnFigure(ViewState& view, MeshStore& store, const ExtraTurn& turn) { Turn(view, store, turn); }

Figure::Figure() : points_(kPointCapacity, MeshPoint{Real{}, Real{}, Real{}, 1}), triangles_(kTriangleCapacity) {
  surface.store.points = points_.data();
  surface.store.triangles = triangles_.data();
}

ViewState ScreenViewOf(const Figure& figure, int width, int height) { return ScreenViewOf(figure.view, width, height); }

ViewState ScreenViewOf(ViewState view, int width, int height) {
  FitViewToScreen(view, static_cast<std::uint16_t>(width - 1), static_cast<std::uint16_t>(height - 1));
  SetAspectFactor(view);
  return view;
}

void BuildFigure(Figure& figure, const FigureRequest& request) {
  Surface& surface = figure.surface;
  MeshStore& store = surface.store;
  surface.triangleFactor = request.triangleFactor;
  ShapeBuilderOf(request.shape)(surface);
  // The program fits its model box before the first figure; its z limit cuts the figure.
  SetModelBox(figure.view);
  TruncateZ(surface, figure.view.zLimit);
  if (request.orientation == Orientation::kStart) {
    TurnToStartOrientation(figure.view, store);
    SortEveryTriangle(store);
  }
  const IterationStep step = IterationStepOf(request.fractalType);
  for (int iteration = 0; iteration < request.iterations; ++iteration) {
    step(surface);
    SortEveryTriangle(store);
  }
  if (request.turn) TurnFigure(figure, *request.turn);
}

}  // namespace veltrix::gen
