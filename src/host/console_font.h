// The 8x16 console font of the text screen, one glyph per character code of
// code page 437, compiled at build time from a Terminus console font.
#pragma once

#include <array>
#include <cstdint>

namespace veltrix::host {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

// One byte per row, top row first, the leftmost pixel in the highest bit.
using ConsoleGlyph = std::array<std::uint8_t, kGlyphHeight>;

extern const std::array<ConsoleGlyph, 256> kConsoleFont;

}  // namespace veltrix::host
