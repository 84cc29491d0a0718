// The eleven fractal types: their iteration steps, names and selection, the
// walk of a rule over the whole mesh, and the z-range policy.
#include <array>

#include "mesh/surface.h"

namespace veltrix {

namespace {

// The division is done in Wide and rounded once on storing; a factor of 0.5 gives 0.25 here and
// -0.25 in NegatedHalf.
Real Halved(Real f) { return StoreReal(Widen(f) / WideFromInt(2)); }
Real NegatedHalf(Real f) { return StoreReal(-Widen(f) / WideFromInt(2)); }

bool IsOdd(std::uint16_t count) { return count % 2 == 1; }

IterationPlan MiddleTriangle(Real f) { return {RuleKind::kMiddlePyramid, f}; }
IterationPlan OuterTriangles(Real f) { return {RuleKind::kCornerPyramids, Halved(f)}; }

// Runs the type's plan with the factor set to the plan's and gives back the
// exact value the user entered, even where halving a tiny factor could not be
// undone by doubling.
template <std::uint16_t Type>
void PlannedStep(Surface& surface) {
  const Real entered = surface.triangleFactor;
  const IterationPlan plan = PlanIteration(Type, entered, surface.alternationCount, surface.inOutCount);
  surface.triangleFactor = plan.factor;
  ApplyRuleToAll(surface, SubdivisionRuleOf(plan.rule));
  surface.triangleFactor = entered;
}

// Entry 0 is a filler, so the type number indexes directly. The order must match kIterationSteps,
// or a name would be shown for another type's step.
constexpr std::array<const char*, kFractalTypeCount + 1> kFractalTypeNames = {"",
                                                                              "Middle Triangle",
                                                                              "Outer Triangles",
                                                                              "Edge Triangle",
                                                                              "Middle Triangle Inwards",
                                                                              "Middle/Outer Triangles",
                                                                              "Outer/Middle Triangles",
                                                                              "In-ies and Out-ies",
                                                                              "The Big Cheese",
                                                                              "Cheese (Less Filling)",
                                                                              "BattleStar Galactica",
                                                                              "Holey Moley"};

constexpr std::array<IterationStep, kFractalTypeCount + 1> kIterationSteps = {
    nullptr,        PlannedStep<1>, PlannedStep<2>, PlannedStep<3>, PlannedStep<4>,  PlannedStep<5>,
    PlannedStep<6>, PlannedStep<7>, PlannedStep<8>, PlannedStep<9>, PlannedStep<10>, PlannedStep<11>};

bool IsFractalTypeNumber(std::uint16_t number) { return number >= 1 && number <= kFractalTypeCount; }

}  // namespace

IterationPlan PlanIteration(std::uint16_t type, Real f, std::uint16_t& alternationCount, std::uint16_t& inOutCount) {
  switch (type) {
    case 2: return OuterTriangles(f);
    case 3: return {RuleKind::kCornerPyramid, f};
    case 4: return MiddleTriangle(NegatedHalf(f));
    case 5: return IsOdd(++alternationCount) ? MiddleTriangle(f) : OuterTriangles(f);
    case 6: return IsOdd(++alternationCount) ? OuterTriangles(f) : MiddleTriangle(f);
    case 7: return MiddleTriangle(IsOdd(++inOutCount) ? Halved(f) : NegatedHalf(f));
    case 8: return {RuleKind::kOpenMiddleFlap, f};
    case 9: return {RuleKind::kOpenMiddle, f};
    case 10: return {RuleKind::kOpenMiddleInvertedCorner, f};
    case 11: return {RuleKind::kOpenMiddleTwoSides, f};
    default: return MiddleTriangle(f);
  }
}

// Kept: highest index first, so a full point table leaves the lowest triangles undivided.
void ApplyRuleToAll(Surface& surface, SubdivisionRule rule) {
  // Read once before the loop, because the rules append triangles and raise lastTriangle. With 3
  // as the highest index, records 3, 2, 1 and 0 are divided and the new pieces wait for the next
  // step.
  const int highest = surface.store.lastTriangle;
  // The index is a signed int so that it can pass below 0 and end the loop. A rule that finds a
  // table full just returns, and the walk goes on to the next triangle.
  for (int t = highest; t >= 0; --t) rule(surface, static_cast<std::uint16_t>(t));
}

void TruncateZ(Surface& surface, [[maybe_unused]] Real zLimit) {
  MeshStore& store = surface.store;
  // Both comparisons are strict: exactly 100000 stays, while 250000 becomes 10000. A value cut by
  // the first test cannot meet the second.
  const Wide high = Constant(100000.0);
  const Wide low = Constant(-100000.0);
  for (int i = 0; i <= store.lastPoint; ++i) {
    MeshPoint& point = store.points[i];
    // Kept: the far values are cut to a tenth of the threshold; no start figure comes near.
    if (Widen(point.z) > high) point.z = StoreReal(Constant(10000.0));
    if (Widen(point.z) < low) point.z = StoreReal(Constant(-10000.0));
    point.visible = 1;
  }
}

const char* FractalTypeName(std::uint16_t number) {
  return IsFractalTypeNumber(number) ? kFractalTypeNames[number] : "";
}

// A number outside the range, 0 included, gives a null step, so the result needs a test before it
// is called.
IterationStep IterationStepOf(std::uint16_t number) {
  return IsFractalTypeNumber(number) ? kIterationSteps[number] : nullptr;
}

void SetDefaultFractalType(FractalSelection& selection) {
  selection.fractalType = 1;
  selection.currentStep = IterationStepOf(1);
}

void ChangeFractalType(FractalSelection& selection) {
  ++selection.fractalType;
  // Type 11 is followed by 1. The step is looked up after the wrap, which keeps number and step a
  // matching pair; the mesh is not touched.
  if (selection.fractalType > kFractalTypeCount) selection.fractalType = 1;
  selection.currentStep = IterationStepOf(selection.fractalType);
}

}  // namespace veltrix
