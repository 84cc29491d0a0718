// Starting, feeding and ending the recordings of a run.
#include "capture/screen_recordings.h"

#include <stdexcept>
#include <utility>

#include "capture/capture_files.h"
#include "host/snapshot.h"

namespace veltrix::host {

void ScreenRecordings::Start(RecordingKind kind, const platform::Pc& pc, const CaptureAspect& aspect,
                             std::filesystem::path target) {
  if (Running(kind)) throw std::logic_error("a recording of this kind runs already");
  Slot(kind) = Active{std::make_unique<ScreenRecorder>(aspect, VisibleScreen(pc), clock_(pc)), std::move(target)};
}

void ScreenRecordings::Sample(const platform::Pc& pc) {
  if (wholeRun_) Start(RecordingKind::kWholeRun, pc, wholeRunAspect_, *std::exchange(wholeRun_, std::nullopt));
  bool any = false;
  for (const std::optional<Active>& slot : slots_) any = any || slot.has_value();
  if (!any) return;
  // Nothing the display shows has changed since the last look: the recordings have this screen.
  if (sampled_ && pc.displayChanges == sampledChanges_) return;
  sampled_ = true;
  sampledChanges_ = pc.displayChanges;
  auto screen = std::make_shared<const platform::RgbImage>(VisibleScreen(pc));
  std::uint64_t now = clock_(pc);
  for (std::optional<Active>& slot : slots_) {
    if (slot) slot->recorder->Offer(screen, now);
  }
}

ScreenRecordings::Ended ScreenRecordings::Stop(RecordingKind kind, const platform::Pc& pc) {
  std::optional<Active>& slot = Slot(kind);
  if (!slot) throw std::logic_error("no recording of this kind runs");
  Active active = std::move(*slot);
  slot.reset();
  std::uint64_t now = clock_(pc);
  active.recorder->Offer(VisibleScreen(pc), now);
  return Ended{std::move(active.target), active.recorder->Finish(now)};
}

std::string ScreenRecordings::WriteAtEnd(const platform::Pc& pc) {
  if (wholeRun_) Start(RecordingKind::kWholeRun, pc, wholeRunAspect_, *std::exchange(wholeRun_, std::nullopt));
  std::string failure;
  for (RecordingKind kind : {RecordingKind::kScript, RecordingKind::kWholeRun}) {
    if (!Running(kind)) continue;
    try {
      Ended ended = Stop(kind, pc);
      if (kind == RecordingKind::kScript) {
        WriteCaptureFileIn(ended.target.parent_path(), ended.target.filename().string(), BytesOf(ended.bytes));
      } else {
        WriteCaptureFile(ended.target, BytesOf(ended.bytes));
      }
    } catch (const std::runtime_error& error) {
      if (failure.empty()) failure = error.what();
    }
  }
  return failure;
}

ScriptRecorder ScriptRecordingsIn(ScreenRecordings& recordings, const std::filesystem::path& directory,
                                  CaptureAspect aspect) {
  auto stop = [&recordings, directory](const platform::Pc& pc) {
    if (!recordings.Running(RecordingKind::kScript)) return;
    ScreenRecordings::Ended ended = recordings.Stop(RecordingKind::kScript, pc);
    WriteCaptureFileIn(directory, ended.target.filename().string(), BytesOf(ended.bytes));
  };
  auto record = [&recordings, directory, aspect, stop](const platform::Pc& pc, const std::string& name) {
    stop(pc);
    recordings.Start(RecordingKind::kScript, pc, aspect, directory / (name + ".gif"));
  };
  return ScriptRecorder{record, stop};
}

}  // namespace veltrix::host
