// Telling each reported scene once.
#include "host/scene_notes.h"

namespace veltrix::host {

void SceneNotes::Tell(const platform::SceneReport& report, std::ostream& out) {
  if (report.written == told_) return;
  told_ = report.written;
  out << "scene written: " << report.lastFile << std::endl;
}

}  // namespace veltrix::host
