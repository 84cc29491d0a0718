// veltrix-gen's pictures of the largest surface (five iterations of the
// default figure, as bench/largest_surface.keys): a 3840x2160 PNG with 4x4
// samples, and the floor of a 640x480 turntable GIF, its frames alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <thread>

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
  request.jobs = static_cast<int>(state.range(1));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string picture = PictureBytes(figure, request);
    bytes = picture.size();
    benchmark::DoNotOptimize(picture.data());
  }
  state.counters["triangles"] = static_cast<double>(figure.surface.store.lastTriangle + 1);
  state.counters["png bytes"] = static_cast<double>(bytes);
}

// Display modes 1 to 4: filled, bordered, solid mesh, transparent mesh; on one
// thread, and on as many as the machine has, as veltrix-gen draws by default.
BENCHMARK(UltraHdPicture)
    ->ArgsProduct({benchmark::CreateDenseRange(1, 4, 1), {1, std::max(1U, std::thread::hardware_concurrency())}})
    ->Unit(benchmark::kMillisecond);

// The floor of a turntable GIF (bench/picture_goals times the whole program
// against it): its frames turned, drawn and encoded in memory, with no figure
// to build and no file; the figure is built again, untimed, before each.
void TurntableFrames(benchmark::State& state) {
  PictureRequest request;
  request.width = 640;
  request.height = 480;
  request.turntableFrames = static_cast<int>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto figure = std::make_unique<Figure>();
    BuildLargestSurface(*figure);
    state.ResumeTiming();
    const std::string gif = TurntableBytes(*figure, request);
    bytes = gif.size();
    benchmark::DoNotOptimize(gif.data());
  }
  state.counters["gif bytes"] = static_cast<double>(bytes);
}

// 100 frames as the goal asks; 10 for bench/picture_goals --smoke.
BENCHMARK(TurntableFrames)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrix::gen
