// Drawing the figure for a PNG picture or a GIF turntable: the view fitted to a
// screen of the picture's shape (for PNG sampled K times finer), painted by the
// view's own rules and the screen's rasteriser, coloured by the shade palette.
#include "gen/picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "gif/gif_encoder.h"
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

  std::vector<std::uint8_t> TakePixels() { return std::move(pixels_); }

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

// The shade palette's colours as 8-bit red, green and blue.
std::array<std::array<std::uint8_t, 3>, 16> ShadeColours() {
  std::array<std::array<std::uint8_t, 3>, 16> colours{};
  for (int index = 0; index < 16; ++index) {
    const std::array<int, 3> shade = ShadeOfColour(index);
    for (int channel = 0; channel < 3; ++channel)
      colours[index][channel] = platform::EightBitLevel(static_cast<std::uint8_t>(shade[channel]));
  }
  return colours;
}

// The figure's view fitted to a screen of width x height, as the program fits its screen.
// The colour indexes of one frame of width x height, drawing its random colours from `random`.
std::vector<std::uint8_t> DrawFrame(const ViewState& fitted, const MeshStore& store, std::uint16_t displayMode,
                                    RandomColours& random, int width, int height) {
  // The screen's one-pixel outline, as wide as the figure grows with the picture.
  const int thickness = std::max(1, static_cast<int>(std::lround(height / kScreenRows)));
  SampledScreen screen(width, height, thickness);
  PaintEveryTriangle(
      fitted, store, displayMode, random,
      [&](std::uint32_t, const ScreenPolygon& polygon, const TrianglePaint& paint) { screen.Paint(polygon, paint); });
  return screen.TakePixels();
}

// A colour's three channels in lanes of 16 bits, so that one addition sums all
// three: a pixel's at most 64 samples of 255 stay below 2^16.
constexpr int kLaneBits = 16;
constexpr std::uint64_t kLaneMask = (std::uint64_t{1} << kLaneBits) - 1;

std::array<std::uint64_t, 16> PackedShadeColours() {
  std::array<std::uint64_t, 16> packed{};
  const std::array<std::array<std::uint8_t, 3>, 16> colours = ShadeColours();
  for (std::size_t index = 0; index < packed.size(); ++index) {
    for (int channel = 0; channel < 3; ++channel)
      packed[index] |= std::uint64_t{colours[index][channel]} << (kLaneBits * channel);
  }
  return packed;
}

// Each pixel the mean of its samples' shade colours, rounded to the nearest, a half upwards.
platform::RgbImage Downsampled(const std::vector<std::uint8_t>& samples, int width, int height, int factor) {
  const std::array<std::uint64_t, 16> colours = PackedShadeColours();
  platform::RgbImage image;
  image.width = width;
  image.height = height;
  image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  const std::size_t sampleWidth = static_cast<std::size_t>(width) * factor;
  const std::uint64_t count = static_cast<std::uint64_t>(factor) * factor;
  std::vector<std::uint64_t> sums(static_cast<std::size_t>(width));
  std::uint8_t* target = image.rgb.data();
  for (int y = 0; y < height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (int row = 0; row < factor; ++row) {
      const std::uint8_t* sample = samples.data() + (static_cast<std::size_t>(y) * factor + row) * sampleWidth;
      for (std::uint64_t& sum : sums) {
        for (int column = 0; column < factor; ++column) sum += colours[*sample++ & 15];
      }
    }
    for (const std::uint64_t sum : sums) {
      for (int channel = 0; channel < 3; ++channel, ++target)
        *target = static_cast<std::uint8_t>((((sum >> (kLaneBits * channel)) & kLaneMask) + count / 2) / count);
    }
  }
  return image;
}

// The turntable's frames drawn at `factor` samples a pixel, in order, each
// handed to `take` until it refuses one. Each frame draws its own random
// colours after the frame before, as the program's frames do while a turn key
// is held.
template <typename Take>
void DrawTurntable(Figure& figure, const PictureRequest& request, int factor, Take take) {
  const int width = request.width * factor;
  const int height = request.height * factor;
  const ViewState fitted = ScreenViewOf(figure, width, height);
  const ExtraTurn step = TurntableStep(request);
  RandomColours random;
  random.Seed(request.seed);
  const int frames = request.turntableFrames.value_or(kDefaultTurntableFrames);
  for (int frame = 0; frame < frames; ++frame) {
    if (frame > 0) TurnFigure(figure, step);
    if (!take(frame, DrawFrame(fitted, figure.surface.store, request.displayMode, random, width, height))) return;
  }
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
  RandomColours random;
  random.Seed(request.seed);
  const std::vector<std::uint8_t> samples =
      DrawFrame(ScreenViewOf(figure, width, height), figure.surface.store, request.displayMode, random, width, height);
  return png::PngBytes(Downsampled(samples, request.width, request.height, factor));
}

ExtraTurn TurntableStep(const PictureRequest& request) {
  const Real degrees =
      StoreReal(Constant(360.0) / WideFromInt(request.turntableFrames.value_or(kDefaultTurntableFrames)));
  switch (request.turntableAxis) {
    case TurntableAxis::kX: return {degrees, Real{}, Real{}};
    case TurntableAxis::kY: break;
    case TurntableAxis::kZ: return {Real{}, Real{}, degrees};
  }
  return {Real{}, degrees, Real{}};
}

std::string TurntableBytes(Figure& figure, const PictureRequest& request) {
  std::vector<gif::GifColour> palette;
  for (const auto& colour : ShadeColours()) palette.push_back({colour[0], colour[1], colour[2]});
  gif::GifBytes bytes;
  gif::GifEncoder encoder(bytes);
  DrawTurntable(figure, request, 1, [&](int, std::vector<std::uint8_t> frame) {
    encoder.Write({0, 0, request.width, request.height, palette, std::move(frame), FrameCentiseconds(request)});
    return true;
  });
  encoder.Finish(request.width, request.height);
  return {bytes.Bytes().begin(), bytes.Bytes().end()};
}

void TurntablePictures(Figure& figure, const PictureRequest& request, const PictureTaker& take) {
  const int factor = SamplesDrawn(request);
  DrawTurntable(figure, request, factor, [&](int frame, const std::vector<std::uint8_t>& samples) {
    return take(frame, png::PngBytes(Downsampled(samples, request.width, request.height, factor)));
  });
}

}  // namespace veltrix::gen
