// The title of a front end's window or page: the program and the figure it
// shows, and whether the front end records.
#pragma once

#include <string>

#include "platform/figure_report.h"

namespace veltrix::host {

// "Veltrix - Middle Triangle, 5 iterations, 6246 triangles, Solid Mesh", or
// "Veltrix" before the first figure; " (recording)" after it while recording.
std::string WindowTitle(const platform::FigureReport& figure, bool recording);

}  // namespace veltrix::host
