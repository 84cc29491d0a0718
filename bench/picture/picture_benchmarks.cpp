// veltrix-gen's PNG picture of the largest surface (five iterations of the
// default figure, as bench/largest_surface.keys) at 3840x2160 with 4x4 samples:
// the drawing and averaging down alone, and with the PNG encoding.
#include <benchmark/benchmark.h>

#include "gen/figure.h"
#include "gen/picture.h"

namespace veltrix::gen {
namespace {

constexpr int kLargestSurfaceIterations = 5;

void BuildLargestSurface(Figure& figure) {
  FigureRequest request;
  request.triangleFactor = StoreReal(Constant(1.0));
  request.iterations = kLargestSurfaceIterations;
  BuildFigure(figure, request);
}

void UltraHdPicture(benchmark::State& state) {
  Figure figure;
  BuildLargestSurface(figure);
  PictureRequest request;
  request.width = 3840;
  request.height = 2160;
  request.samples = 4;
  request.displayMode = static_cast<std::uint16_t>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string picture = PictureBytes(figure, request);
    bytes = picture.size();
    benchmark::DoNotOptimize(picture.data());
  }
  state.counters["triangles"] = static_cast<double>(figure.surface.store.lastTriangle + 1);
  state.counters["png bytes"] = static_cast<double>(bytes);
}

// Display modes 1 to 4: filled, bordered, solid mesh, transparent mesh.
BENCHMARK(UltraHdPicture)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrix::gen
