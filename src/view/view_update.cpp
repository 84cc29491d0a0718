// The view's procedures: fitting it to the graphics mode, applying the view
// keys' steps, and rotating and moving the model in place.
#include "view/view_update.h"

#include <cmath>

#include "state/program.h"

namespace veltrix {

namespace {

constexpr double kStartTurn = 0.15707963267948966;  // pi / 20
constexpr double kFullTurn = 6.283185307179586;     // 2 pi

Real StoreConstant(double value) { return StoreReal(Constant(value)); }

void MarkEveryPointVisible(MeshStore& store) {
  // Runs over the whole capacity, not just up to lastPoint, so points brought into use later are
  // already flagged. The 16-bit counter needs kPointCapacity to stay at or below 65535, or the
  // loop would not end.
  for (std::uint16_t i = 0; i < kPointCapacity; ++i) store.points[i].visible = 1;
}

// Moves every point in use along one axis; a zero step makes no pass, so
// that axis is not even rounded.
template <typename Shift>
void MoveEveryPoint(MeshStore& store, Real step, Shift shift) {
  if (Widen(step) == Wide{}) return;
  // lastPoint is an index, not a count, so the range is inclusive and point 0 is moved in every
  // pass.
  for (std::uint32_t i = 0; i <= store.lastPoint; ++i) shift(store.points[i], Widen(step));
}

}  // namespace

// The order matters: SetAspectFactor reads the screen size that FitView stores, and ComputeTurn
// reads the three angles set just before it.
void InitView(Program& program) {
  ViewState& view = program.view;
  program.surface.triangleFactor = StoreConstant(1.0);
  FitView(view, program.pc.graphics);
  SetAspectFactor(view);
  view.turnY = view.turnX = view.turnZ = StoreConstant(kStartTurn);
  ComputeTurn(view);
  view.originStepX = 0;
  view.originStepY = 0;
  view.scaleStep = StoreConstant(0.0);
  view.distanceStep = StoreConstant(0.0);
  MarkEveryPointVisible(program.surface.store);
}

void FitView(ViewState& view, platform::Graphics& graphics) {
  FitViewToScreen(view, static_cast<std::uint16_t>(graphics.GetMaxX()), static_cast<std::uint16_t>(graphics.GetMaxY()));
}

// Needs screenMaxX and a nonzero screenMaxY already stored; FitViewToScreen does not call it. For
// maxima 639 and 479 the factor is 639 / 479 / 4 * 3, about 1.0005; for 319 and 199 it is about
// 1.202.
void SetAspectFactor(ViewState& view) {
  view.aspectFactor =
      StoreReal(WideFromInt(view.screenMaxX) / WideFromInt(view.screenMaxY) / Constant(4.0) * Constant(3.0));
}

void FitViewToScreen(ViewState& view, std::uint16_t maxX, std::uint16_t maxY) {
  view.screenMaxX = maxX;
  view.screenMaxY = maxY;
  // The window reaches 0.9 of the screen past each edge, so a triangle with corners moderately off
  // the screen is still drawn. For screenMaxX 639 it runs from 639 - 1214.1 = -575.1 to 1214.1.
  view.clipMaxX = StoreReal(WideFromInt(view.screenMaxX) * Constant(1.9));
  view.clipMaxY = StoreReal(WideFromInt(view.screenMaxY) * Constant(1.9));
  view.clipMinX = StoreReal(WideFromInt(view.screenMaxX) - Widen(view.clipMaxX));
  view.clipMinY = StoreReal(WideFromInt(view.screenMaxY) - Widen(view.clipMaxY));
  // The box comes first because the eye distance and the scale below are derived from yMin and
  // yMax.
  SetModelBox(view);
  view.eyeDistance = StoreReal(Constant(2.0) * Widen(view.yMax));
  KeepEyeOutsideBox(view);
  view.originX = static_cast<std::int16_t>(view.screenMaxX >> 1);
  view.originY = static_cast<std::int16_t>(view.screenMaxY >> 1);
  // Pixels per model unit at z = 0, where the projection's division cancels eyeDistance: 479 / 4 =
  // 119.75, so the box's height of 4 fills the screen there.
  view.screenScale = StoreReal(WideFromInt(view.screenMaxY) / (Widen(view.yMax) - Widen(view.yMin)));
}

void SetModelBox(ViewState& view) {
  view.xMin = view.yMin = view.zMin = StoreConstant(-2.0);
  view.xMax = view.yMax = view.zMax = StoreConstant(2.0);
  view.zLimit = StoreReal((Widen(view.yMax) - Widen(view.yMin)) * Constant(1.5));
}

void UpdateView(ViewState& view) {
  // The origin is a 16-bit screen coordinate: a step beyond its range wraps around.
  view.originX = static_cast<std::int16_t>(static_cast<std::uint16_t>(view.originX + view.originStepX));
  view.originY = static_cast<std::int16_t>(static_cast<std::uint16_t>(view.originY + view.originStepY));
  // A step is a relative change: 0.1 takes a scale of 100 to about 110, and 0 leaves it alone. The
  // steps are not cleared here, so another call applies them again.
  view.screenScale = StoreReal(Widen(view.screenScale) * Widen(view.scaleStep) + Widen(view.screenScale));
  view.eyeDistance = StoreReal(Widen(view.eyeDistance) * Widen(view.distanceStep) + Widen(view.eyeDistance));
  KeepEyeOutsideBox(view);
}

// Kept: these bounds in this order, each against the distance the one before left, and zMin not among them.
void KeepEyeOutsideBox(ViewState& view) {
  for (Real bound : {view.yMin, view.xMin, view.yMax, view.xMax, view.zMax}) {
    const Wide magnitude = Abs(Widen(bound));
    // With bounds of +-2 and a distance of 1.5, yMin raises it to 2.02, and the remaining bounds
    // then leave it there.
    if (magnitude > Widen(view.eyeDistance)) view.eyeDistance = StoreReal(magnitude * Constant(1.01));
  }
}

// Must run after any change of the angles and before RotateModel, which reads only these stored
// sines and cosines.
void ComputeTurn(ViewState& view) {
  view.cosTurnY = StoreReal(Cos(Widen(view.turnY)));
  view.sinTurnY = StoreReal(Sin(Widen(view.turnY)));
  view.cosTurnX = StoreReal(Cos(Widen(view.turnX)));
  view.sinTurnX = StoreReal(Sin(Widen(view.turnX)));
  view.cosTurnZ = StoreReal(Cos(Widen(view.turnZ)));
  view.sinTurnZ = StoreReal(Sin(Widen(view.turnZ)));
}

void RotateModel(const ViewState& view, MeshStore& store) {
  RotatePoints(view, store.points, std::size_t{store.lastPoint} + 1);
}

void RotateModel(const ViewState& view, DenseStore& store) {
  RotatePoints(view, store.points.data(), store.points.size());
}

// Turns about z (t1, t2), then y (t3 and the new x), then x (the new z and y). With turnZ a
// quarter turn and the others 0, (1, 0, 0) gives t1 = 0, t2 = 1, t3 = 0 and ends at (0, 1, 0), up
// to rounding. Points are overwritten, so successive calls add up.
void RotatePoints(const ViewState& view, MeshPoint* points, std::size_t count) {
  const RotationValue cosX = RotationValueOf(view.cosTurnX), sinX = RotationValueOf(view.sinTurnX);
  const RotationValue cosY = RotationValueOf(view.cosTurnY), sinY = RotationValueOf(view.sinTurnY);
  const RotationValue cosZ = RotationValueOf(view.cosTurnZ), sinZ = RotationValueOf(view.sinTurnZ);
  // a - b is a + (-b) in every build: negating a stored value is exact.
  const RotationValue minusSinX = RotationValueOf(-view.sinTurnX), minusSinY = RotationValueOf(-view.sinTurnY);
  const RotationValue minusSinZ = RotationValueOf(-view.sinTurnZ);
  for (std::size_t i = 0; i < count; ++i) {
    MeshPoint& point = points[i];
    const RotationValue x = RotationValueOf(point.x), y = RotationValueOf(point.y), z = RotationValueOf(point.z);
    const RotationValue t1 = SumOfProductsAsStored(x, cosZ, y, minusSinZ);
    const RotationValue t2 = SumOfProductsAsStored(x, sinZ, y, cosZ);
    const RotationValue t3 = SumOfProductsAsStored(z, cosY, t1, minusSinY);
    point.x = StoredSumOfProducts(z, sinY, t1, cosY);
    point.z = StoredSumOfProducts(t2, sinX, t3, cosX);
    point.y = StoredSumOfProducts(t2, cosX, t3, minusSinX);
  }
}

void TranslateModel(const ViewState& view, MeshStore& store) {
  const Vector3& step = view.moveStep;
  MoveEveryPoint(store, step.x, [](MeshPoint& p, Wide d) { p.x = StoreReal(Widen(p.x) + d); });
  MoveEveryPoint(store, step.y, [](MeshPoint& p, Wide d) { p.y = StoreReal(Widen(p.y) + d); });
  MoveEveryPoint(store, step.z, [](MeshPoint& p, Wide d) { p.z = StoreReal(Widen(p.z) + d); });
}

void ResetMoveTotal(ViewState& view) {
  view.moveTotal = Vector3{StoreConstant(0.0), StoreConstant(0.0), StoreConstant(0.0)};
}

// fmod keeps the sign of the angle: 7 becomes about 0.7168 and -7 about -0.7168. The angle passed
// in must itself be finite.
Real ReduceTurnAngle(Wide angle) { return StoreReal(WideFromDouble(std::fmod(ToDouble(angle), kFullTurn))); }

void SetStartOrientation(ViewState& view) {
  view.turnY = StoreReal(Constant(0.0));
  view.turnX = StoreReal(Constant(1.1423973285781066));  // 4 pi/11
  view.turnZ = StoreReal(Constant(0.4487989505128276));  // pi/7
}

// Turns the points from wherever they stand, so it belongs on a freshly built figure; a second
// call would turn it further.
void TurnToStartOrientation(ViewState& view, MeshStore& store) {
  SetStartOrientation(view);
  ComputeTurn(view);
  RotateModel(view, store);
}

}  // namespace veltrix
