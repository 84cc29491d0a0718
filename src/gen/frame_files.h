// A turntable's numbered PNG files: the frame number in the name of -o
// (printf's %d or %0Nd), and the frames written, every one or none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gen/figure.h"
#include "gen/picture_request.h"

namespace veltrix::gen {

// The name of -o around its one frame number: %d, or %0Nd for N digits
// (N from 1 to 9) padded with zeros; %% stands for a percent sign.
class FramePattern {
 public:
  // The pattern, or nullopt and the reason in `problem`.
  static std::optional<FramePattern> Read(std::string_view path, std::string& problem);

  std::string Name(int frame) const;

 private:
  std::string before_;
  std::string after_;
  int digits_ = 0;  // at least; 0 for %d
};

// Every frame of the turntable through the safe writer, frame 0 first, as
// video tools count (ffmpeg's image2 reads from 0). On a failure the frames
// this run wrote before it are removed again, and the reason says so.
// The figure is its view and its store, as the pictures take it.
template <typename Store>
std::optional<std::string> WriteFrameFiles(const std::string& pattern, ViewState& view, Store& store,
                                           const PictureRequest& request);

}  // namespace veltrix::gen
