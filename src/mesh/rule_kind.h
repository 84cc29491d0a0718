// The seven subdivision rules by name, and what one division by each adds,
// for the fractal types' plans and the walks that size their tables first.
#pragma once

#include <array>
#include <cstddef>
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

// In the order of RuleKind.
inline constexpr std::array<RuleGrowth, 7> kRuleGrowth = {RuleGrowth{4, 5}, RuleGrowth{6, 9}, RuleGrowth{4, 5},
                                                          RuleGrowth{3, 2}, RuleGrowth{4, 4}, RuleGrowth{4, 3},
                                                          RuleGrowth{4, 3}};

constexpr RuleGrowth GrowthOf(RuleKind rule) { return kRuleGrowth[static_cast<std::size_t>(rule)]; }

}  // namespace veltrix
