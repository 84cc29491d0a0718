// The key groups of the graphics view that the main loop dispatches to.
#pragma once

#include <cstdint>

namespace veltrix {

struct Program;

// 0 (an extended key) or one of the digits 2, 3, 4, 6, 8, 9.
bool IsRotationKey(std::uint8_t key);
// A, C, E, R, S, W, X, Z.
bool IsRescaleKey(std::uint8_t key);
// B, F, G, H, T, V, Y.
bool IsTranslationKey(std::uint8_t key);

// Each handles program.currentKey and redraws the figure.
void RotationGroup(Program& program);
void RescaleGroup(Program& program);
void TranslationGroup(Program& program);

}  // namespace veltrix
