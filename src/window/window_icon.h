// The program's icon on its window, for the task bar and the window list.
#pragma once

#include <SDL.h>

namespace veltrix::host {

// Leaves the window without an icon when the compiled-in picture cannot be read.
void SetWindowIcon(SDL_Window* window);

}  // namespace veltrix::host
