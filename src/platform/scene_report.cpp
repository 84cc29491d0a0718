// The full path of a scene file written: what the user looks for, whichever
// folder the program ran in.
#include "platform/scene_report.h"

#include <filesystem>
#include <system_error>

namespace veltrix::platform {

void ReportSceneWritten(SceneReport& report, const std::string& name) {
  std::error_code error;
  std::filesystem::path file = std::filesystem::absolute(name, error);
  if (!error) {
    // The safe writer writes the file a link leads to: that file is the one named.
    std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
    if (!error) file = resolved;
  } else {
    file = name;
  }
  report.lastFile = file.string();
  ++report.written;
}

}  // namespace veltrix::platform
