// The options screen: display mode, fractal type, initial shape and triangle
// factor, and the way back to the figure.
#pragma once

namespace veltrix {

struct Program;

void RunOptionsScreen(Program& program);

}  // namespace veltrix
