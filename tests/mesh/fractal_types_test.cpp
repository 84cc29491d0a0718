// Tests of the fractal types: the walk over the mesh, each type's rule and
// factor, the alternation counters, the exact factor afterwards, the point
// limit over five iterations, the z-range policy and the type selection.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mesh/surface.h"
#include "mesh_test_support.h"

namespace veltrix {
namespace {

using testing_support::Near;
using testing_support::SameBits;
using testing_support::TestSurface;
using testing_support::ToHost;
using testing_support::ToReal;

// Appends one triangle that records which index the walk visited.
void RecordVisit(Surface& surface, std::uint16_t t) {
  // lastTriangle is the index of the last triangle in use, not a count, so it goes up first and
  // then names the new slot. Only corner a is written, and there is no capacity check.
  MeshStore& store = surface.store;
  ++store.lastTriangle;
  store.triangles[store.lastTriangle].a = t;
}

// Triangles 0 to 3 exist, and each visit appends one, so the four visits fill slots 4 to 7 in
// visiting order. A walk that also took in the appended triangles would push lastTriangle past 7.
TEST(ApplyRuleToAllTest, VisitsEveryTriangleOnceFromTheHighestAndNotTheAppended) {
  TestSurface mesh;
  mesh.store().lastTriangle = 3;
  ApplyRuleToAll(mesh.surface, RecordVisit);
  ASSERT_EQ(mesh.store().lastTriangle, 7);
  std::vector<int> visited;
  for (int t = 4; t <= 7; ++t) visited.push_back(mesh.triangle(t).a);
  EXPECT_EQ(visited, (std::vector<int>{3, 2, 1, 0}));
}

// On "Triangle" with f = 0.8, the rule a step used shows in the triangle count
// and the factor in the height of an apex: 3 * apexRatio * factor from z = -1.
struct StepCase {
  std::uint16_t type;
  std::uint16_t counterBefore;  // alternationCount or inOutCount
  // Number of triangles after one step from the single start triangle.
  int triangles;
  int apexIndex;      // -1: the rule makes no apex
  double apexFactor;  // the factor the apex was made with
};

// With 0.8 the four factors in the table, 0.8, 0.4, -0.4 and -0.8, give four different apex
// heights, so a wrong sign or a missed halving shows.
constexpr double kFactor = 0.8;

// Types 5, 6 and 7 choose by the parity of their counter, so each has a row for 0 and one for 1.
// For example, type 5 at count 1 makes ten triangles, and its apex at point 5 uses factor 0.4,
// which puts it at z = -1 - 0.8164966 * 0.4, about -1.3266.
const StepCase kStepCases[] = {
    {1, 0, 6, 6, kFactor},     {2, 0, 10, 5, kFactor / 2}, {3, 0, 6, 6, kFactor},      {4, 0, 6, 6, -kFactor / 2},
    {5, 0, 6, 6, kFactor},     {5, 1, 10, 5, kFactor / 2}, {6, 0, 10, 5, kFactor / 2}, {6, 1, 6, 6, kFactor},
    {7, 0, 6, 6, kFactor / 2}, {7, 1, 6, 6, -kFactor / 2}, {8, 0, 4, 6, -kFactor},     {9, 0, 3, -1, 0},
    {10, 0, 5, 6, -kFactor},   {11, 0, 4, 6, -kFactor},
};

TEST(IterationStepTest, EachTypeUsesItsRuleAndFactor) {
  for (const StepCase& test : kStepCases) {
    SCOPED_TRACE("type " + std::to_string(test.type) + ", counter " + std::to_string(test.counterBefore));
    TestSurface mesh;
    BuildTriangle(mesh.surface);
    mesh.surface.triangleFactor = ToReal(kFactor);
    // BuildTriangle starts the alternation anew, so the counters are set after it. Both get the
    // same value, and the checks below then show that a step advanced its own counter and left the
    // other alone.
    mesh.surface.alternationCount = test.counterBefore;
    mesh.surface.inOutCount = test.counterBefore;
    IterationStepOf(test.type)(mesh.surface);
    EXPECT_EQ(mesh.store().lastTriangle + 1, test.triangles);
    // Type 9 makes no apex; its index of -1 would make the bounds-checked point() throw.
    if (test.apexIndex >= 0) {
      EXPECT_TRUE(Near(ToHost(mesh.point(test.apexIndex).z), -1 - 3 * kApexRatio * test.apexFactor));
    }
    const bool alternating = test.type == 5 || test.type == 6;
    EXPECT_EQ(mesh.surface.alternationCount, test.counterBefore + (alternating ? 1 : 0));
    EXPECT_EQ(mesh.surface.inOutCount, test.counterBefore + (test.type == 7 ? 1 : 0));
  }
}

// Runs the steps one after another on the same mesh, so the counts are cumulative and the
// alternation counter carries over from step to step. The caller rebuilds the figure when it wants
// a fresh start.
std::vector<int> TriangleCountsOfSteps(const std::vector<std::uint16_t>& types, TestSurface& mesh) {
  std::vector<int> counts;
  for (std::uint16_t type : types) {
    IterationStepOf(type)(mesh.surface);
    counts.push_back(mesh.store().lastTriangle + 1);
  }
  return counts;
}

// From one triangle, type 5 gives 1 * 6 = 6, then 6 * 10 = 60, then 60 * 6 = 360. That leaves the
// shared count at 3; if BuildTriangle did not reset it, the first type 6 step would take the
// middle rule and give 6 instead of 10.
TEST(IterationStepTest, AlternationStartsAnewAfterARestartAndIsSharedByTypesFiveAndSix) {
  TestSurface mesh;
  BuildTriangle(mesh.surface);
  // Middle (x6), outer (x10), middle (x6).
  EXPECT_EQ(TriangleCountsOfSteps({5, 5, 5}, mesh), (std::vector<int>{6, 60, 360}));
  BuildTriangle(mesh.surface);
  EXPECT_EQ(TriangleCountsOfSteps({6, 6}, mesh), (std::vector<int>{10, 60}));
  // After the type 5 step the shared count is 1, and type 6 takes the middle rule at an odd count:
  // 6 * 6 = 36. At count 2 it takes the outer rule: 36 * 10 = 360.
  BuildTriangle(mesh.surface);
  // One step of type 5, then type 6 sees the even count and runs the middle rule first.
  EXPECT_EQ(TriangleCountsOfSteps({5, 6, 6}, mesh), (std::vector<int>{6, 36, 360}));
}

TEST(IterationStepTest, TheFactorIsExactlyRestored) {
  // The smallest positive real: halving it cannot be undone by doubling.
  Real smallest = ToReal(1);
  // The half is stored as a Real before it is compared with zero, because that rounding is what
  // loses it. The loop therefore stops at the last value whose half still vanishes.
  while (ToHost(StoreReal(Widen(smallest) / WideFromInt(2))) != 0) {
    smallest = StoreReal(Widen(smallest) / WideFromInt(2));
  }
  const Real factors[] = {ToReal(0.3), ToReal(-1.7), ToReal(1e-30), smallest};
  for (Real factor : factors) {
    for (std::uint16_t type = 1; type <= kFractalTypeCount; ++type) {
      TestSurface mesh;
      BuildTriangle(mesh.surface);
      mesh.surface.triangleFactor = factor;
      // Two steps are run so that types 5, 6 and 7 go through both of their alternatives. The
      // comparison is by bits, so a factor that is merely close after the steps fails.
      IterationStepOf(type)(mesh.surface);
      IterationStepOf(type)(mesh.surface);
      EXPECT_TRUE(SameBits(mesh.surface.triangleFactor, factor))
          << "type " << type << ", factor " << ToHost(factor) << " became " << ToHost(mesh.surface.triangleFactor);
    }
  }
}

// Points and triangles of iterations of type 1 from "Triangle", counted: each
// divided triangle adds 4 points and becomes 6 triangles, and a division needs
// room for its 4 points.
struct Counts {
  // The start values are those of "Triangle": points 0 to 2 and triangle 0. Both are last indices,
  // not counts.
  int lastPoint = 2;
  int lastTriangle = 0;
  // Triangles divided in the latest step only; it is overwritten each time, not summed.
  int divided = 0;
};

Counts CountMiddleTriangleSteps(int steps) {
  Counts counts;
  for (int step = 0; step < steps; ++step) {
    // Whole divisions that still fit, rounded down. Four steps divide 1, 6, 36 and 216 triangles
    // and reach point 1038 and triangle 1295. The fifth would divide 1296, but with the 4-byte
    // real there is room for only 990, which ends at 1038 + 3960 = 4998.
    const int room = (kLastPointIndex - counts.lastPoint) / 4;
    counts.divided = std::min(counts.lastTriangle + 1, room);
    counts.lastPoint += 4 * counts.divided;
    // One of the six pieces takes the slot of the divided triangle, so only five are appended.
    counts.lastTriangle += 5 * counts.divided;
  }
  return counts;
}

TEST(IterationStepTest, FiveIterationsOfTypeOneReachThePointLimit) {
  const Counts expected = CountMiddleTriangleSteps(5);
  // These fixed numbers are checked only in the build without the software real; the other build
  // is compared with the computed counts alone.
  if (!kSoftwareReal) {
    EXPECT_EQ(expected.divided, 990);
    EXPECT_EQ(expected.lastPoint, 4998);
    EXPECT_EQ(expected.lastTriangle, 6245);
  }
  TestSurface mesh;
  BuildTriangle(mesh.surface);
  const IterationStep step = IterationStepOf(1);
  for (int i = 0; i < 4; ++i) step(mesh.surface);
  ASSERT_EQ(mesh.store().lastTriangle, 1295);
  const std::vector<testing_support::Expected> beforeFifth = mesh.TrianglesInUse();

  step(mesh.surface);
  EXPECT_EQ(mesh.store().lastPoint, expected.lastPoint);
  EXPECT_EQ(mesh.store().lastTriangle, expected.lastTriangle);
  // The highest indices are divided first, so the lowest 1296 - divided stay as they were.
  const std::vector<testing_support::Expected> afterFifth = mesh.TrianglesInUse();
  // With 990 divided, triangles 0 to 305 must be unchanged, and triangle 306, the lowest one
  // divided, must differ.
  const int undivided = 1296 - expected.divided;
  EXPECT_TRUE(std::equal(beforeFifth.begin(), beforeFifth.begin() + undivided, afterFifth.begin()));
  EXPECT_NE(afterFifth[undivided], beforeFifth[undivided]);

  // The table now lacks room for four more points, so a sixth step has to leave both the last
  // indices and all table bytes as they are.
  const std::vector<unsigned char> full = mesh.Snapshot();
  step(mesh.surface);
  EXPECT_EQ(mesh.store().lastPoint, expected.lastPoint);
  EXPECT_EQ(mesh.store().lastTriangle, expected.lastTriangle);
  EXPECT_TRUE(mesh.Snapshot() == full);
}

TEST(IterationStepTest, ARefusedOuterStepMayBeFollowedByAMiddleStep) {
  TestSurface mesh;
  BuildTriangle(mesh.surface);
  // Leaves room for five points: too few for the six of the outer rule, enough for the four of the
  // middle rule. The refused step still advances the count from 0 to 1, and that is why the second
  // type 6 step takes the middle rule.
  mesh.store().lastPoint = static_cast<std::uint16_t>(kLastPointIndex - 5);
  IterationStepOf(6)(mesh.surface);
  EXPECT_EQ(mesh.store().lastTriangle, 0);
  IterationStepOf(6)(mesh.surface);
  EXPECT_EQ(mesh.store().lastTriangle, 5);
  EXPECT_EQ(mesh.surface.alternationCount, 2);
}

// A z beyond 100000 in size drops to 10000 with its sign kept, not to the threshold itself: 100001
// becomes 10000, while exactly 100000 stays.
TEST(TruncateZTest, CutsOnlyBeyondTheThresholdsAndMarksPointsVisible) {
  const struct {
    double z, expected;
  } cases[] = {{250000, 10000}, {-250000, -10000}, {100000, 100000},       {-100000, -100000},
               {100001, 10000}, {-100001, -10000}, {0.6329932, 0.6329932}, {-1, -1}};
  const int count = static_cast<int>(std::size(cases));
  TestSurface mesh;
  for (int i = 0; i < count; ++i) {
    mesh.point(i).z = ToReal(cases[i].z);
    // TestSurface starts its points as visible, so the flag is cleared here to show that TruncateZ
    // sets it.
    mesh.point(i).visible = 0;
  }
  // One point just above lastPoint, with a z that would be cut if the loop ran one too far.
  mesh.point(count).z = ToReal(250000);
  mesh.point(count).visible = 0;
  mesh.store().lastPoint = static_cast<std::uint16_t>(count - 1);
  TruncateZ(mesh.surface, ToReal(5));
  for (int i = 0; i < count; ++i) {
    EXPECT_TRUE(SameBits(mesh.point(i).z, ToReal(cases[i].expected))) << "z = " << cases[i].z;
    EXPECT_EQ(mesh.point(i).visible, 1);
  }
  EXPECT_EQ(ToHost(mesh.point(count).z), 250000.0) << "points above lastPoint are not touched";
  EXPECT_EQ(mesh.point(count).visible, 0);
}

TEST(FractalSelectionTest, NamesByNumber) {
  const char* const expected[] = {
      "Middle Triangle",        "Outer Triangles",        "Edge Triangle",      "Middle Triangle Inwards",
      "Middle/Outer Triangles", "Outer/Middle Triangles", "In-ies and Out-ies", "The Big Cheese",
      "Cheese (Less Filling)",  "BattleStar Galactica",   "Holey Moley"};
  for (std::uint16_t number = 1; number <= kFractalTypeCount; ++number) {
    // Type numbers start at 1 and the array at 0, so number 5 is compared with expected[4].
    EXPECT_EQ(std::string(FractalTypeName(number)), expected[number - 1]);
    EXPECT_LE(std::string(FractalTypeName(number)).size(), 25u);
  }
  EXPECT_EQ(std::string(FractalTypeName(0)), "");
  EXPECT_EQ(std::string(FractalTypeName(kFractalTypeCount + 1)), "");
  EXPECT_EQ(IterationStepOf(0), nullptr);
}

// The selection starts at type 9 with a null step, so the default has to set both fields. The
// number and the step pointer must then change together on every move, including the wrap from 11
// to 1.
TEST(FractalSelectionTest, ChangingStepsThroughElevenTypesAndWraps) {
  FractalSelection selection{9, nullptr};
  SetDefaultFractalType(selection);
  EXPECT_EQ(selection.fractalType, 1);
  EXPECT_EQ(selection.currentStep, IterationStepOf(1));
  const std::uint16_t typesInTurn[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1};
  for (std::uint16_t expected : typesInTurn) {
    ChangeFractalType(selection);
    EXPECT_EQ(selection.fractalType, expected);
    EXPECT_EQ(selection.currentStep, IterationStepOf(expected));
  }
}

}  // namespace
}  // namespace veltrix
