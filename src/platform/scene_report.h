// What the program tells its front ends about the scene files it wrote (a
// front end names each on standard error); the program adds to it, a front end only reads it.
#pragma once

#include <cstdint>
#include <string>

namespace veltrix::platform {

struct SceneReport {
  std::uint32_t written = 0;  // scene files written so far
  std::string lastFile;       // the last one's full path
};

// Adds the file the program wrote as `name` (relative to the current folder,
// or absolute): its full path, links followed to the file written.
void ReportSceneWritten(SceneReport& report, const std::string& name);

}  // namespace veltrix::platform
