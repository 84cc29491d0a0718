// The window's title from the program's figure report.
#include "host/window_title.h"

namespace veltrix::host {
namespace {

// Composes the title from the program name, the figure's details and the recording mark, with
// Counted choosing the noun: 1 gives "1 triangle", 0 gives "0 triangles".
std::string Counted(std::uint32_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string WindowTitle(const platform::FigureReport& figure, bool recording) {
  std::string title = "Veltrix";
  // An empty type means no figure yet, so the counts and mode are left out too.
  if (!figure.fractalType.empty()) {
    title += " - " + figure.fractalType + ", " + Counted(figure.iterations, "iteration", "iterations") + ", " +
             Counted(figure.triangles, "triangle", "triangles") + ", " + figure.displayMode;
  }
  if (recording) title += " (recording)";
  return title;
}

}  // namespace veltrix::host
