// A recording at the largest surfaces: what it adds to the program's frame
// (taking the visible screen, comparing it, handing it over) and what the
// encoder does with each frame on its own thread.
#include "benchmarks.h"
#include "capture/screen_recordings.h"
#include "gif/gif_encoder.h"
#include "host/gif_recording.h"
#include "host/snapshot.h"
#include "support/giflib_writer.h"
#include "view/render.h"

namespace veltrix::bench {

namespace {

// A recording kept in memory, so that only the frame path is timed.
struct BytesTarget final : host::RecordingTarget {
  void Append(std::span<const std::uint8_t> data) override { bytes.Append(data); }
  void Rewrite(std::size_t offset, std::span<const std::uint8_t> data) override { bytes.Rewrite(offset, data); }
  std::filesystem::path Commit() override { return {}; }
  std::optional<std::filesystem::path> File() const override { return std::nullopt; }
  gif::GifBytes bytes;
};

// The project's own coder in the shape of giflib's writer: frames in, the file out.
class OwnCoder {
 public:
  void Write(const gif::GifFrame& frame) { encoder_.Write(frame); }
  std::vector<std::uint8_t> Finish(int width, int height) {
    encoder_.Finish(width, height);
    return bytes_.Bytes();
  }

 private:
  gif::GifBytes bytes_;
  gif::GifEncoder encoder_{bytes_};
};

// The frame path: after each turn (not timed), the screen offered to a running recording.
void RecordFrame(benchmark::State& state, Workload* workload) {
  Program& program = workload->program;
  SetDefaultDisplayMode(program.display);
  SetRightArrowTurn(program.view);
  std::uint64_t clock = 0;
  host::ScreenRecordings recordings([&clock](const platform::Pc&) { return clock; });
  auto gif = std::make_shared<BytesTarget>();
  recordings.Start(host::RecordingKind::kScript, program.pc, {}, gif);
  for (auto _ : state) {
    state.PauseTiming();
    RotateAndRedraw(program);
    clock += 40;
    state.ResumeTiming();
    recordings.Sample(program.pc);
  }
  recordings.Stop(host::RecordingKind::kScript, program.pc);
  std::size_t bytes = gif->bytes.Bytes().size();
  RestoreMesh(workload->finished, program.surface);
  AddMeshCounters(state, *workload);
  state.counters["gifKB"] = static_cast<double>(bytes) / 1024;
}

// The part of RecordFrame that any look at the screen pays (the window's frames too).
void TakeScreen(benchmark::State& state, Workload* workload) {
  for (auto _ : state) benchmark::DoNotOptimize(host::VisibleScreen(workload->program.pc).rgb.data());
  AddMeshCounters(state, *workload);
}

// The encoder's share: two screens of a turn taking turns, each frame the whole change.
void EncodeFrame(benchmark::State& state, Workload* workload) {
  Program& program = workload->program;
  SetDefaultDisplayMode(program.display);
  SetRightArrowTurn(program.view);
  RotateAndRedraw(program);
  const platform::RgbImage before = host::VisibleScreen(program.pc);
  RotateAndRedraw(program);
  const platform::RgbImage after = host::VisibleScreen(program.pc);
  RestoreMesh(workload->finished, program.surface);
  gif::GifBytes bytes;
  host::GifRecording recording(bytes);
  std::uint64_t clock = 0;
  for (auto _ : state) {
    recording.Offer(clock % 80 == 0 ? after : before, clock);
    clock += 40;
  }
  state.counters["frames"] = static_cast<double>(recording.ScreenCount());
  recording.Finish(clock);
  state.counters["gifKB"] = static_cast<double>(bytes.Bytes().size()) / 1024;
  AddMeshCounters(state, *workload);
}

// A whole screen through one coder: giflib's (native) or the project's own (the web page's).
template <class Coder>
void CodeScreen(benchmark::State& state, Workload* workload) {
  Program& program = workload->program;
  SetDefaultDisplayMode(program.display);
  SetRightArrowTurn(program.view);
  RotateAndRedraw(program);
  const platform::RgbImage screen = host::VisibleScreen(program.pc);
  RestoreMesh(workload->finished, program.surface);
  host::IndexedPixels pixels = host::IndexColours(screen.rgb);
  const gif::GifFrame frame{0, 0, screen.width, screen.height, pixels.palette, pixels.indices, 4};
  std::size_t bytes = 0;
  for (auto _ : state) {
    Coder coder;
    coder.Write(frame);
    bytes = coder.Finish(screen.width, screen.height).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["gifKB"] = static_cast<double>(bytes) / 1024;
  AddMeshCounters(state, *workload);
}

}  // namespace

void RegisterRecordingBenchmarks(Workload& workload) {
  benchmark::RegisterBenchmark(("RecordFrame/" + workload.name).c_str(), RecordFrame, &workload)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("TakeScreen/" + workload.name).c_str(), TakeScreen, &workload)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("EncodeFrame/" + workload.name).c_str(), EncodeFrame, &workload)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("CodeScreen/giflib/" + workload.name).c_str(),
                               CodeScreen<host::testing_support::GiflibWriter>, &workload)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("CodeScreen/own/" + workload.name).c_str(), CodeScreen<OwnCoder>, &workload)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace veltrix::bench
