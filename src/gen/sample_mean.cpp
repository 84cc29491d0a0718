// The mean of a pixel's samples, for each number of samples its own loop, so
// that the samples of a pixel are counted without a loop of unknown length.
#include "gen/sample_mean.h"

#include <cstddef>
#include <stdexcept>

#include "gen/picture_request.h"
#include "view/figure_paint.h"

namespace veltrix::gen {
namespace {

// A colour's three channels in lanes of 16 bits, so that one addition sums all
// three: a pixel's at most 64 samples of 255 stay below 2^16.
constexpr int kLaneBits = 16;
constexpr std::uint64_t kLaneMask = (std::uint64_t{1} << kLaneBits) - 1;
static_assert(kMostSamples * kMostSamples * 255 <= kLaneMask);

}  // namespace

SampleMean::SampleMean(int factor) : factor_(factor), colours_(), packed_() {
  if (factor < 1 || factor > kMostSamples) throw std::invalid_argument("samples a pixel out of range");
  for (std::size_t index = 0; index < colours_.size(); ++index) {
    colours_[index] = ShadeRgbOf(static_cast<int>(index));
    for (int channel = 0; channel < 3; ++channel)
      packed_[index] |= std::uint64_t{colours_[index][channel]} << (kLaneBits * channel);
  }
}

// Most pixels of a figure lie inside one triangle: all their samples have one
// colour, which is their mean.
template <int kFactor>
void SampleMean::RowOf(const std::uint8_t* samples, int width, std::uint8_t* rgb) const {
  constexpr std::uint64_t kCount = std::uint64_t{kFactor} * kFactor;
  const std::size_t stride = static_cast<std::size_t>(width) * kFactor;
  for (int x = 0; x < width; ++x, samples += kFactor, rgb += 3) {
    const std::uint8_t first = samples[0];
    bool uniform = true;
    for (int line = 0; line < kFactor; ++line) {
      for (int column = 0; column < kFactor; ++column) uniform &= samples[line * stride + column] == first;
    }
    if (uniform) {
      const std::array<std::uint8_t, 3>& colour = colours_[first & 15];
      rgb[0] = colour[0];
      rgb[1] = colour[1];
      rgb[2] = colour[2];
      continue;
    }
    std::uint64_t sum = 0;
    for (int line = 0; line < kFactor; ++line) {
      for (int column = 0; column < kFactor; ++column) sum += packed_[samples[line * stride + column] & 15];
    }
    for (int channel = 0; channel < 3; ++channel)
      rgb[channel] = static_cast<std::uint8_t>((((sum >> (kLaneBits * channel)) & kLaneMask) + kCount / 2) / kCount);
  }
}

void SampleMean::Row(const std::uint8_t* samples, int width, std::uint8_t* rgb) const {
  switch (factor_) {
    case 1: return RowOf<1>(samples, width, rgb);
    case 2: return RowOf<2>(samples, width, rgb);
    case 3: return RowOf<3>(samples, width, rgb);
    case 4: return RowOf<4>(samples, width, rgb);
    case 5: return RowOf<5>(samples, width, rgb);
    case 6: return RowOf<6>(samples, width, rgb);
    case 7: return RowOf<7>(samples, width, rgb);
    default: return RowOf<8>(samples, width, rgb);
  }
}

}  // namespace veltrix::gen
