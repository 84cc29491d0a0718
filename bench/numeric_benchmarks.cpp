// Nanoseconds per operation of the evaluation types side by side: the
// software extended type against the native x87 long double (coprocessor
// benchmark program), the 6-byte real with its own square root, sine and
// cosine (software benchmark program). 1024 operand pairs of the sizes the
// coordinates take, one operation each per step.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "numeric/real.h"

namespace veltrix::bench {

namespace {

constexpr std::size_t kOperands = 1024;

template <typename Number>
std::array<Number, kOperands> Operands(std::uint32_t seed, Number (*make)(double)) {
  std::mt19937 random(seed);
  std::array<Number, kOperands> values{};
  for (Number& value : values) {
    const double magnitude = static_cast<double>(random() % 200000) / 1000.0 - 100.0;
    value = make(magnitude == 0 ? 0.5 : magnitude);
  }
  return values;
}

template <typename Number, typename Operation>
void Measure(benchmark::State& state, Number (*make)(double), Operation operation) {
  const auto a = Operands(1, make);
  const auto b = Operands(2, make);
  for (auto _ : state) {
    for (std::size_t i = 0; i < kOperands; ++i) {
      Number result = operation(a[i], b[i]);
      benchmark::DoNotOptimize(result);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kOperands));
  state.counters["ns_per_op"] = benchmark::Counter(
      static_cast<double>(kOperands), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Number>
void RegisterType(const char* name, Number (*make)(double), Number (*root)(Number), Number (*sine)(Number),
                  Number (*cosine)(Number)) {
  const std::string prefix = std::string("Numeric/") + name + "/";
  benchmark::RegisterBenchmark((prefix + "add").c_str(), [make](benchmark::State& state) {
    Measure(state, make, [](Number x, Number y) { return x + y; });
  });
  benchmark::RegisterBenchmark((prefix + "multiply").c_str(), [make](benchmark::State& state) {
    Measure(state, make, [](Number x, Number y) { return x * y; });
  });
  benchmark::RegisterBenchmark((prefix + "divide").c_str(), [make](benchmark::State& state) {
    Measure(state, make, [](Number x, Number y) { return x / y; });
  });
  benchmark::RegisterBenchmark((prefix + "sqrt").c_str(), [make, root](benchmark::State& state) {
    Measure(state, make, [root](Number x, Number) { return root(x < Number{} ? -x : x); });
  });
  if (sine == nullptr) return;
  benchmark::RegisterBenchmark((prefix + "sin").c_str(), [make, sine](benchmark::State& state) {
    Measure(state, make, [sine](Number x, Number) { return sine(x); });
  });
  benchmark::RegisterBenchmark((prefix + "cos").c_str(), [make, cosine](benchmark::State& state) {
    Measure(state, make, [cosine](Number x, Number) { return cosine(x); });
  });
}

#if VELTRIX_SOFTWARE_REAL
[[maybe_unused]] const bool kRegistered = [] {
  RegisterType<Real48>(
      "Real48", [](double value) { return Real48(value); }, [](Real48 x) { return Sqrt(x); },
      [](Real48 x) { return Sin(x); }, [](Real48 x) { return Cos(x); });
  return true;
}();
#else
[[maybe_unused]] const bool kRegistered = [] {
  // The evaluation type of this build (native x87 or, built with
  // VELTRIX_SOFT_EXTENDED, the software one) with its own sin and cos.
  RegisterType<Wide>(
      kNativeExtended ? "Wide-native-x87" : "Wide-software-extended",
      [](double value) { return WideFromDouble(value); }, [](Wide x) { return Sqrt(x); }, [](Wide x) { return Sin(x); },
      [](Wide x) { return Cos(x); });
  RegisterType<Extended>(
      "Extended", [](double value) { return Extended(value); }, [](Extended x) { return SquareRoot(x); }, nullptr,
      nullptr);
#if VELTRIX_NATIVE_X87
  // The C library's functions, for comparison with our own.
  RegisterType<long double>(
      "long-double-libm", [](double value) { return static_cast<long double>(value); },
      [](long double x) { return sqrtl(x); }, [](long double x) { return sinl(x); },
      [](long double x) { return cosl(x); });
#endif
  return true;
}();
#endif

}  // namespace

}  // namespace veltrix::bench
