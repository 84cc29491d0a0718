// The view's procedures: the fit to the screen, the view keys' steps with
// their modifier factors, the eye rule, and rotation and translation of the
// model.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "view_bench.h"

namespace veltrix::testing {
namespace {

// Drives the procedures that fit, step, rotate and move the view and the model, and reads their
// results back as doubles. Tests that need a screen or mesh build a ViewBench, write steps or
// angles into its view, call the procedure and compare with values worked out in double; the
// others fill a bare ViewState with the inputs they need. Near comparisons scale with the build's
// real format through Tolerance, while exact ones are kept for results that format holds without
// rounding, and for markers that must stay untouched.
TEST(InitView, FreshStartOn640x480) {
  ViewBench bench(kVga640x480, false);
  // The marks are cleared and the factor set to 0.5 so that the ones checked below can only have
  // come from InitView.
  for (MeshPoint& point : bench.points) point.visible = 0;
  bench.program.surface.triangleFactor = ToReal(0.5);
  InitView(bench.program);
  const ViewState& view = bench.program.view;

  EXPECT_EQ(view.screenMaxX, 639);
  EXPECT_EQ(view.screenMaxY, 479);
  EXPECT_EQ(view.originX, 319);
  EXPECT_EQ(view.originY, 239);
  // A quarter of the screen's last row, 479 / 4 = 119.75, which is exact in binary and so compared
  // without a tolerance.
  EXPECT_EQ(AsDouble(view.screenScale), 119.75);
  EXPECT_EQ(AsDouble(view.eyeDistance), 4.0);
  // The window reaches 0.9 of the screen beyond each edge: 1.9 x 639 = 1214.1 and -0.9 x 639 =
  // -575.1, and likewise 910.1 and -431.1 from 479. Each minimum is allowed the absolute error of
  // its larger maximum.
  EXPECT_NEAR(AsDouble(view.clipMaxX), 1214.1, Tolerance(1214.1));
  EXPECT_NEAR(AsDouble(view.clipMinX), -575.1, Tolerance(1214.1));
  EXPECT_NEAR(AsDouble(view.clipMaxY), 910.1, Tolerance(910.1));
  EXPECT_NEAR(AsDouble(view.clipMinY), -431.1, Tolerance(910.1));
  EXPECT_NEAR(AsDouble(view.aspectFactor), 1.000522, 5e-7);
  EXPECT_NEAR(AsDouble(view.aspectFactor), 639.0 / 479.0 / 4.0 * 3.0, Tolerance(1.0, 4));
  EXPECT_EQ(AsDouble(view.zLimit), 6.0);
  EXPECT_EQ(AsDouble(view.xMin), -2.0);
  EXPECT_EQ(AsDouble(view.zMax), 2.0);
  EXPECT_EQ(AsDouble(bench.program.surface.triangleFactor), 1.0);

  const double startTurn = std::numbers::pi / 20;
  for (Real turn : {view.turnX, view.turnY, view.turnZ}) EXPECT_NEAR(AsDouble(turn), startTurn, Tolerance(startTurn));
  EXPECT_NEAR(AsDouble(view.sinTurnX), std::sin(startTurn), Tolerance(1.0));
  EXPECT_NEAR(AsDouble(view.cosTurnZ), std::cos(startTurn), Tolerance(1.0));
  EXPECT_EQ(view.originStepX, 0);
  EXPECT_EQ(view.originStepY, 0);
  EXPECT_EQ(AsDouble(view.scaleStep), 0.0);
  EXPECT_EQ(AsDouble(view.distanceStep), 0.0);

  for (std::size_t i = 0; i < kPointCapacity; ++i) ASSERT_EQ(bench.points[i].visible, 1) << "point " << i;
  // The bench holds one point more than the table's capacity; its mark must keep the 0 given
  // above, or the loop in InitView ran one too far.
  EXPECT_EQ(bench.points[kPointCapacity].visible, 0) << "the record beyond the table was written";
}

TEST(InitView, AspectFactorOfEachScreenHeight) {
  struct Case {
    GraphicsSetting setting;
    int maxY;
    double aspect;
  };
  // Each aspect is 639 / maxY x 3 / 4, for example 639 / 349 x 0.75 = 1.373209, and is checked to
  // half a unit of its sixth decimal. The origin halves in integers, so 349 gives 174.
  for (const Case& c :
       {Case{kVga640x480, 479, 1.000522}, Case{kVga640x350, 349, 1.373209}, Case{kVga640x200, 199, 2.408291}}) {
    SCOPED_TRACE(c.maxY);
    ViewBench bench(c.setting);
    const ViewState& view = bench.program.view;
    EXPECT_EQ(view.screenMaxY, c.maxY);
    EXPECT_EQ(view.originY, c.maxY / 2);
    EXPECT_NEAR(AsDouble(view.aspectFactor), c.aspect, 5e-7);
    EXPECT_EQ(AsDouble(view.screenScale), c.maxY / 4.0);
  }
}

// The steps as the shell leaves them: 0.1 negated for X and R, then x2.0 for
// Shift and x3.0 for Caps Lock, each product stored.
Real KeyStep(bool negative, bool shift, bool caps) {
  // Every product goes through StoreReal so that the step carries the same intermediate roundings
  // as one built up in stored reals. With both modifiers 0.1 becomes 0.2 and then 0.6.
  Real step = StoreReal(negative ? -Constant(0.1) : Constant(0.1));
  if (shift) step = StoreReal(Widen(step) * Constant(2.0));
  if (caps) step = StoreReal(Widen(step) * Constant(3.0));
  return step;
}

TEST(UpdateView, ScaleStepWithModifiers) {
  struct Case {
    const char* key;
    bool negative, shift, caps;
    double factor;
  };
  // The factor is 1 plus the step: E with both modifiers gives 1 + 0.6 = 1.6, X with both gives 1
  // - 0.6 = 0.4.
  for (const Case& c : {Case{"E", false, false, false, 1.1}, Case{"E shift", false, true, false, 1.2},
                        Case{"E caps", false, false, true, 1.3}, Case{"E both", false, true, true, 1.6},
                        Case{"X", true, false, false, 0.9}, Case{"X both", true, true, true, 0.4}}) {
    SCOPED_TRACE(c.key);
    ViewBench bench(kVga640x480);
    bench.program.view.scaleStep = KeyStep(c.negative, c.shift, c.caps);
    UpdateView(bench.program.view);
    EXPECT_NEAR(AsDouble(bench.program.view.screenScale), 119.75 * c.factor, Tolerance(119.75 * c.factor, 4));
    EXPECT_EQ(AsDouble(bench.program.view.eyeDistance), 4.0);
    // UpdateView does not clear the step, so a second call multiplies once more: for plain E
    // 119.75 x 1.1 x 1.1 = 144.8975.
    UpdateView(bench.program.view);
    const double twice = 119.75 * c.factor * c.factor;
    EXPECT_NEAR(AsDouble(bench.program.view.screenScale), twice, Tolerance(twice, 8)) << "steps are applied again";
  }
}

TEST(UpdateView, EyeDistanceStaysOutsideTheBox) {
  struct Case {
    const char* key;
    bool negative, shift, caps;
    std::vector<double> distances;  // after each press
  };
  // Each press multiplies the distance by 1 plus the step, then the eye rule holds it at 1.01 x 2
  // = 2.02 for the box of half-width 2. R with both modifiers would give 4 x 0.4 = 1.6 and lands
  // on 2.02 at once; plain R gets there when 2.125764 x 0.9 = 1.913 falls short.
  const std::vector<Case> cases = {
      {"R both", true, true, true, {2.02, 2.02, 2.02}},
      {"R", true, false, false, {3.6, 3.24, 2.916, 2.6244, 2.36196, 2.125764, 2.02, 2.02}},
      {"C", false, false, false, {4.4, 4.84, 5.324, 5.8564}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ViewBench bench(kVga640x480);
    bench.program.view.distanceStep = KeyStep(c.negative, c.shift, c.caps);
    // Rounding errors add up from press to press, so the allowance grows by two units each time.
    double units = 2;
    for (double expected : c.distances) {
      UpdateView(bench.program.view);
      EXPECT_NEAR(AsDouble(bench.program.view.eyeDistance), expected, Tolerance(expected, units));
      units += 2;
    }
    EXPECT_EQ(AsDouble(bench.program.view.screenScale), 119.75);
  }
}

TEST(UpdateView, OriginStepsIn16Bits) {
  ViewBench bench(kVga640x480);
  ViewState& view = bench.program.view;
  view.originStepX = -63;
  view.originStepY = 47;
  UpdateView(bench.program.view);
  UpdateView(bench.program.view);
  EXPECT_EQ(view.originX, 319 - 126);
  EXPECT_EQ(view.originY, 239 + 94);
  // One step past the largest 16-bit value must wrap to the smallest, not saturate or widen.
  view.originX = 32767;
  view.originStepX = 1;
  UpdateView(bench.program.view);
  EXPECT_EQ(view.originX, -32768);
}

// A bound whose size exceeds the current distance raises it to 1.01 times that size, and the next
// bound is compared with the raised value. In the last case yMax lifts 1 to 2.525, which xMax = 3
// still exceeds, giving 3.03. zMin = -10 leaves the eye at 1, and a bound equal to the distance
// changes nothing.
TEST(KeepEyeOutsideBox, BoundsInTurnEachAgainstTheRaisedValue) {
  struct Case {
    const char* what;
    double yMin, xMin, yMax, xMax, zMin, zMax, eye;
    double expected;
  };
  // 1.01 x 3 = 3.03 exceeds |xMin| = 3.02, so xMin raises nothing afterwards;
  // taken the other way round the result would be 1.01 x 3.02.
  for (const Case& c :
       {Case{"yMin before xMin", -3, -3.02, 1, 1, -10, 1, 1, 3.03}, Case{"zMax last", -1, -1, 1, 1, -10, 5, 1, 5.05},
        Case{"zMin takes no part", -1, -1, 1, 1, -10, 1, 1, 1}, Case{"equal is not beyond", -2, -2, 2, 2, -2, 2, 2, 2},
        Case{"yMax and xMax", -1, -1, 2.5, 3, -1, 1, 1, 3.03}}) {
    SCOPED_TRACE(c.what);
    ViewState view;
    view.yMin = ToReal(c.yMin);
    view.xMin = ToReal(c.xMin);
    view.yMax = ToReal(c.yMax);
    view.xMax = ToReal(c.xMax);
    view.zMin = ToReal(c.zMin);
    view.zMax = ToReal(c.zMax);
    view.eyeDistance = ToReal(c.eye);
    KeepEyeOutsideBox(view);
    EXPECT_NEAR(AsDouble(view.eyeDistance), c.expected, Tolerance(c.expected, 4));
  }
}

TEST(FitView, RestoresTheFittedViewAfterSteps) {
  ViewBench bench(kVga640x350);
  ViewState& view = bench.program.view;
  view.originStepX = 63;
  view.scaleStep = ToReal(0.5);
  view.distanceStep = ToReal(-0.6);
  // Moves all fitted values away first: originX to 382, the scale to 87.25 x 1.5 = 130.875, and
  // the distance from 4 to 1.6, which the eye rule lifts to 2.02. FitView must then undo each of
  // them.
  UpdateView(bench.program.view);
  FitView(bench.program.view, bench.program.pc.graphics);
  EXPECT_EQ(view.originX, 319);
  EXPECT_EQ(view.originY, 174);
  EXPECT_EQ(AsDouble(view.screenScale), 87.25);
  EXPECT_EQ(AsDouble(view.eyeDistance), 4.0);
  EXPECT_NEAR(AsDouble(view.clipMaxY), 663.1, Tolerance(663.1));
  EXPECT_EQ(view.originStepX, 63) << "the steps are kept for the next key";
}

// An exact rotation in double: about z, then y, then x, right-handed.
struct Turns {
  // Angles in radians about the three axes.
  double x, y, z;
};
std::array<double, 3> Rotated(std::array<double, 3> p, Turns turn) {
  // Each turn works on the result of the one before, so the order matters. The turn about y leaves
  // y1 alone, which is why the last line combines y1 with z2.
  const double x1 = p[0] * std::cos(turn.z) - p[1] * std::sin(turn.z);
  const double y1 = p[0] * std::sin(turn.z) + p[1] * std::cos(turn.z);
  const double x2 = p[2] * std::sin(turn.y) + x1 * std::cos(turn.y);
  const double z2 = p[2] * std::cos(turn.y) - x1 * std::sin(turn.y);
  return {x2, y1 * std::cos(turn.x) - z2 * std::sin(turn.x), y1 * std::sin(turn.x) + z2 * std::cos(turn.x)};
}

TEST(RotateModel, MatchesAnExactRotationOfTheStartFigure) {
  const double h = std::sqrt(3.0) / 2;
  // A regular tetrahedron of edge 2: the base lies at z = -1 and the apex stands sqrt(8/3) above
  // its centroid.
  const std::array<std::array<double, 3>, 4> figure = {
      {{1, -h, -1}, {-1, -h, -1}, {0, h, -1}, {0, -h / 3, -1 + std::sqrt(8.0 / 3.0)}}};
  for (Turns turn : {Turns{4 * std::numbers::pi / 11, 0, std::numbers::pi / 7}, Turns{-0.2, 0.3, 0.5},
                     Turns{0, 2 * std::numbers::pi / 100, 0}}) {
    SCOPED_TRACE(turn.x + 10 * turn.y + 100 * turn.z);
    ViewBench bench(kVga640x480);
    for (std::uint16_t i = 0; i < 4; ++i) bench.SetPoint(i, figure[i][0], figure[i][1], figure[i][2]);
    // An unusual mark, to show that rotation changes the coordinates and not the rest of the
    // record.
    bench.points[2].visible = 7;
    bench.SetPoint(4, 1.5, 1.5, 1.5);
    bench.program.surface.store.lastPoint = 3;
    ViewState& view = bench.program.view;
    view.turnX = ToReal(turn.x);
    view.turnY = ToReal(turn.y);
    view.turnZ = ToReal(turn.z);
    // The view still holds the sines and cosines of InitView's angles until this call, so it has
    // to come before the rotation.
    ComputeTurn(view);
    RotateModel(bench.program.view, bench.program.surface.store);
    // The reference starts from the angles and coordinates as stored, so the rounding on the way
    // into Real is not counted as an error of the rotation.
    const Turns stored{AsDouble(view.turnX), AsDouble(view.turnY), AsDouble(view.turnZ)};
    for (std::uint16_t i = 0; i < 4; ++i) {
      const MeshPoint& point = bench.points[i];
      const auto expected = Rotated(
          {AsDouble(ToReal(figure[i][0])), AsDouble(ToReal(figure[i][1])), AsDouble(ToReal(figure[i][2]))}, stored);
      // The tolerance is measured against 2, not the expected coordinate, because a coordinate
      // near 0 would leave almost no allowance. No vertex lies farther than 2 from the origin.
      EXPECT_NEAR(AsDouble(point.x), expected[0], Tolerance(2.0, 16)) << "point " << i;
      EXPECT_NEAR(AsDouble(point.y), expected[1], Tolerance(2.0, 16)) << "point " << i;
      EXPECT_NEAR(AsDouble(point.z), expected[2], Tolerance(2.0, 16)) << "point " << i;
    }
    EXPECT_EQ(bench.points[2].visible, 7);
    EXPECT_EQ(AsDouble(bench.points[4].x), 1.5) << "a point beyond lastPoint was rotated";
    EXPECT_EQ(AsDouble(bench.points[4].z), 1.5);
  }
}

// A bit pattern that any rounding of the coordinate would change: a NaN in
// the coprocessor build (stored as 0 when touched), a zero with a dirty
// fraction in the software build (normalised when touched).
Real UntouchableSentinel() {
  const std::uint8_t pattern[6] = {
      kSoftwareReal ? std::uint8_t{0x00} : std::uint8_t{0x01}, 0x00, 0xC0, 0x7F, 0x44, 0x55};
  Real sentinel;
  // Copies raw bytes, as many as a Real has, since converting from a number would go through the
  // very rounding the pattern is meant to reveal.
  std::memcpy(&sentinel, pattern, sizeof(Real));
  return sentinel;
}

bool SameBits(Real left, Real right) {
  using Bytes = std::array<std::uint8_t, sizeof(Real)>;
  // Compares representations, not values: a NaN is unequal even to itself, and differing zeros
  // would pass as equal.
  return std::bit_cast<Bytes>(left) == std::bit_cast<Bytes>(right);
}

TEST(TranslateModel, LeavesAxesWithAZeroStepUntouched) {
  ViewBench bench(kVga640x480);
  const Real sentinel = UntouchableSentinel();
  for (std::uint16_t i = 0; i < 3; ++i) {
    bench.SetPoint(i, i, 1.25, -i);
    bench.points[i].y = sentinel;
  }
  bench.SetPoint(3, 9, 9, 9);
  bench.program.surface.store.lastPoint = 2;
  ViewState& view = bench.program.view;
  // Only y has a zero step, and only y holds the sentinel, so x and z must move while y keeps its
  // bits. Halves and quarters are exact, which allows plain equality below.
  view.moveStep = {ToReal(0.5), ToReal(0.0), ToReal(-0.25)};
  TranslateModel(bench.program.view, bench.program.surface.store);
  for (std::uint16_t i = 0; i < 3; ++i) {
    EXPECT_EQ(AsDouble(bench.points[i].x), i + 0.5);
    EXPECT_TRUE(SameBits(bench.points[i].y, sentinel)) << "y was touched at point " << i;
    EXPECT_EQ(AsDouble(bench.points[i].z), -i - 0.25);
  }
  EXPECT_EQ(AsDouble(bench.points[3].x), 9.0) << "a point beyond lastPoint was moved";

  view.moveStep = {ToReal(0.0), ToReal(0.0), ToReal(0.0)};
  // With all steps zero, even adding 0 and storing the sum back would disturb the sentinel.
  for (std::uint16_t i = 0; i < 3; ++i) bench.points[i].x = bench.points[i].z = sentinel;
  TranslateModel(bench.program.view, bench.program.surface.store);
  for (std::uint16_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(SameBits(bench.points[i].x, sentinel));
    EXPECT_TRUE(SameBits(bench.points[i].z, sentinel));
  }
}

TEST(ResetMoveTotal, ClearsEveryComponent) {
  ViewState view;
  view.moveTotal = {ToReal(0.4), ToReal(-0.8), ToReal(1.6)};
  ResetMoveTotal(view);
  EXPECT_EQ(AsDouble(view.moveTotal.x), 0.0);
  EXPECT_EQ(AsDouble(view.moveTotal.y), 0.0);
  EXPECT_EQ(AsDouble(view.moveTotal.z), 0.0);
}

TEST(ReduceTurnAngle, KeepsAnglesWithinOneTurnAndTheirRotation) {
  const double turn = 2 * std::numbers::pi;
  struct Case {
    double angle, expected;
  };
  // Whole turns are dropped towards zero, so the sign stays and the result lies within one turn
  // either way: -10 becomes -3.717, while 100 loses 15 turns and becomes 5.752. Pi itself is not
  // folded over to -pi.
  for (const Case& c : {Case{0.06283185307179587, 0.06283185307179587}, Case{std::numbers::pi, std::numbers::pi},
                        Case{-3.141592653589793, -3.141592653589793}, Case{10.0, 10.0 - turn}, Case{-10.0, turn - 10.0},
                        Case{100.0, 100.0 - 15 * turn}}) {
    SCOPED_TRACE(c.angle);
    const Real reduced = ReduceTurnAngle(WideFromDouble(c.angle));
    // The tolerance follows the unreduced angle, because subtracting whole turns keeps the
    // absolute error of the large number.
    EXPECT_NEAR(AsDouble(reduced), c.expected, Tolerance(c.angle, 4));
    EXPECT_NEAR(std::sin(AsDouble(reduced)), std::sin(c.angle), Tolerance(c.angle, 8));
  }
  // At 5e31 neighbouring reals lie many turns apart, so no particular angle can be expected, only
  // one within the range.
  const Real huge = ReduceTurnAngle(WideFromDouble(1e30) * Constant(50.0));
  EXPECT_LT(std::fabs(AsDouble(huge)), turn);
}

TEST(ComputeTurn, SinesAndCosinesOfEachAngle) {
  ViewState view;
  view.turnX = ToReal(1.1423973285781066);
  view.turnY = ToReal(-0.06283185307179587);
  view.turnZ = ToReal(0.0);
  ComputeTurn(view);
  // The references use the stored angles, so only the error of the sine and cosine counts. An
  // angle of 0 must give exactly 0 and 1.
  const double x = AsDouble(view.turnX), y = AsDouble(view.turnY);
  EXPECT_NEAR(AsDouble(view.sinTurnX), std::sin(x), Tolerance(1.0));
  EXPECT_NEAR(AsDouble(view.cosTurnX), std::cos(x), Tolerance(1.0));
  EXPECT_NEAR(AsDouble(view.sinTurnY), std::sin(y), Tolerance(1.0));
  EXPECT_NEAR(AsDouble(view.cosTurnY), std::cos(y), Tolerance(1.0));
  EXPECT_EQ(AsDouble(view.sinTurnZ), 0.0);
  EXPECT_EQ(AsDouble(view.cosTurnZ), 1.0);
}

}  // namespace
}  // namespace veltrix::testing
