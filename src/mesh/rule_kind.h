// The seven subdivision rules by name, and what one division by each adds,
// for the fractal types' plans and the walks that size their tables first.
#pragma once

#include <cstdint>

namespace veltrix {

enum class RuleKind : std::uint8_t {
  kMiddlePyramid,
  kCornerPyramids,
  kCornerPyramid,
  kOpenMiddle,
  kOpenMiddleInvertedCorner,
  kOpenMiddleTwoSides,
  kOpenMiddleFlap
};

// What one division of a triangle adds: its new points and appended triangles.
struct RuleGrowth {
  int points;
  int triangles;
};

constexpr RuleGrowth GrowthOf(RuleKind rule) {
  switch (rule) {
    case RuleKind::kMiddlePyramid: return {4, 5};
    case RuleKind::kCornerPyramids: return {6, 9};
    case RuleKind::kCornerPyramid: return {4, 5};
    case RuleKind::kOpenMiddle: return {3, 2};
    case RuleKind::kOpenMiddleInvertedCorner: return {4, 4};
    case RuleKind::kOpenMiddleTwoSides: return {4, 3};
    case RuleKind::kOpenMiddleFlap: return {4, 3};
  }
  return {0, 0};
}

}  // namespace veltrix
