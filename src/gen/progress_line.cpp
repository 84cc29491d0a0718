// Drawing the progress line in place with a carriage return, a few times a second at most.
#include "gen/progress_line.h"

#include <algorithm>
#include <string>

namespace veltrix::gen {

namespace {

constexpr std::size_t kLineWidth = 79;

}  // namespace

ProgressLine::ProgressLine(std::ostream& errors, bool shown, std::chrono::milliseconds quietStart,
                           std::chrono::milliseconds redrawEvery)
    : errors_(errors), enabled_(shown), quietStart_(quietStart), redrawEvery_(redrawEvery) {}

void ProgressLine::Iteration(int iteration, int iterations, std::uint64_t triangles) {
  iteration_ = iteration;
  iterations_ = iterations;
  triangles_ = triangles;
  Show();
}

void ProgressLine::Written(std::uint64_t bytes) {
  bytes_ = bytes;
  Show();
}

void ProgressLine::Show() {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < quietStart_ || (visible_ && now - lastShown_ < redrawEvery_)) return;
  lastShown_ = now;
  std::string line = "veltrix-gen: iteration " + std::to_string(iteration_) + " of " + std::to_string(iterations_) +
                     ", " + std::to_string(triangles_) + " triangles, " + std::to_string(bytes_) + " bytes written";
  // Blanks to the end of the longest line shown, so no old digit stays.
  width_ = std::max({width_, line.size(), kLineWidth});
  line.resize(width_, ' ');
  errors_ << '\r' << line << std::flush;
  visible_ = true;
}

void ProgressLine::Finish() {
  if (!visible_) return;
  errors_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  visible_ = false;
}

}  // namespace veltrix::gen
