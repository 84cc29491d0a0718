// The whole program, headless, on the fixed key script: start, five Returns,
// twenty turns, the scene export and Esc, in virtual time.
#include <system_error>

#include "benchmarks.h"
#include "export/scene_export.h"
#include "headless/headless.h"
#include "shell/veltrix.h"

namespace veltrix::bench {

namespace {

void HeadlessRun(benchmark::State& state, const std::string& script, const std::filesystem::path& directory) {
  host::HeadlessOptions options;
  options.parameters = {"VGA1"};  // VGA 640x350, as the other benchmarks
  options.seed = 1;
  options.snapDirectory = directory;
  const std::filesystem::path scene = directory / kDefaultSceneName;
  std::filesystem::current_path(directory);  // the export writes into the current directory
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ignored;
    std::filesystem::remove(scene, ignored);  // no overwrite question
    state.ResumeTiming();
    const host::HeadlessResult result = host::RunHeadless(RunVeltrix, script, options);
    if (result.exitCode != 0 || !std::filesystem::exists(scene)) {
      state.SkipWithError(("the run ended with exit code " + std::to_string(result.exitCode)).c_str());
      return;
    }
  }
}

}  // namespace

void RegisterRunBenchmark(const std::string& script, const std::filesystem::path& directory) {
  benchmark::RegisterBenchmark("HeadlessRun", HeadlessRun, script, directory)->Unit(benchmark::kMillisecond);
}

}  // namespace veltrix::bench
