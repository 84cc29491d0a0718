// Drawing the figure for a PNG picture: the view fitted to a screen of the
// picture's shape, sampled K times finer, painted by the view's own rules and
// the screen's rasteriser, then averaged down and coloured by the shade palette.
#include "gen/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/raster.h"
#include "png/png_writer.h"
#include "view/figure_paint.h"
#include "view/render.h"
#include "view/view_update.h"

namespace veltrix::gen {

namespace {

// The screen's own height: its outlines are one pixel wide at this size.
constexpr double kScreenRows = 350;

// Draws with lines `thickness` samples wide: the line drawn again beside
// itself across its longer axis, so one sample wide is the screen's own line.
class SampledScreen {
 public:
  SampledScreen(int width, int height, int thickness)
      : pixels_(static_cast<std::size_t>(width) * height, kBlack),
        page_{pixels_.data(), width, height},
        thickness_(thickness) {}

  void Paint(const ScreenPolygon& polygon, const TrianglePaint& paint) {
    const auto outline = static_cast<std::uint8_t>(paint.outline);
    if (!paint.edgesOnly) filler_.Fill(page_, 3, polygon.data(), outline, static_cast<std::uint8_t>(paint.fill));
    if (paint.edgesOnly || thickness_ > 1) {
      // The transparent mesh draws two of the three edges, as the screen does.
      const int edges = paint.edgesOnly ? 2 : 3;
      for (int edge = 0; edge < edges; ++edge) ThickLine(polygon[edge], polygon[(edge + 1) % 3], outline);
    }
  }

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  void ThickLine(platform::PointType from, platform::PointType to, std::uint8_t colour) {
    const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
    for (int offset = -(thickness_ - 1) / 2; offset <= thickness_ / 2; ++offset) {
      const platform::PointType shift = steep ? platform::PointType{offset, 0} : platform::PointType{0, offset};
      platform::DrawLine(page_, {from.x + shift.x, from.y + shift.y}, {to.x + shift.x, to.y + shift.y}, colour);
    }
  }

  std::vector<std::uint8_t> pixels_;
  platform::RasterPage page_;
  platform::PolygonFiller filler_;
  int thickness_;
};

// Each pixel the mean of its samples' shade colours.
platform::RgbImage Downsampled(const std::vector<std::uint8_t>& samples, int width, int height, int factor) {
  std::array<std::array<int, 3>, 16> colours{};
  for (int index = 0; index < 16; ++index) {
    const std::array<int, 3> shade = ShadeOfColour(index);
    for (int channel = 0; channel < 3; ++channel)
      colours[index][channel] = platform::EightBitLevel(static_cast<std::uint8_t>(shade[channel]));
  }
  platform::RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  const std::size_t sampleWidth = static_cast<std::size_t>(width) * factor;
  const int count = factor * factor;
  std::uint8_t* target = image.rgb.data();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, target += 3) {
      std::array<int, 3> sum{};
      for (int row = 0; row < factor; ++row) {
        const std::uint8_t* sample = samples.data() + (static_cast<std::size_t>(y) * factor + row) * sampleWidth +
                                     static_cast<std::size_t>(x) * factor;
        for (int column = 0; column < factor; ++column) {
          const std::array<int, 3>& colour = colours[sample[column] & 15];
          for (int channel = 0; channel < 3; ++channel) sum[channel] += colour[channel];
        }
      }
      for (int channel = 0; channel < 3; ++channel)
        target[channel] = static_cast<std::uint8_t>((sum[channel] + count / 2) / count);
    }
  }
  return image;
}

}  // namespace

int SamplesDrawn(const PictureRequest& request) {
  const int largestSide = std::max(request.width, request.height);
  return std::clamp(kLargestPictureSide / largestSide, 1, request.samples);
}

std::string PictureBytes(const Figure& figure, const PictureRequest& request) {
  const int factor = SamplesDrawn(request);
  const int width = request.width * factor;
  const int height = request.height * factor;
  ViewState view = figure.view;
  FitViewToScreen(view, static_cast<std::uint16_t>(width - 1), static_cast<std::uint16_t>(height - 1));
  SetAspectFactor(view);
  // The screen's one-pixel outline, as wide as the figure grows with the picture.
  const int thickness = std::max(1, static_cast<int>(std::lround(height / kScreenRows)));
  SampledScreen screen(width, height, thickness);
  RandomColours random;
  random.Seed(request.seed);
  PaintEveryTriangle(view, figure.surface.store, request.displayMode, random,
                     [&](const ScreenPolygon& polygon, const TrianglePaint& paint) { screen.Paint(polygon, paint); });
  return png::PngBytes(Downsampled(screen.Pixels(), request.width, request.height, factor));
}

}  // namespace veltrix::gen
