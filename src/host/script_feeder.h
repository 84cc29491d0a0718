// Plays a parsed key script at the program's ready points (a wait for a key or
// a pause); shared by the headless runner and the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/key_script.h"
#include "platform/pc.h"

namespace veltrix::host {

// Writes @snap NAME; throws std::runtime_error when it cannot.
using SnapshotWriter = std::function<void(const platform::Pc& pc, const std::string& name)>;

// @record NAME starts a recording of the screen from now on, @stop ends it and
// writes its file; each throws std::runtime_error when it cannot. A front end
// without recordings leaves them empty: @record then ends the run with an error.
struct ScriptRecorder {
  std::function<void(const platform::Pc& pc, const std::string& name)> record;
  std::function<void(const platform::Pc& pc)> stop;
};

class ScriptFeeder {
 public:
  enum class Outcome {
    kTyped,   // a key (or the type-ahead) is in the buffer
    kNotYet,  // an @wait has not run out during this pause
    kUsedUp,  // nothing left to type
  };

  ScriptFeeder(KeyScript script, SnapshotWriter snap, ScriptRecorder recorder = {});

  // Any check of the keyboard, a bare test included: the @ahead keys reached are typed.
  void AtCheck(platform::Pc& pc);
  // The program waits for a key; `letTimePass` lets a pending @wait run out.
  Outcome AtWait(platform::Pc& pc, const std::function<void(unsigned milliseconds)>& letTimePass);
  // The program pauses for `milliseconds`, which count against a pending @wait.
  Outcome AtPause(platform::Pc& pc, unsigned milliseconds);

  // Why the run was halted by the feeder (a snapshot or recording could not be written).
  const std::string& Failure() const { return failure_; }

 private:
  Outcome ReadyPoint(platform::Pc& pc, const unsigned* pauseMilliseconds,
                     const std::function<void(unsigned)>& letTimePass);
  bool UsedUp() const { return !step_; }
  void NextStep();
  void TypeNextKey(platform::Pc& pc);
  void TypeAhead(platform::Pc& pc);
  void ReleaseModifiers(platform::Pc& pc);
  void Snap(platform::Pc& pc, const std::string& name);
  void Record(platform::Pc& pc, const std::string& name);
  void Stop(platform::Pc& pc);
  // Runs a capture step; a failure ends the run with its message.
  void Capture(platform::Pc& pc, const std::function<void()>& step);

  KeyScript script_;
  SnapshotWriter snap_;
  ScriptRecorder recorder_;
  std::optional<ScriptStep> step_;  // the step being played
  std::size_t keyPosition_ = 0;     // in the step's round (KeyOfRound)
  std::uint32_t repetition_ = 0;
  std::uint32_t waitLeft_ = 0;  // milliseconds of the last @wait still to run
  bool holdsShift_ = false;
  bool holdsCaps_ = false;
  std::string failure_;
};

}  // namespace veltrix::host
