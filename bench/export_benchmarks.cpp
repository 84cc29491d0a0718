// The scene export of the largest surfaces through the program's text file,
// against the floor of writing as many bytes as safely with one call.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "benchmarks.h"
#include "export/scene_export.h"
#include "numeric/decimal_text.h"

namespace veltrix::bench {

namespace {

// The file's I/O result: 0 when every write and the close succeeded.
int ExportTo(const std::filesystem::path& path, const MeshStore& store) {
  platform::TextFile file;
  file.Assign(path.string());
  file.Rewrite();
  WriteSceneFile(file, store);
  file.Close();
  return file.IOResult();
}

void Export(benchmark::State& state, Workload* workload, const std::filesystem::path& path) {
  const MeshStore& store = workload->program.surface.store;
  for (auto _ : state) {
    if (ExportTo(path, store) != platform::kIoOk) {
      state.SkipWithError("the scene file could not be written");
      return;
    }
  }
  AddMeshCounters(state, *workload);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One write of `bytes` as safely as the program writes them: into a file
// beside the target, a sync (the program's writer syncs before it renames) and
// a rename over it.
bool WriteFloor(const std::string& bytes, const std::string& path) {
  const std::string beside = path + ".new";
  const int descriptor = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  bool written = descriptor >= 0 &&
                 ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                 ::fsync(descriptor) == 0;
  if (descriptor >= 0) written = ::close(descriptor) == 0 && written;
  return written && ::rename(beside.c_str(), path.c_str()) == 0;
}

// The bytes of the workload's scene file, written by the program once before timing.
std::optional<std::string> SceneBytes(Workload* workload, const std::filesystem::path& directory) {
  const std::filesystem::path scene = directory / ("floor-source-" + workload->name + ".pov");
  if (ExportTo(scene, workload->program.surface.store) != platform::kIoOk) return std::nullopt;
  return ReadBytes(scene);
}

void FloorWrite(benchmark::State& state, Workload* workload, const std::filesystem::path& directory) {
  const std::optional<std::string> bytes = SceneBytes(workload, directory);
  if (!bytes) {
    state.SkipWithError("the scene file could not be written");
    return;
  }
  const std::string path = (directory / ("floor-" + workload->name + ".pov")).string();
  for (auto _ : state) {
    if (!WriteFloor(*bytes, path)) {
      state.SkipWithError("the floor file could not be written");
      return;
    }
  }
  AddMeshCounters(state, *workload);
  state.counters["bytes"] = static_cast<double>(bytes->size());
}

// The export and its floor in turns, for a ratio of the two at one moment.
void ExportBesideFloor(benchmark::State& state, Workload* workload, const std::filesystem::path& directory) {
  const std::optional<std::string> bytes = SceneBytes(workload, directory);
  if (!bytes) {
    state.SkipWithError("the scene file could not be written");
    return;
  }
  const MeshStore& store = workload->program.surface.store;
  const std::filesystem::path scene = directory / ("paired-" + workload->name + ".pov");
  const std::string floor = (directory / ("paired-floor-" + workload->name + ".pov")).string();
  TimeInTurns(
      state, [] {}, [&] { return WriteFloor(*bytes, floor); },
      [&] { return ExportTo(scene, store) == platform::kIoOk; }, "floor_us", "export_us", "export_per_floor",
      "a file could not be written");
  AddMeshCounters(state, *workload);
}

// The number text of every point's three coordinates, as the export writes
// them, its own cost beside copying and writing; ns_per_number is per coordinate.
void SceneNumbers(benchmark::State& state, Workload* workload) {
  const MeshStore& store = workload->program.surface.store;
  const std::size_t count = std::size_t{store.lastPoint} + 1;
  std::vector<char> text(count * 3 * (kSceneNumberRoom + 1));
  for (auto _ : state) {
    char* end = text.data();
    for (std::size_t i = 0; i < count; ++i) {
      end = WriteSceneVector(end, store.points[i].x, store.points[i].y, store.points[i].z);
    }
    benchmark::DoNotOptimize(end);
    benchmark::ClobberMemory();
  }
  AddMeshCounters(state, *workload);
  state.counters["ns_per_number"] = benchmark::Counter(
      static_cast<double>(3 * count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

void RegisterExportBenchmarks(Workload& workload, const std::filesystem::path& directory) {
  const std::filesystem::path scene = directory / (workload.name + ".pov");
  benchmark::RegisterBenchmark(("ExportScene/" + workload.name).c_str(), Export, &workload, scene)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("FloorWrite/" + workload.name).c_str(), FloorWrite, &workload, directory)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("SceneNumbers/" + workload.name).c_str(), SceneNumbers, &workload)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("ExportBesideFloor/" + workload.name).c_str(), ExportBesideFloor, &workload, directory)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace veltrix::bench
