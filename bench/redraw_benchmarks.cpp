// Whole frames of the largest surfaces: RedrawFrame in each display mode
// (clearing plus every triangle) and RotateAndRedraw (rotate, sort, clear, draw).
#include "benchmarks.h"

namespace veltrix::bench {

namespace {

struct ModeCase {
  const char* name;
  std::uint16_t displayMode;
  TriangleRenderer renderer;
};

constexpr ModeCase kModes[] = {
    {"filled", 1, DrawFilled},
    {"bordered", 2, DrawFilledBordered},
    {"solid", 3, DrawSolidMesh},
    {"transparent", 4, DrawTransparentMesh},
};

void UseMode(Program& program, const ModeCase& mode) {
  program.display.displayMode = mode.displayMode;
  program.display.currentRenderer = mode.renderer;
}

void AddDrawnCounter(benchmark::State& state, const Workload& workload) {
  AddMeshCounters(state, workload);
  state.counters["drawn"] = static_cast<double>(ShownPolygons(workload.program).size());
}

void Redraw(benchmark::State& state, Workload* workload, ModeCase mode) {
  Program& program = workload->program;
  UseMode(program, mode);
  for (auto _ : state) RedrawFrame(program);
  SetDefaultDisplayMode(program.display);
  AddDrawnCounter(state, *workload);
}

// The projection alone, as a redraw does it: every point projected once into
// the frame's table, then every triangle placed or hidden; nothing drawn.
void Projection(benchmark::State& state, Workload* workload) {
  Polygons polygons;
  for (auto _ : state) {
    ProjectShownPolygons(workload->program, polygons);
    benchmark::DoNotOptimize(polygons.data());
  }
  AddDrawnCounter(state, *workload);
}

// One arrow-key turn from the largest mesh each time; the copy back is not timed.
void RotateRedraw(benchmark::State& state, Workload* workload) {
  Program& program = workload->program;
  SetDefaultDisplayMode(program.display);
  SetRightArrowTurn(program.view);
  for (auto _ : state) {
    state.PauseTiming();
    RestoreMesh(workload->finished, program.surface);
    state.ResumeTiming();
    RotateAndRedraw(program);
  }
  RestoreMesh(workload->finished, program.surface);
  AddDrawnCounter(state, *workload);
}

}  // namespace

void RegisterRedrawBenchmarks(Workload& workload) {
  for (const ModeCase& mode : kModes) {
    const std::string name = std::string("RedrawFrame/") + mode.name + "/" + workload.name;
    benchmark::RegisterBenchmark(name.c_str(), Redraw, &workload, mode)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark(("Projection/" + workload.name).c_str(), Projection, &workload)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("RotateAndRedraw/" + workload.name).c_str(), RotateRedraw, &workload)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace veltrix::bench
