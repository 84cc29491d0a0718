// The benchmark groups, each registered on the workloads it measures.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "workload.h"

namespace veltrix::bench {

// Iteration step, one arrow-key rotation, the depth sort after it.
void RegisterMeshBenchmarks(Workload& workload);
// RedrawFrame in each display mode, and RotateAndRedraw as a whole.
void RegisterRedrawBenchmarks(Workload& workload);
// The same screen polygons drawn by SDL2's software renderer, by Cairo, and
// written straight into memory.
void RegisterPeerBenchmarks(Workload& workload);
// The scene file, and one write of as many bytes, in the directory given.
void RegisterExportBenchmarks(Workload& workload, const std::filesystem::path& directory);
// A running recording's cost on the frame path, and the encoder's per frame.
void RegisterRecordingBenchmarks(Workload& workload);
// The whole headless program on the key script, run in the directory given.
void RegisterRunBenchmark(const std::string& script, const std::filesystem::path& directory);

// A counter of the mesh sizes, so each figure says what it was measured on.
void AddMeshCounters(benchmark::State& state, const Workload& workload);

}  // namespace veltrix::bench
