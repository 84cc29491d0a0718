// veltrix-gen's dense surfaces on 1 and 8 threads: the iterations with their
// sorts (type 1 from the triangle, 8 iterations, 1,679,616 triangles), and the
// weld of that surface, so that the two thread counts stand side by side.
#include <benchmark/benchmark.h>

#include <sstream>

#include "gen/dense_figure.h"
#include "gen/indexed_mesh.h"

namespace veltrix::gen {
namespace {

constexpr int kIterations = 8;

FigureRequest DenseRequest() {
  FigureRequest request;
  request.triangleFactor = StoreReal(Constant(1.0));
  request.iterations = kIterations;
  request.capacity = kDenseTriangleLimit;
  return request;
}

void Build(DenseStore& dense, int jobs) {
  Figure figure;
  std::ostringstream errors;
  ProgressLine progress(errors, false);
  if (BuildDenseFigure(figure, DenseRequest(), DenseLimits{}, jobs, progress, dense)) std::abort();
}

void DenseIterations(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  std::size_t triangles = 0;
  for (auto _ : state) {
    DenseStore dense;
    Build(dense, jobs);
    triangles = dense.triangles.size();
    benchmark::DoNotOptimize(dense.triangles.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * triangles));
}
BENCHMARK(DenseIterations)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void DenseWeld(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  DenseStore dense;
  Build(dense, 8);
  std::size_t vertices = 0;
  for (auto _ : state) {
    const IndexedMesh mesh = MakeIndexedMesh(dense, true, jobs);
    vertices = mesh.vertices.size();
  }
  state.counters["vertices"] = static_cast<double>(vertices);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * dense.triangles.size()));
}
BENCHMARK(DenseWeld)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace veltrix::gen

BENCHMARK_MAIN();
