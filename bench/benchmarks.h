// The benchmark groups, each registered on the workloads it measures.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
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

// Two pieces of work timed in turns, so that both meet the same state of the
// machine: a ratio of two benchmarks run minutes apart on a shared machine
// moves by a fifth from one run to the next. Every iteration runs a block of
// kTurnsInABlock of each, the two blocks going first in every other
// iteration; a block keeps its own data in the caches, as a benchmark of one
// piece alone does. `prepare` runs untimed before each run of `first`. Each
// piece returns false when it failed, which ends the benchmark with
// `failure`. Sets the counters `firstName` and `secondName` (microseconds per
// run) and `ratioName` (second / first); the benchmark's own time is of
// everything.
inline constexpr int kTurnsInABlock = 8;

template <typename Prepare, typename First, typename Second>
void TimeInTurns(benchmark::State& state, Prepare prepare, First first, Second second, const char* firstName,
                 const char* secondName, const char* ratioName, const char* failure) {
  using Clock = std::chrono::steady_clock;
  Clock::duration firstTotal{}, secondTotal{};
  const auto firstBlock = [&] {
    for (int run = 0; run < kTurnsInABlock; ++run) {
      prepare();
      const Clock::time_point start = Clock::now();
      const bool done = first();
      firstTotal += Clock::now() - start;
      if (!done) return false;
    }
    return true;
  };
  const auto secondBlock = [&] {
    const Clock::time_point start = Clock::now();
    for (int run = 0; run < kTurnsInABlock; ++run) {
      if (!second()) return false;
    }
    secondTotal += Clock::now() - start;
    return true;
  };
  bool firstGoesFirst = true;
  for (auto _ : state) {
    const bool done = firstGoesFirst ? firstBlock() && secondBlock() : secondBlock() && firstBlock();
    if (!done) {
      state.SkipWithError(failure);
      return;
    }
    firstGoesFirst = !firstGoesFirst;
  }
  const double runs = static_cast<double>(state.iterations()) * kTurnsInABlock;
  const auto microseconds = [&](Clock::duration total) {
    return std::chrono::duration<double, std::micro>(total).count() / runs;
  };
  state.counters[firstName] = microseconds(firstTotal);
  state.counters[secondName] = microseconds(secondTotal);
  state.counters[ratioName] = microseconds(secondTotal) / microseconds(firstTotal);
}

}  // namespace veltrix::bench
