// Graphics set-up at start: the linked drivers, detection, and the choice of
// driver and mode, automatic, by command-line word or in a text dialogue.
#pragma once

#include <string>
#include <vector>

#include "view/render.h"

namespace veltrix {

struct Program;

void SetupGraphics(Program& program, const std::vector<std::string>& parameters);
PaletteMap SelectPaletteMap(int driver, int mode);

}  // namespace veltrix
