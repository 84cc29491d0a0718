// What the program tells its front ends about the figure it shows (a window's
// title names it); the program fills it in, a front end only reads it.
#pragma once

#include <cstdint>
#include <string>

namespace veltrix::platform {

struct FigureReport {
  std::string fractalType;  // empty until the program shows a figure
  std::uint32_t iterations = 0;
  std::uint32_t triangles = 0;
  std::string displayMode;

  bool operator==(const FigureReport&) const = default;
};

}  // namespace veltrix::platform
