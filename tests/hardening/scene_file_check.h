// The shape every scene file of this build must have, checked line by line:
// used by the hardening tests and by the fuzz target that drives the program.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veltrix::hardening {

struct SceneFileCheck {
  bool wellFormed = false;
  std::string problem;        // the first fault found, with its line number
  std::size_t triangles = 0;  // when well formed
};

// 23 + 5T lines each ending in CR LF, the header and comment lines, every
// number a finite field of the build's width, extents that are the minimum and
// maximum of the corners written, and "}" at the end.
SceneFileCheck CheckSceneFile(std::string_view text);

}  // namespace veltrix::hardening
