// The front ends' note of each scene file the program wrote: its full path on
// standard error, as the capture keys name theirs.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/scene_report.h"

namespace veltrix::host {

class SceneNotes {
 public:
  // "scene written: PATH" for a scene reported since the last call.
  void Tell(const platform::SceneReport& report, std::ostream& out);

 private:
  std::uint32_t told_ = 0;
};

}  // namespace veltrix::host
