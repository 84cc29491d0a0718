// Extreme triangle factors and view keys pressed far beyond their useful range:
// every stored value stays finite, the turn angles stay within a full turn,
// the depth order holds, no point beyond 16 bits is drawn, and the scene file
// written on the way is whole.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hardening_support.h"
#include "headless/headless.h"
#include "host/command_line.h"
#include "numeric/real.h"
#include "scene_file_check.h"
#include "shell/veltrix.h"
#include "state/program.h"
#include "view/render.h"

namespace veltrix::hardening {
namespace {

constexpr double kFullTurn = 6.283185307179586;

// Exact in both builds: 24 or 40 significant bits fit a double.
double Value(Real value) { return ToDouble(Widen(value)); }

Real Largest() { return StoreReal(WideFromDouble(1e300)); }

// What the program held when the script ran out in the view.
struct Inspection {
  bool taken = false;
  std::string nonFinite;        // the first stored value that is not finite
  std::string unboundedTurn;    // a turn angle beyond a full turn
  std::string orderBroken;      // the first triangle out of depth order
  std::string drawnOutOfRange;  // a point shown although it projects beyond 16 bits
  ViewState view;
};

void CheckFinite(Inspection& inspection, const char* what, Real value) {
  if (inspection.nonFinite.empty() && !std::isfinite(Value(value))) inspection.nonFinite = what;
}

void InspectView(Inspection& inspection, const ViewState& view) {
  const Real reals[] = {view.screenScale, view.aspectFactor, view.eyeDistance,  view.clipMaxX,    view.clipMaxY,
                        view.clipMinX,    view.clipMinY,     view.turnX,        view.turnY,       view.turnZ,
                        view.sinTurnX,    view.cosTurnX,     view.sinTurnY,     view.cosTurnY,    view.sinTurnZ,
                        view.cosTurnZ,    view.scaleStep,    view.distanceStep, view.moveTotal.x, view.moveTotal.y,
                        view.moveTotal.z};
  for (const Real value : reals) CheckFinite(inspection, "a real of the view", value);
  for (const Real turn : {view.turnX, view.turnY, view.turnZ}) {
    if (std::fabs(Value(turn)) > kFullTurn) inspection.unboundedTurn = std::to_string(Value(turn));
  }
}

// The projection recomputed in double: beyond the 16-bit
// range (with a wide margin for the 6-byte real's own rounding) or not finite
// means the point may not be drawn.
bool FarBeyondSixteenBits(const ViewState& view, const MeshPoint& point) {
  const double depth = Value(view.eyeDistance) - Value(point.z);
  const double scale = std::fabs(depth) < 0.001 ? 100.0 : Value(view.screenScale) * Value(view.eyeDistance) / depth;
  const double x = Value(point.x) * scale * Value(view.aspectFactor) + view.originX;
  const double y = Value(point.y) * scale + view.originY;
  const auto far = [](double value) { return !std::isfinite(value) || std::fabs(value) > 40000.0; };
  return far(x) || far(y);
}

Wide DepthKey(const MeshStore& store, const MeshTriangle& triangle) {
  return (Widen(store.points[triangle.a].z) + Widen(store.points[triangle.b].z)) + Widen(store.points[triangle.c].z);
}

void InspectMesh(Inspection& inspection, const Program& program) {
  const MeshStore& store = program.surface.store;
  for (std::uint16_t index = 0; index <= store.lastPoint; ++index) {
    const MeshPoint& point = store.points[index];
    for (const Real value : {point.x, point.y, point.z}) CheckFinite(inspection, "a point coordinate", value);
    if (inspection.drawnOutOfRange.empty() && FarBeyondSixteenBits(program.view, point) &&
        ProjectVertex(program.view, point).inside) {
      inspection.drawnOutOfRange = "point " + std::to_string(index);
    }
  }
  CheckFinite(inspection, "the triangle factor", program.surface.triangleFactor);
  if (program.display.displayMode == 4) return;
  for (std::uint16_t index = 0; index < store.lastTriangle; ++index) {
    if (DepthKey(store, store.triangles[index + 1]) < DepthKey(store, store.triangles[index])) {
      inspection.orderBroken = "triangle " + std::to_string(index);
      return;
    }
  }
}

// Runs the script (which ends in the view, so that the tables are still
// there) and looks at the program as the run is halted.
Inspection RunAndInspect(const std::string& script, const ScratchDirectory& scratch) {
  Inspection inspection;
  const auto entry = [&inspection](platform::Pc& pc, const std::vector<std::string>& parameters) {
    Program program(pc);
    try {
      RunProgram(program, parameters);
    } catch (const platform::ProgramHalt&) {
      inspection.taken = true;
      inspection.view = program.view;
      InspectView(inspection, program.view);
      InspectMesh(inspection, program);
      throw;
    }
  };
  host::HeadlessOptions options;
  options.snapDirectory = scratch.Snaps();
  options.seed = 9;
  const host::HeadlessResult result = host::RunHeadless(entry, script, options);
  EXPECT_EQ(result.exitCode, host::kExitScriptEnded) << result.message;
  return inspection;
}

struct ExtremeCase {
  const char* name;
  std::string keys;  // after the help screen; "EXPORT" is replaced by an export to scene.pov
  // The last key that moved points sorted them. A translation does not sort:
  // each coordinate is rounded on its own, so sums of three may change places.
  bool sortedAtEnd;
};

void PrintTo(const ExtremeCase& extreme, std::ostream* os) { *os << extreme.name; }

class Extremes : public testing::TestWithParam<ExtremeCase> {};

TEST_P(Extremes, KeepEveryValueFiniteAndEveryFileWhole) {
  ScratchDirectory scratch;
  const std::string scene = (scratch.Work() / "scene.pov").string();
  std::string keys = GetParam().keys;
  keys.replace(keys.find("EXPORT"), 6, "l \"" + scene + "\" Return");
  const Inspection inspection = RunAndInspect("Return " + keys, scratch);
  ASSERT_TRUE(inspection.taken);
  EXPECT_EQ(inspection.nonFinite, "");
  EXPECT_EQ(inspection.unboundedTurn, "");
  if (GetParam().sortedAtEnd) {
    EXPECT_EQ(inspection.orderBroken, "");
  }
  EXPECT_EQ(inspection.drawnOutOfRange, "");
  const SceneFileCheck check = CheckSceneFile(ReadWholeFile(scene));
  EXPECT_TRUE(check.wellFormed) << check.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Extremes,
    testing::Values(
        ExtremeCase{"HugeFactor", "Space t \"1e30\" Return Esc Return*4 Up*3 EXPORT Shift+Caps+Left*5", true},
        ExtremeCase{"NegativeHugeFactor", "Space t \"-1e30\" Return Esc Return*4 EXPORT Shift+Caps+Up*5", true},
        ExtremeCase{"TinyFactor", "Space t \"1e-30\" Return Esc Return*5 EXPORT Right", true},
        ExtremeCase{"LargestFloat",
                    "Space t \"3.4028235e38\" Return Esc Return*3 Shift+Caps+T*30 Shift+Caps+B*30 EXPORT H", false},
        ExtremeCase{"TranslatedFarThenReset", "Return*3 Shift+Caps+Y*2000 EXPORT Shift+Caps+G*2000 H", false},
        ExtremeCase{"TurnsMultipliedAgainAndAgain", "Return*2 Shift+Caps+Home*40 Shift+Caps+End*40 EXPORT", true},
        ExtremeCase{"OriginBeyondSixteenBits", "Return*2 Shift+Caps+A*200 Shift+Caps+Z*200 EXPORT Shift+Caps+S*90",
                    true}),
    [](const testing::TestParamInfo<ExtremeCase>& test_case) { return test_case.param.name; });

// The zoom and the eye distance driven to their limits: they saturate at the
// largest finite value (or reach 0), and H fits the view afresh.
struct ZoomCase {
  const char* name;
  const char* keys;
  Real (*expectedScale)(const ViewState& view);  // nullptr: not checked
  Real (*expectedEye)(const ViewState& view);
};

void PrintTo(const ZoomCase& zoom, std::ostream* os) { *os << zoom.name; }

// 640x350 (VGA mode 1): screenMaxY 349, so the fitted scale is 349 / 4; H then
// applies the stored step once.
Real FittedScaleAfterStep(const ViewState& view) {
  const Wide fitted = WideFromInt(view.screenMaxY) / WideFromInt(4);
  return StoreReal(fitted * Widen(view.scaleStep) + fitted);
}
Real LargestValue(const ViewState&) { return Largest(); }
Real NearestEye(const ViewState&) { return StoreReal(Constant(1.01) * Constant(2.0)); }

class Zoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, SaturatesOrReachesZeroAndHFitsAfresh) {
  ScratchDirectory scratch;
  const Inspection inspection = RunAndInspect(std::string("Return Return*3 ") + GetParam().keys, scratch);
  ASSERT_TRUE(inspection.taken);
  EXPECT_EQ(inspection.nonFinite, "");
  EXPECT_EQ(inspection.drawnOutOfRange, "");
  if (GetParam().expectedScale) {
    EXPECT_EQ(Value(inspection.view.screenScale), Value(GetParam().expectedScale(inspection.view)));
  }
  if (GetParam().expectedEye) {
    EXPECT_EQ(Value(inspection.view.eyeDistance), Value(GetParam().expectedEye(inspection.view)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Zoom,
    testing::Values(ZoomCase{"EnlargedBeyondTheFormat", "Shift+Caps+E*300", LargestValue, nullptr},
                    ZoomCase{"EnlargedThenReset", "Shift+Caps+E*300 H", FittedScaleAfterStep, nullptr},
                    ZoomCase{"ReducedTowardZeroThenReset", "Shift+Caps+X*300 E*3 Shift+Caps+X H", FittedScaleAfterStep,
                             nullptr},
                    ZoomCase{"EyeMovedAwayBeyondTheFormat", "Shift+Caps+C*300", nullptr, LargestValue},
                    ZoomCase{"EyeMovedNearAgainAndAgain", "Shift+Caps+R*300", nullptr, NearestEye}),
    [](const testing::TestParamInfo<ZoomCase>& test_case) { return test_case.param.name; });

}  // namespace
}  // namespace veltrix::hardening
