// A sampled picture's pixels: each the mean of its samples' shade colours,
// rounded to the nearest, a half upwards.
#pragma once

#include <array>
#include <cstdint>

namespace veltrix::gen {

class SampleMean {
 public:
  // `factor` samples a pixel along each axis, from 1 to kMostSamples.
  explicit SampleMean(int factor);

  // One row of `width` pixels in 8-bit RGB at `rgb`, from the `factor` rows of
  // width * factor colour indexes each that begin at `samples`.
  void Row(const std::uint8_t* samples, int width, std::uint8_t* rgb) const;

 private:
  template <int kFactor>
  void RowOf(const std::uint8_t* samples, int width, std::uint8_t* rgb) const;

  int factor_;
  std::array<std::array<std::uint8_t, 3>, 16> colours_;
  std::array<std::uint64_t, 16> packed_;
};

}  // namespace veltrix::gen
