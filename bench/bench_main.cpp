// The benchmark program of one build: builds the largest surfaces, registers
// every group on them and runs Google Benchmark in a temporary directory.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <vector>

#include "benchmarks.h"

namespace veltrix::bench {

namespace {

// Arguments, key script and scratch directory are checked first, so a failure there ends the
// process with code 2 before a workload is built. Each workload then goes to the five mesh-based
// groups, while the whole-program run is registered once. Timing waits for the single run call,
// after which the scratch directory is deleted.
std::string ReadScript(const char* path) {
  std::ifstream file(path);
  if (!file) {
    std::cerr << "cannot read the key script " << path << "\n";
    std::exit(2);
  }
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::filesystem::path MakeScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "veltrix-bench-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the string must be writable and afterwards holds the
  // real path.
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "cannot create a temporary directory\n";
    std::exit(2);
  }
  return pattern;
}

}  // namespace

void AddMeshCounters(benchmark::State& state, const Workload& workload) {
  const MeshStore& store = workload.program.surface.store;
  // The store keeps the highest index, counted from 0: a lastTriangle of 99 reports 100.
  state.counters["triangles"] = store.lastTriangle + 1;
  state.counters["points"] = store.lastPoint + 1;
  state.counters["returns"] = workload.returns;
}

}  // namespace veltrix::bench

int main(int argc, char** argv) {
  using namespace veltrix::bench;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  const std::string script = ReadScript(VELTRIX_BENCH_KEYS);
  const std::filesystem::path scratch = MakeScratchDirectory();

  // Type 1 is the largest solid surface, type 9 the largest one with holes.
  std::vector<std::unique_ptr<Workload>> workloads;
  // Registered benchmarks keep pointers to these objects, so each lives on the heap, unmoved when
  // the vector grows, and must outlast the run.
  workloads.push_back(std::make_unique<Workload>("type1", 1));
  workloads.push_back(std::make_unique<Workload>("type9", 9));
  for (const auto& workload : workloads) {
    RegisterMeshBenchmarks(*workload);
    RegisterRedrawBenchmarks(*workload);
    RegisterPeerBenchmarks(*workload);
    RegisterExportBenchmarks(*workload, scratch);
    RegisterRecordingBenchmarks(*workload);
  }
  RegisterRunBenchmark(script, scratch);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(scratch);
  return 0;
}
