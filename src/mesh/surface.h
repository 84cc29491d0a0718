// The surface generator's state and its procedure slots: start figures,
// subdivision rules, fractal types and the z-range policy.
#pragma once

#include <cstdint>

#include "mesh/mesh_store.h"
#include "mesh/rule_kind.h"
#include "numeric/real.h"

namespace veltrix {

struct Surface {
  MeshStore store;
  Real triangleFactor{};               // set to 1.0 by InitView
  std::uint16_t alternationCount = 0;  // types 5 and 6
  std::uint16_t inOutCount = 0;        // type 7
};

// A ShapeBuilder refills the tables from index 0 and resets both counters.
// The move total of the view is reset by the caller beside it.
using ShapeBuilder = void (*)(Surface&);
using IterationStep = void (*)(Surface&);
using SubdivisionRule = void (*)(Surface&, std::uint16_t triangle);
using ZRangePolicyProc = void (*)(Surface&, Real zLimit);

inline constexpr std::uint16_t kShapeCount = 4;
inline constexpr std::uint16_t kFractalTypeCount = 11;

struct ShapeSelection {
  std::uint16_t initialShape = 1;
  ShapeBuilder currentBuilder = nullptr;
};

struct FractalSelection {
  std::uint16_t fractalType = 1;
  IterationStep currentStep = nullptr;
};

// Names as the options screen shows them, indexed by number (entry 0 unused).
const char* ShapeName(std::uint16_t number);
const char* FractalTypeName(std::uint16_t number);
ShapeBuilder ShapeBuilderOf(std::uint16_t number);
IterationStep IterationStepOf(std::uint16_t number);

// Defaults of start-up: shape 1 "Triangle", type 1 "Middle Triangle".
void SetDefaultShape(ShapeSelection& selection);
void SetDefaultFractalType(FractalSelection& selection);
// Raise the number by 1, wrapping from the last back to 1, and install its procedure.
void ChangeInitialShape(ShapeSelection& selection);
void ChangeFractalType(FractalSelection& selection);

void BuildTriangle(Surface& surface);
void BuildPyramid(Surface& surface);
void BuildOpenPyramid(Surface& surface);
void BuildHalfPyramid(Surface& surface);

void MiddlePyramidRule(Surface& surface, std::uint16_t t);
void CornerPyramidsRule(Surface& surface, std::uint16_t t);
void CornerPyramidRule(Surface& surface, std::uint16_t t);
void OpenMiddleRule(Surface& surface, std::uint16_t t);
void OpenMiddleInvertedCornerRule(Surface& surface, std::uint16_t t);
void OpenMiddleTwoSidesRule(Surface& surface, std::uint16_t t);
void OpenMiddleFlapRule(Surface& surface, std::uint16_t t);

SubdivisionRule SubdivisionRuleOf(RuleKind rule);

// The rule and the factor of the type's next iteration, from the factor the
// user entered; advances the counters of types 5, 6 and 7 as their steps do.
struct IterationPlan {
  RuleKind rule;
  Real factor;
};
IterationPlan PlanIteration(std::uint16_t type, Real enteredFactor, std::uint16_t& alternationCount,
                            std::uint16_t& inOutCount);

// Calls the rule for every triangle from lastTriangle at the start down to 0.
void ApplyRuleToAll(Surface& surface, SubdivisionRule rule);

void TruncateZ(Surface& surface, Real zLimit);

}  // namespace veltrix
