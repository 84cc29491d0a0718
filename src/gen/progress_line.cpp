// Drawing the progress line in place with a carriage return, a few times a second at most.
#include "gen/progress_line.h"

#include <algorithm>
#include <string>

namespace veltrix::gen {

namespace {

constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr std::size_t kLineWidth = 79;

}  // namespace

ProgressLine::ProgressLine(std::ostream& errors, bool shown) : errors_(errors), enabled_(shown) {}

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
  if (now - start_ < kQuietStart || (visible_ && now - lastShown_ < kRedrawEvery)) return;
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
