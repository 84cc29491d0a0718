// Drawing the figure for a PNG picture or a GIF turntable: the view fitted to a
// screen of the picture's shape (for PNG sampled K times finer), painted by the
// view's own rules and the screen's rasteriser, coloured by the shade palette.
#include "gen/picture.h"

#include <algorithm>
#include <array>
#include <vector>

#include "gen/banded_png.h"
#include "gen/picture_bands.h"
#include "gen/turntable_view.h"
#include "gif/gif_encoder.h"
#include "view/figure_paint.h"

namespace veltrix::gen {

namespace {

// The colour indexes of one frame of width x height, drawing its random colours from `random`.
template <typename Store>
std::vector<std::uint8_t> DrawFrame(const ViewState& fitted, const Store& store, std::uint16_t displayMode,
                                    RandomColours& random, int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
  DrawPage(fitted, store, displayMode, random, OutlineThickness(height), {pixels.data(), width, height});
  return pixels;
}

// The PNG file of one frame, `factor` times finer, drawn and encoded band by band.
template <typename Store>
std::string FramePng(const ViewState& fitted, const Store& store, const PictureRequest& request, RandomColours& random,
                     int factor) {
  const int thickness = OutlineThickness(request.height * factor);
  const std::vector<PaintedPolygon> list = PainterList(fitted, store, request.displayMode, random, thickness);
  return BandedPngBytes({&list, request.width, request.height, factor, thickness}, request.jobs);
}

// The turntable's frames on a view fitted at `factor` samples a pixel to hold every frame, in
// order, each handed to `take(frame, view, random)` to draw until it refuses
// one. Each frame draws its own random colours after the frame before, as the
// program's frames do while a turn key is held.
template <typename Store, typename Take>
void DrawTurntable(ViewState& view, Store& store, const PictureRequest& request, int factor, Take take) {
  const ExtraTurn step = TurntableStep(request);
  const int frames = request.turntableFrames.value_or(kDefaultTurntableFrames);
  const int height = request.height * factor;
  const ViewState fitted =
      TurntableView(view, store, step, frames, request.width * factor, height, OutlineThickness(height));
  RandomColours random;
  random.Seed(request.seed);
  for (int frame = 0; frame < frames; ++frame) {
    if (frame > 0) TurnFigure(view, store, step);
    if (!take(frame, fitted, random)) return;
  }
}

}  // namespace

int SamplesDrawn(const PictureRequest& request) {
  const int largestSide = std::max(request.width, request.height);
  return std::clamp(kLargestPictureSide / largestSide, 1, request.samples);
}

template <typename Store>
std::string PictureBytes(const ViewState& view, const Store& store, const PictureRequest& request) {
  const int factor = SamplesDrawn(request);
  RandomColours random;
  random.Seed(request.seed);
  return FramePng(ScreenViewOf(view, request.width * factor, request.height * factor), store, request, random, factor);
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

template <typename Store>
std::string TurntableBytes(ViewState& view, Store& store, const PictureRequest& request) {
  std::vector<gif::GifColour> palette;
  for (int index = 0; index < 16; ++index) {
    const std::array<std::uint8_t, 3> colour = ShadeRgbOf(index);
    palette.push_back({colour[0], colour[1], colour[2]});
  }
  gif::GifBytes bytes;
  gif::GifEncoder encoder(bytes);
  DrawTurntable(view, store, request, 1, [&](int, const ViewState& fitted, RandomColours& random) {
    encoder.Write({0, 0, request.width, request.height, palette,
                   DrawFrame(fitted, store, request.displayMode, random, request.width, request.height),
                   FrameCentiseconds(request)});
    return true;
  });
  encoder.Finish(request.width, request.height);
  return {bytes.Bytes().begin(), bytes.Bytes().end()};
}

template <typename Store>
void TurntablePictures(ViewState& view, Store& store, const PictureRequest& request, const PictureTaker& take) {
  const int factor = SamplesDrawn(request);
  DrawTurntable(view, store, request, factor, [&](int frame, const ViewState& fitted, RandomColours& random) {
    return take(frame, FramePng(fitted, store, request, random, factor));
  });
}

template std::string PictureBytes(const ViewState&, const MeshStore&, const PictureRequest&);
template std::string PictureBytes(const ViewState&, const DenseStore&, const PictureRequest&);
template std::string TurntableBytes(ViewState&, MeshStore&, const PictureRequest&);
template std::string TurntableBytes(ViewState&, DenseStore&, const PictureRequest&);
template void TurntablePictures(ViewState&, MeshStore&, const PictureRequest&, const PictureTaker&);
template void TurntablePictures(ViewState&, DenseStore&, const PictureRequest&, const PictureTaker&);

}  // namespace veltrix::gen
