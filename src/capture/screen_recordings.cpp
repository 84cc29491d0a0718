// Starting, feeding and ending the recordings of a run.
#include "capture/screen_recordings.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "host/snapshot.h"

namespace veltrix::host {
namespace {

// The file a path leads to, links followed as far as they exist, so that two
// spellings of one file compare equal.
std::filesystem::path Resolved(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(file), error);
  // When the path cannot be resolved, the fallback tidies its spelling without asking the file
  // system, so links stay unfollowed.
  return error ? file.lexically_normal() : resolved;
}

}  // namespace

void ScreenRecordings::RecordWholeRun(const std::filesystem::path& file, const CaptureAspect& aspect) {
  Open(RecordingKind::kWholeRun, aspect, RecordingFile::At(file));
}

// Offers the current screen at once, because Sample skips a display that has not changed since its
// last look and would leave the new recording empty until the next change. RecordWholeRun makes no
// such offer, so its first screen comes from Sample.
void ScreenRecordings::Start(RecordingKind kind, const platform::Pc& pc, const CaptureAspect& aspect,
                             std::shared_ptr<RecordingTarget> target) {
  Open(kind, aspect, std::move(target));
  Slot(kind)->recorder->Offer(VisibleScreen(pc), clock_(pc));
}

void ScreenRecordings::Open(RecordingKind kind, const CaptureAspect& aspect, std::shared_ptr<RecordingTarget> target) {
  if (Running(kind)) throw std::logic_error("a recording of this kind runs already");
  std::optional<std::filesystem::path> file = target->File();
  std::optional<std::filesystem::path> resolved;
  if (file) {
    resolved = Resolved(*file);
    // Paths stay in files_ after their recordings stop, so a second recording into the same file
    // is refused even when the first has ended. A target that gives no file skips this test.
    if (std::find(files_.begin(), files_.end(), *resolved) != files_.end()) {
      throw std::runtime_error("cannot record into " + file->string() + ": another recording of this run has it");
    }
  }
  // The recorder comes before the changes to files_ and the slot: if its thread cannot start, the
  // exception leaves the path free and the kind not running.
  auto recorder = std::make_unique<ScreenRecorder>(aspect, *target, start_);
  if (resolved) files_.push_back(*resolved);
  Slot(kind) = Active{std::move(target), std::move(recorder)};
}

void ScreenRecordings::Sample(const platform::Pc& pc) {
  bool any =
      std::any_of(slots_.begin(), slots_.end(), [](const std::optional<Active>& slot) { return slot.has_value(); });
  if (!any) return;
  // Nothing the display shows has changed since the last look: the recordings have this screen.
  if (sampled_ && pc.displayChanges == sampledChanges_) return;
  sampled_ = true;
  sampledChanges_ = pc.displayChanges;
  // One image is shared by the running recordings, so the screen is built once however many there
  // are.
  auto screen = std::make_shared<const platform::RgbImage>(VisibleScreen(pc));
  std::uint64_t now = clock_(pc);
  for (std::optional<Active>& slot : slots_) {
    if (slot) slot->recorder->Offer(screen, now);
  }
}

std::shared_ptr<RecordingTarget> ScreenRecordings::Stop(RecordingKind kind, const platform::Pc& pc) {
  std::optional<Active>& slot = Slot(kind);
  if (!slot) throw std::logic_error("no recording of this kind runs");
  // The recording leaves its slot before the steps that can throw, so after a failure Running is
  // false and the kind can start again. If Finish throws, the recorder is destroyed before the
  // target it writes to.
  Active active = std::move(*slot);
  slot.reset();
  std::uint64_t now = clock_(pc);
  // This gives Finish the screen it needs even if Sample never ran; a screen equal to the last one
  // is dropped by the recorder.
  active.recorder->Offer(VisibleScreen(pc), now);
  active.recorder->Finish(now);
  return std::move(active.target);
}

// Catches each recording's failure separately, so the remaining ones are still written. If the
// window's and the script's both fail, the window's message is returned, as it is tried first.
std::string ScreenRecordings::WriteAtEnd(const platform::Pc& pc) {
  std::string failure;
  for (RecordingKind kind : {RecordingKind::kWindowKey, RecordingKind::kScript, RecordingKind::kWholeRun}) {
    if (!Running(kind)) continue;
    try {
      Stop(kind, pc)->Commit();
    } catch (const std::runtime_error& error) {
      if (failure.empty()) failure = error.what();
    }
  }
  return failure;
}

ScriptRecorder ScriptRecordingsIn(ScreenRecordings& recordings, const std::filesystem::path& directory,
                                  CaptureAspect aspect) {
  // Holds the recordings by reference, so they must outlive the returned ScriptRecorder.
  auto stop = [&recordings](const platform::Pc& pc) {
    if (recordings.Running(RecordingKind::kScript)) recordings.Stop(RecordingKind::kScript, pc)->Commit();
  };
  auto record = [&recordings, directory, aspect, stop](const platform::Pc& pc, const std::string& name) {
    // The earlier recording is committed before the new file is opened, since Open refuses a kind
    // that is still running. If the new one then fails, the earlier file is already in place.
    stop(pc);
    recordings.Start(RecordingKind::kScript, pc, aspect,
                     RecordingFile::In(directory, name + std::string(kRecordingExtension)));
  };
  return ScriptRecorder{record, stop};
}

}  // namespace veltrix::host
