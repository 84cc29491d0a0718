// The PNG of a picture made band by band on threads: the same bytes for any
// number of threads, and read back by libpng as the mean of the whole sampled
// page's colours, at heights that do and do not fill the last band.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "gen/banded_png.h"
#include "gen/picture.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::DecodedRgb;
using testing_support::Request;

// Each pixel's mean colour, a half rounded upwards, from the page drawn whole.
std::vector<std::uint8_t> MeanOfWholePage(const SampledPicture& picture) {
  const int width = picture.width * picture.factor;
  const int height = picture.height * picture.factor;
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height);
  platform::PolygonFiller filler;
  DrawBand(*picture.list, picture.thickness, 0, {samples.data(), width, height}, filler);
  std::vector<std::uint8_t> rgb;
  const int count = picture.factor * picture.factor;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      for (int channel = 0; channel < 3; ++channel) {
        int sum = 0;
        for (int row = 0; row < picture.factor; ++row) {
          for (int column = 0; column < picture.factor; ++column) {
            const std::size_t sample = static_cast<std::size_t>(y * picture.factor + row) * width +
                                       static_cast<std::size_t>(x * picture.factor + column);
            sum += ShadeRgbOf(samples[sample])[channel];
          }
        }
        rgb.push_back(static_cast<std::uint8_t>((sum + count / 2) / count));
      }
    }
  }
  return rgb;
}

TEST(BandedPng, ThePagesMeanInTheSameBytesOnAnyThreads) {
  Figure figure;
  BuildFigure(figure, Request(4, 2, 2));
  const struct {
    int width, height, factor;
    std::uint16_t mode;
  } cases[] = {{1, 1, 1, 1},
               {50, kBandRows - 1, 3, 2},
               {64, kBandRows, 2, 3},
               {37, kBandRows + 1, 4, 4},
               {120, 5 * kBandRows + 3, 2, 1},
               {200, 90, 1, 3}};
  for (const auto& c : cases) {
    RandomColours random;
    random.Seed(7);
    const int thickness = OutlineThickness(c.height * c.factor);
    const ViewState view = ScreenViewOf(figure, c.width * c.factor, c.height * c.factor);
    const std::vector<PaintedPolygon> list = PainterList(view, figure.surface.store, c.mode, random, thickness);
    const SampledPicture picture{&list, c.width, c.height, c.factor, thickness};
    const std::string file = BandedPngBytes(picture, 1);
    EXPECT_EQ(DecodedRgb(file, c.width, c.height), MeanOfWholePage(picture)) << c.width << "x" << c.height;
    for (const int jobs : {2, 3, 16}) EXPECT_EQ(BandedPngBytes(picture, jobs), file) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace veltrix::gen
