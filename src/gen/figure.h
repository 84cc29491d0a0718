// The surface that veltrix-gen writes, built on tables of its own by the same
// steps as the interactive program: start figure, start view, iterations.
#pragma once

#include <vector>

#include "gen/gen_options.h"
#include "mesh/dense_store.h"
#include "mesh/surface.h"
#include "view/view_update.h"

namespace veltrix::gen {

// Owns full-size tables, so the capacities and the refusals at a full point
// table are those of the program.
class Figure {
 public:
  Figure();
  Figure(const Figure&) = delete;
  Figure& operator=(const Figure&) = delete;

  Surface surface;
  ViewState view;

 private:
  std::vector<MeshPoint> points_;
  std::vector<MeshTriangle> triangles_;
};

// start: the first display's build (shape, TruncateZ, start orientation, sort),
// then per iteration the type's step and a sort. none: no rotation and no sort
// before the first iteration. The extra turn, if any, comes last.
void BuildFigure(Figure& figure, const FigureRequest& request);

// One rotation by the degrees of `turn`, as a rotation key turns the figure:
// z first, then y, then x, and a sort unless it turns about the line of sight alone.
void TurnFigure(Figure& figure, const ExtraTurn& turn);

// The view of a screen of width x height fitted to the figure, as the program
// fits its adapter's screen: for the pictures and the faces' colours.
ViewState ScreenViewOf(const Figure& figure, int width, int height);
ViewState ScreenViewOf(ViewState view, int width, int height);
// The same turn of a figure held apart from its view: on the growable tables, or on the program's.
void TurnFigure(ViewState& view, DenseStore& store, const ExtraTurn& turn);
void TurnFigure(ViewState& view, MeshStore& store, const ExtraTurn& turn);

}  // namespace veltrix::gen
