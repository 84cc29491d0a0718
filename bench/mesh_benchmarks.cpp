// The mesh steps of the largest surfaces: the last Return's iteration step,
// one arrow-key rotation and the depth sort that follows it.
#include "benchmarks.h"

namespace veltrix::bench {

namespace {

// The step from the mesh as it stood before the last Return; the copy back
// is not timed.
void Iterate(benchmark::State& state, Workload* workload) {
  Surface& surface = workload->program.surface;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreMesh(workload->beforeLastStep, surface);
    state.ResumeTiming();
    workload->program.fractal.currentStep(surface);
  }
  RestoreMesh(workload->finished, surface);
  AddMeshCounters(state, *workload);
}

void Rotate(benchmark::State& state, Workload* workload) {
  Program& program = workload->program;
  SetRightArrowTurn(program.view);
  for (auto _ : state) {
    state.PauseTiming();
    RestorePoints(workload->finished, program.surface);
    state.ResumeTiming();
    RotateModel(program.view, program.surface.store);
  }
  RestorePoints(workload->finished, program.surface);
  AddMeshCounters(state, *workload);
}

// The table sorted for the start orientation, sorted again after one turn.
void Sort(benchmark::State& state, Workload* workload) {
  Program& program = workload->program;
  SetRightArrowTurn(program.view);
  RotateModel(program.view, program.surface.store);
  const std::uint16_t lastTriangle = program.surface.store.lastTriangle;
  for (auto _ : state) {
    state.PauseTiming();
    RestoreTriangles(workload->finished, program.surface);
    state.ResumeTiming();
    SortTriangles(program.surface.store, 0, lastTriangle);
  }
  RestoreMesh(workload->finished, program.surface);
  AddMeshCounters(state, *workload);
}

}  // namespace

void RegisterMeshBenchmarks(Workload& workload) {
  benchmark::RegisterBenchmark(("Iterate/" + workload.name).c_str(), Iterate, &workload)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("RotateModel/" + workload.name).c_str(), Rotate, &workload)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("SortTriangles/" + workload.name).c_str(), Sort, &workload)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace veltrix::bench
