// The frames' poses are turned on a copy of the points, as the turntable
// turns them, and each visible point's distance from the screen's origin is
// worked out as the projection does, unrounded and without the clip window,
// so that a point the fit brings into the window is counted too.
#include "gen/turntable_view.h"

#include <algorithm>

namespace veltrix::gen {
namespace {

// The points in use, on tables of their own.
DenseStore PointsOf(const MeshStore& store) {
  DenseStore copy;
  copy.points.assign(store.points, store.points + std::size_t{store.lastPoint} + 1);
  return copy;
}
DenseStore PointsOf(const DenseStore& store) {
  DenseStore copy;
  copy.points = store.points;
  return copy;
}

// How far the figure reaches from the screen's origin across and down.
struct Reach {
  Wide across{};
  Wide down{};
  bool nearEye = false;  // a point at the eye's depth, which no smaller scale brings in
};

void AddReach(const ViewState& view, const DenseStore& pose, Reach& reach) {
  const Wide eye = Widen(view.eyeDistance);
  const Wide numerator = Widen(view.screenScale) * eye;
  for (const MeshPoint& point : pose.points) {
    if (point.visible == 0) continue;
    const Wide depth = eye - Widen(point.z);
    if (Abs(depth) < Constant(0.001)) {
      reach.nearEye = true;
      continue;
    }
    const Wide scale = Abs(numerator / depth);
    reach.across = std::max(reach.across, Abs(Widen(point.x)) * scale * Widen(view.aspectFactor));
    reach.down = std::max(reach.down, Abs(Widen(point.y)) * scale);
  }
}

}  // namespace

template <typename Store>
ViewState TurntableView(const ViewState& view, const Store& store, const ExtraTurn& step, int frames, int width,
                        int height, int thickness) {
  ViewState fitted = ScreenViewOf(view, width, height);
  ViewState turning = view;
  DenseStore pose = PointsOf(store);
  Reach reach;
  for (int frame = 0; frame < frames; ++frame) {
    if (frame > 0) TurnFigure(turning, pose, step);
    AddReach(fitted, pose, reach);
  }
  if (reach.nearEye) return fitted;
  // The room from the origin to the nearer edge, less the outline's width and a pixel for the rounding.
  const int margin = thickness + 1;
  const int roomAcross = std::min<int>(fitted.originX, width - 1 - fitted.originX) - margin;
  const int roomDown = std::min<int>(fitted.originY, height - 1 - fitted.originY) - margin;
  // A picture a few pixels wide has no room for the margin: its figure is the screen's fit.
  if (roomAcross < 1 || roomDown < 1) return fitted;
  Wide shrink = Constant(1.0);
  if (reach.across > WideFromInt(roomAcross)) shrink = std::min(shrink, WideFromInt(roomAcross) / reach.across);
  if (reach.down > WideFromInt(roomDown)) shrink = std::min(shrink, WideFromInt(roomDown) / reach.down);
  if (shrink < Constant(1.0)) fitted.screenScale = StoreReal(Widen(fitted.screenScale) * shrink);
  return fitted;
}

template ViewState TurntableView(const ViewState&, const MeshStore&, const ExtraTurn&, int, int, int, int);
template ViewState TurntableView(const ViewState&, const DenseStore&, const ExtraTurn&, int, int, int, int);

}  // namespace veltrix::gen
