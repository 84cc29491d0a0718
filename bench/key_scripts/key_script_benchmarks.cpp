// The key-script parser on scripts of each token form, from 1 kB to 16 MB:
// its cost per byte (bytes_per_second) must stay flat as a script grows.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/key_script.h"
#include "host/script_file.h"

namespace veltrix::bench {
namespace {

// A script of about `bytes`: `head`, then `unit` as often as it fits, then `tail`.
std::string ScriptOf(std::string_view head, std::string_view unit, std::string_view tail, std::size_t bytes) {
  std::string text(head);
  text.reserve(bytes);
  while (text.size() + unit.size() + tail.size() <= bytes) text += unit;
  text += tail;
  return text;
}

// Reads every step, as the check before a run and the run itself each do.
void ParseWholeScript(benchmark::State& state, std::string_view head, std::string_view unit, std::string_view tail) {
  const std::string text = ScriptOf(head, unit, tail, static_cast<std::size_t>(state.range(0)));
  std::int64_t steps = 0;
  for (auto _ : state) {
    host::KeyScriptReader reader(text);
    steps = 0;
    while (std::optional<host::ScriptStep> step = reader.Next()) ++steps;
    benchmark::DoNotOptimize(steps);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["script_bytes"] = static_cast<double>(text.size());
}

void SingleKeys(benchmark::State& state) { ParseWholeScript(state, "", "a\n", ""); }
void Prefixes(benchmark::State& state) { ParseWholeScript(state, "", "Shift+Caps+", "a"); }
void Counts(benchmark::State& state) { ParseWholeScript(state, "", "Up*99999 ", ""); }
void QuotedString(benchmark::State& state) { ParseWholeScript(state, "\"", "ab #\\\"\\\\", "\""); }
void Comment(benchmark::State& state) { ParseWholeScript(state, "# ", "a \"b\" @c ", "\nEsc"); }
void Directives(benchmark::State& state) { ParseWholeScript(state, "", "@wait 5 @snap s @record r @stop\n", ""); }
// Empty strings, which fill nothing however often repeated, before the keys.
void Ahead(benchmark::State& state) { ParseWholeScript(state, "@ahead", " \"\"*99999", " \"ab\" x*99999"); }

// 1 kB, 16 kB, 256 kB, 4 MB and 16 MB, the largest script accepted.
void ScriptSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(16)
      ->Range(std::int64_t{1} << 10, static_cast<std::int64_t>(host::kMaximumScriptBytes))
      ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(SingleKeys)->Apply(ScriptSizes);
BENCHMARK(Prefixes)->Apply(ScriptSizes);
BENCHMARK(Counts)->Apply(ScriptSizes);
BENCHMARK(QuotedString)->Apply(ScriptSizes);
BENCHMARK(Comment)->Apply(ScriptSizes);
BENCHMARK(Directives)->Apply(ScriptSizes);
BENCHMARK(Ahead)->Apply(ScriptSizes);

}  // namespace
}  // namespace veltrix::bench
