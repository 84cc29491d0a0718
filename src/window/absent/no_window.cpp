// The window's run in a build without SDL2 (-DVELTRIX_WINDOW=OFF): there is no
// window to open, and the user learns it as when no display is found.
#include "host/command_line.h"
#include "window/window_host.h"

namespace veltrix::host {

HeadlessResult RunWindow(const ProgramEntry&, KeyScript, const WindowOptions&) {
  return HeadlessResult{kExitBadHostOption, "", kNoWindowMessage};
}

}  // namespace veltrix::host
