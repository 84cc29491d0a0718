// The eleven fractal types: their iteration steps, names and selection, the
// walk of a rule over the whole mesh, and the z-range policy.
#include <array>

#include "mesh/surface.h"

namespace veltrix {

namespace {

// Runs a step with the factor set to `stepFactor` and gives back the exact value
// the user entered, even where halving a tiny factor could not be undone by doubling.
template <typename Step>
void WithFactor(Surface& surface, Real stepFactor, Step step) {
  const Real entered = surface.triangleFactor;
  surface.triangleFactor = stepFactor;
  step(surface);
  surface.triangleFactor = entered;
}

Real Halved(Real f) { return StoreReal(Widen(f) / WideFromInt(2)); }
Real NegatedHalf(Real f) { return StoreReal(-Widen(f) / WideFromInt(2)); }

bool IsOdd(std::uint16_t count) { return count % 2 == 1; }

void MiddleTriangleStep(Surface& surface) { ApplyRuleToAll(surface, MiddlePyramidRule); }

void OuterTrianglesStep(Surface& surface) {
  WithFactor(surface, Halved(surface.triangleFactor), [](Surface& s) { ApplyRuleToAll(s, CornerPyramidsRule); });
}

void EdgeTriangleStep(Surface& surface) { ApplyRuleToAll(surface, CornerPyramidRule); }

void MiddleInwardsStep(Surface& surface) {
  WithFactor(surface, NegatedHalf(surface.triangleFactor), MiddleTriangleStep);
}

void MiddleOuterStep(Surface& surface) {
  ++surface.alternationCount;
  if (IsOdd(surface.alternationCount)) {
    MiddleTriangleStep(surface);
  } else {
    OuterTrianglesStep(surface);
  }
}

void OuterMiddleStep(Surface& surface) {
  ++surface.alternationCount;
  if (IsOdd(surface.alternationCount)) {
    OuterTrianglesStep(surface);
  } else {
    MiddleTriangleStep(surface);
  }
}

void InOutStep(Surface& surface) {
  ++surface.inOutCount;
  const Real f = surface.triangleFactor;
  WithFactor(surface, IsOdd(surface.inOutCount) ? Halved(f) : NegatedHalf(f), MiddleTriangleStep);
}

void BigCheeseStep(Surface& surface) { ApplyRuleToAll(surface, OpenMiddleFlapRule); }
void CheeseStep(Surface& surface) { ApplyRuleToAll(surface, OpenMiddleRule); }
void GalacticaStep(Surface& surface) { ApplyRuleToAll(surface, OpenMiddleInvertedCornerRule); }
void HoleyMoleyStep(Surface& surface) { ApplyRuleToAll(surface, OpenMiddleTwoSidesRule); }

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
    nullptr,         MiddleTriangleStep, OuterTrianglesStep, EdgeTriangleStep, MiddleInwardsStep, MiddleOuterStep,
    OuterMiddleStep, InOutStep,          BigCheeseStep,      CheeseStep,       GalacticaStep,     HoleyMoleyStep};

bool IsFractalTypeNumber(std::uint16_t number) { return number >= 1 && number <= kFractalTypeCount; }

}  // namespace

// Kept: highest index first, so a full point table leaves the lowest triangles undivided.
void ApplyRuleToAll(Surface& surface, SubdivisionRule rule) {
  const int highest = surface.store.lastTriangle;
  for (int t = highest; t >= 0; --t) rule(surface, static_cast<std::uint16_t>(t));
}

void TruncateZ(Surface& surface, [[maybe_unused]] Real zLimit) {
  MeshStore& store = surface.store;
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

IterationStep IterationStepOf(std::uint16_t number) {
  return IsFractalTypeNumber(number) ? kIterationSteps[number] : nullptr;
}

void SetDefaultFractalType(FractalSelection& selection) {
  selection.fractalType = 1;
  selection.currentStep = IterationStepOf(1);
}

void ChangeFractalType(FractalSelection& selection) {
  ++selection.fractalType;
  if (selection.fractalType > kFractalTypeCount) selection.fractalType = 1;
  selection.currentStep = IterationStepOf(selection.fractalType);
}

}  // namespace veltrix
