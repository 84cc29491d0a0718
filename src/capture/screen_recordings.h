// The GIF recordings of one run, whoever started them: --record over the whole
// run, @record to @stop in a key script, the window's recording key. Each is
// fed the visible screen at the moments the program waits or pauses, timed by
// the clock the front end gives: virtual headless, real in the window.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/recording_file.h"
#include "capture/screen_recorder.h"
#include "host/capture_shape.h"
#include "host/script_feeder.h"
#include "platform/pc.h"

namespace veltrix::host {

enum class RecordingKind { kWholeRun, kScript, kWindowKey };

class ScreenRecordings {
 public:
  using Clock = std::function<std::uint64_t(const platform::Pc&)>;
  explicit ScreenRecordings(Clock clock, ThreadStart start = StartThread)
      : clock_(std::move(clock)), start_(std::move(start)) {}

  // The whole run's recording into `file`, from the first screen the program
  // waits on (not the blank one it starts with) to the end; the file is
  // checked and the thread started now, before the run. Throws std::runtime_error.
  void RecordWholeRun(const std::filesystem::path& file, const CaptureAspect& aspect);
  bool Running(RecordingKind kind) const { return Slot(kind).has_value(); }
  // Starts a recording into `target` with the screen shown now. Throws
  // std::runtime_error when the thread cannot start or another recording of
  // this run has the same file.
  void Start(RecordingKind kind, const platform::Pc& pc, const CaptureAspect& aspect,
             std::shared_ptr<RecordingTarget> target);
  // The screen shown now, offered to every running recording.
  void Sample(const platform::Pc& pc);
  // Ends a running recording: its GIF whole in its target, which the caller
  // commits. Throws std::runtime_error.
  std::shared_ptr<RecordingTarget> Stop(RecordingKind kind, const platform::Pc& pc);
  // The end of the run, or of a run stopped early: every recording still
  // running is written to its file. The first failure's message, or empty.
  std::string WriteAtEnd(const platform::Pc& pc);

 private:
  struct Active {
    std::shared_ptr<RecordingTarget> target;
    std::unique_ptr<ScreenRecorder> recorder;  // codes into target, so it goes first
  };
  std::optional<Active>& Slot(RecordingKind kind) { return slots_[static_cast<std::size_t>(kind)]; }
  const std::optional<Active>& Slot(RecordingKind kind) const { return slots_[static_cast<std::size_t>(kind)]; }
  void Open(RecordingKind kind, const CaptureAspect& aspect, std::shared_ptr<RecordingTarget> target);

  Clock clock_;
  ThreadStart start_;
  std::array<std::optional<Active>, 3> slots_;
  std::vector<std::filesystem::path> files_;  // of every recording of the run, as resolved
  bool sampled_ = false;
  std::uint64_t sampledChanges_ = 0;  // the display's change count at the last Sample
};

// The key script's @record NAME and @stop: NAME.gif inside `directory`, in the
// shape of `aspect`. One at a time: a new @record ends the one before, and
// @stop without one does nothing (a stop pressed twice).
ScriptRecorder ScriptRecordingsIn(ScreenRecordings& recordings, const std::filesystem::path& directory,
                                  CaptureAspect aspect);

}  // namespace veltrix::host
