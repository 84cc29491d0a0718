// Graphics set-up at start: the linked drivers, detection, and the choice of
// driver and mode, automatic, by command-line word or in a text dialogue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"
#include "view/render.h"

namespace veltrix {

struct Program;

void SetupGraphics(Program& program, const std::vector<std::string>& parameters);
PaletteMap SelectPaletteMap(int driver, int mode);

// Hardware palette numbers of colours 0..15 in 350- and 480-line modes, and in 200-line modes.
inline constexpr PaletteMap kPaletteMapHigh = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
inline constexpr PaletteMap kPaletteMapLow = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};

// Registers one linked driver image, or writes why not and halts with exit code 1.
void RegisterLinkedDriver(Program& program, const platform::DriverImage& image);
// The detection routine of the user driver "VGA256": mode 0 on a VGA or MCGA, else grError.
int DetectVGA256(platform::Graphics& graphics);
// The name of a driver number in the dialogue; empty for a number without one.
std::string_view AdapterName(int driver);
// A typed answer as a decimal integer: leading blanks skipped, anything that is
// not a whole 16-bit number gives 0.
int ReadIntegerAnswer(std::string_view answer);

}  // namespace veltrix
