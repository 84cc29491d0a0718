// The figure report the front ends read (a window's title): the program's own
// names, the display modes in the short form a title has room for.
#include <array>

#include "mesh/surface.h"
#include "shell/shared_steps.h"
#include "state/program.h"
#include "view/render.h"

namespace veltrix {
namespace {

constexpr std::array<const char*, 5> kShortDisplayModeNames = {"", "Filled", "Filled With Border", "Solid Mesh",
                                                               "Transparent Mesh"};
static_assert(kShortDisplayModeNames.size() == kDisplayModeCount + 1);

const char* ShortDisplayModeName(std::uint16_t mode) {
  return mode < kShortDisplayModeNames.size() ? kShortDisplayModeNames[mode] : "";
}

}  // namespace

void ReportFigure(Program& program) {
  platform::FigureReport& report = program.pc.figure;
  report.fractalType = FractalTypeName(program.fractal.fractalType);
  report.iterations = program.iterations;
  report.triangles = std::uint32_t{program.surface.store.lastTriangle} + 1;
  report.displayMode = ShortDisplayModeName(program.display.displayMode);
}

}  // namespace veltrix
