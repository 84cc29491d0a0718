// The progress line of a long run on standard error: the iteration, the
// triangles and the bytes written, shown once the run has taken a second.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <ostream>

namespace veltrix::gen {

class ProgressLine {
 public:
  // Silent unless `shown`: veltrix-gen passes whether standard error is a terminal and --quiet was not given.
  // Nothing shows before `quietStart` has passed, nor more often than every `redrawEvery`.
  ProgressLine(std::ostream& errors, bool shown, std::chrono::milliseconds quietStart = std::chrono::seconds(1),
               std::chrono::milliseconds redrawEvery = std::chrono::milliseconds(200));
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Finish(); }

  void Iteration(int iteration, int iterations, std::uint64_t triangles);
  void Written(std::uint64_t bytes);
  // Clears the line, so that what follows starts on a clean one.
  void Finish();

 private:
  void Show();

  std::ostream& errors_;
  bool enabled_;
  std::chrono::milliseconds quietStart_;
  std::chrono::milliseconds redrawEvery_;
  bool visible_ = false;
  std::size_t width_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point lastShown_{};
  int iteration_ = 0;
  int iterations_ = 0;
  std::uint64_t triangles_ = 0;
  std::uint64_t bytes_ = 0;
};

}  // namespace veltrix::gen
