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

#include "capture/screen_recorder.h"
#include "host/capture_shape.h"
#include "host/script_feeder.h"
#include "platform/pc.h"

namespace veltrix::host {

enum class RecordingKind { kWholeRun, kScript, kWindowKey };

class ScreenRecordings {
 public:
  using Clock = std::function<std::uint64_t(const platform::Pc&)>;
  // `wholeRun`: the file of a recording from the first screen the program
  // waits on (not the blank one it starts with) to the end.
  ScreenRecordings(Clock clock, std::optional<std::filesystem::path> wholeRun, const CaptureAspect& aspect)
      : clock_(std::move(clock)), wholeRun_(std::move(wholeRun)), wholeRunAspect_(aspect) {}

  bool Running(RecordingKind kind) const { return Slot(kind).has_value(); }
  // Starts a recording with the screen shown now; `target` is the file it is
  // meant for, handed back by Stop.
  void Start(RecordingKind kind, const platform::Pc& pc, const CaptureAspect& aspect, std::filesystem::path target);
  // The screen shown now, offered to every running recording.
  void Sample(const platform::Pc& pc);
  // Ends a running recording; the GIF's bytes and the file it was meant for.
  struct Ended {
    std::filesystem::path target;
    std::vector<std::uint8_t> bytes;
  };
  Ended Stop(RecordingKind kind, const platform::Pc& pc);
  // At the end of the run: the script's and the whole run's recordings, if
  // running, are written to their files. The first failure's message, or empty.
  std::string WriteAtEnd(const platform::Pc& pc);

 private:
  struct Active {
    std::unique_ptr<ScreenRecorder> recorder;
    std::filesystem::path target;
  };
  std::optional<Active>& Slot(RecordingKind kind) { return slots_[static_cast<std::size_t>(kind)]; }
  const std::optional<Active>& Slot(RecordingKind kind) const { return slots_[static_cast<std::size_t>(kind)]; }

  Clock clock_;
  std::optional<std::filesystem::path> wholeRun_;  // until it starts
  CaptureAspect wholeRunAspect_;
  std::array<std::optional<Active>, 3> slots_;
  bool sampled_ = false;
  std::uint64_t sampledChanges_ = 0;  // the display's change count at the last Sample
};

// The key script's @record NAME and @stop: NAME.gif inside `directory`, in the
// shape of `aspect`. One at a time: a new @record ends the one before, and
// @stop without one does nothing (a stop pressed twice).
ScriptRecorder ScriptRecordingsIn(ScreenRecordings& recordings, const std::filesystem::path& directory,
                                  CaptureAspect aspect);

}  // namespace veltrix::host
