// The loop of every interactive front end around the program: the key script
// plays first, then the user's keys and gestures; a wait for a key sleeps in
// the front end's events, and a long computation still gives it a frame now
// and then.
// A front end adds only its clock, its events and its screen.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "host/pointer_gestures.h"
#include "host/script_feeder.h"
#include "host/session_keys.h"
#include "platform/host_link.h"
#include "platform/pc.h"

namespace veltrix::host {

class InteractiveLoop : public platform::HostLink {
 public:
  void WaitForKey(platform::Pc& pc) final;
  void Pause(platform::Pc& pc, unsigned milliseconds) final;
  void Poll(platform::Pc& pc) final;
  void KeyRead(const platform::Pc& pc, platform::KeyCode key) final { session_.Add(pc, key); }

  // Why the feeder halted the run, if it did.
  const std::string& ScriptFailure() const { return feeder_.Failure(); }
  // The keys the program read so far, script and user alike.
  const SessionKeys& Session() const { return session_; }

 protected:
  static constexpr std::uint64_t kFrameMilliseconds = 16;
  static constexpr std::uint64_t kUntilAnEvent = std::numeric_limits<std::uint64_t>::max();

  // An empty script hands the keyboard over at once.
  InteractiveLoop(KeyScript script, SnapshotWriter snap, ScriptRecorder recorder = {});

  // While the script plays, the user's keys count for nothing.
  bool Scripting() const { return scripting_; }
  // The user ends the script early: the keyboard takes over at once.
  void StopScript(platform::Pc& pc) {
    if (scripting_) HandOver(pc);
  }
  // The front end's pointer events go here; their keys are typed at waits.
  PointerGestures& Gestures() { return gestures_; }

  // Milliseconds of the front end's clock, which never runs back.
  virtual std::uint64_t Now() = 0;
  // Takes the front end's events up to the first one that typed a stroke, so
  // that the program reads the key while the modifiers are as they were.
  virtual void TakeEvents(platform::Pc& pc) = 0;
  // Shows the screen, if anything visible changed.
  virtual void Show(const platform::Pc& pc) = 0;
  // Sleeps until an event comes or at most `milliseconds` pass.
  virtual void Idle(const platform::Pc& pc, std::uint64_t milliseconds) = 0;
  // The user's keyboard takes over from the script: the modifiers become its own.
  virtual void StartKeyboard(platform::Pc& pc) = 0;
  // The program is ready for a key (it waits or pauses); recordings take the screen here.
  virtual void AtReadyPoint(const platform::Pc&) {}
  // The program waits for a key with nothing typed; `first` on the first round of the wait.
  virtual void WhileWaiting(const platform::Pc&, bool /*first*/) {}

 private:
  // Events and the screen stay live for `milliseconds`.
  void Sleep(platform::Pc& pc, unsigned milliseconds);
  // Events and a frame once a frame's time has passed since the last.
  void KeepLive(platform::Pc& pc);
  void HandOver(platform::Pc& pc);
  // One waiting gesture key into the buffer; false when none waits.
  bool TypeGestureKey(platform::Pc& pc);

  bool scripting_;  // declared first: it is read from the script before the feeder takes it
  ScriptFeeder feeder_;
  std::uint64_t lastLive_ = 0;
  SessionKeys session_;
  PointerGestures gestures_;
};

}  // namespace veltrix::host
