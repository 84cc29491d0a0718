// The timing rules of key scripts: keys only at waits and pauses, type-ahead at
// any check, @wait against paused or waited time, modifiers held for one key.
#include "host/script_feeder.h"

#include <algorithm>
#include <stdexcept>

#include "host/command_line.h"

namespace veltrix::host {

// Plays a key script step by step as the program checks the keyboard, waits or pauses. The
// constructor loads the first step, and from then on step_ is the next one to play, empty once the
// script is used up. AtWait and AtPause share ReadyPoint, which lets go of the last key's
// modifiers, runs down a pending wait, carries out captures and returns once something is typed.
// AtCheck types only type-ahead steps.
ScriptFeeder::ScriptFeeder(KeyScript script, SnapshotWriter snap, ScriptRecorder recorder)
    : script_(std::move(script)), snap_(std::move(snap)), recorder_(std::move(recorder)) {
  NextStep();
}

// Several @ahead steps in a row are all typed in one check, but a pending @wait holds them back.
void ScriptFeeder::AtCheck(platform::Pc& pc) {
  while (waitLeft_ == 0 && !UsedUp() && step_->kind == StepKind::kAhead) TypeAhead(pc);
}

ScriptFeeder::Outcome ScriptFeeder::AtWait(platform::Pc& pc, const std::function<void(unsigned)>& letTimePass) {
  return ReadyPoint(pc, nullptr, letTimePass);
}

// The empty callback is not called: with a pause given, ReadyPoint counts the wait down against
// the pause instead.
ScriptFeeder::Outcome ScriptFeeder::AtPause(platform::Pc& pc, unsigned milliseconds) {
  return ReadyPoint(pc, &milliseconds, {});
}

ScriptFeeder::Outcome ScriptFeeder::ReadyPoint(platform::Pc& pc, const unsigned* pauseMilliseconds,
                                               const std::function<void(unsigned)>& letTimePass) {
  // Modifiers stay held from the typing of a key until the program's next wait or pause, so it can
  // still see them while it handles that key.
  ReleaseModifiers(pc);
  unsigned pauseLeft = pauseMilliseconds ? *pauseMilliseconds : 0;
  while (true) {
    if (waitLeft_ > 0 && pauseMilliseconds) {
      // With 500 ms to wait, a pause of 200 leaves 300 and types nothing. A following pause of 400
      // uses up those 300, and its last 100 can count against another @wait.
      unsigned spent = std::min(waitLeft_, pauseLeft);
      waitLeft_ -= spent;
      pauseLeft -= spent;
      if (waitLeft_ > 0) return Outcome::kNotYet;
    } else if (waitLeft_ > 0) {
      letTimePass(waitLeft_);
      waitLeft_ = 0;
    }
    // Tested after the wait has run down, so an @wait at the script's end still takes its time.
    if (UsedUp()) return Outcome::kUsedUp;
    // Refers to step_ itself, which NextStep replaces, so each case reads what it needs before
    // moving on.
    const ScriptStep& step = *step_;
    switch (step.kind) {
      case StepKind::kSnap:
        Snap(pc, step.snapName);
        NextStep();
        break;
      case StepKind::kRecord:
        Record(pc, step.snapName);
        NextStep();
        break;
      case StepKind::kStop:
        Stop(pc);
        NextStep();
        break;
      case StepKind::kWait:
        waitLeft_ = step.milliseconds;
        NextStep();
        break;
      case StepKind::kAhead: TypeAhead(pc); return Outcome::kTyped;
      case StepKind::kKeys: TypeNextKey(pc); return Outcome::kTyped;
    }
  }
}

void ScriptFeeder::NextStep() {
  // An empty string types nothing; skipping it keeps every key step non-empty.
  do {
    step_ = script_.NextStep();
  } while (step_ && step_->kind == StepKind::kKeys && RoundEnd(*step_) == 0);
  keyPosition_ = 0;
  repetition_ = 0;
}

void ScriptFeeder::TypeNextKey(platform::Pc& pc) {
  const ScriptStep& step = *step_;
  const ScriptKey key = KeyOfRound(step, keyPosition_);
  // The modifiers are set before the key is typed, so they are in place when the program reads it.
  // The other flag bits are kept.
  if (key.shift) pc.keyboard.SetFlags17(static_cast<std::uint8_t>(pc.keyboard.Flags17() | platform::kLeftShiftBit));
  if (key.caps) pc.keyboard.SetCapsLockHeld(true);
  holdsShift_ = key.shift;
  holdsCaps_ = key.caps;
  pc.keyboard.Type(key.code);
  if (keyPosition_ < RoundEnd(step)) return;
  keyPosition_ = 0;
  // Counted after a round has been typed: with 3 repetitions the step is left after the third
  // round.
  if (++repetition_ == step.repetitions) NextStep();
}

// Puts the whole step in at once by key codes alone; Shift and Caps Lock are not held for these
// keys.
void ScriptFeeder::TypeAhead(platform::Pc& pc) {
  for (const ScriptKey& key : step_->keys) pc.keyboard.Type(key.code);
  NextStep();
}

void ScriptFeeder::ReleaseModifiers(platform::Pc& pc) {
  // Releases only what TypeNextKey set, so modifiers that came from elsewhere stay as they are.
  if (holdsShift_) pc.keyboard.SetFlags17(static_cast<std::uint8_t>(pc.keyboard.Flags17() & ~platform::kLeftShiftBit));
  if (holdsCaps_) pc.keyboard.SetCapsLockHeld(false);
  holdsShift_ = false;
  holdsCaps_ = false;
}

void ScriptFeeder::Snap(platform::Pc& pc, const std::string& name) {
  Capture(pc, [&] { snap_(pc, name); });
}

void ScriptFeeder::Record(platform::Pc& pc, const std::string& name) {
  Capture(pc, [&] {
    // Thrown inside Capture, so it ends the run with this message just as a failed write does.
    if (!recorder_.record) throw std::runtime_error("@record: this front end cannot record");
    recorder_.record(pc, name);
  });
}

void ScriptFeeder::Stop(platform::Pc& pc) {
  Capture(pc, [&] {
    if (recorder_.stop) recorder_.stop(pc);
  });
}

void ScriptFeeder::Capture(platform::Pc& pc, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::runtime_error& error) {
    // Stored before the halt, so that Failure has the reason however Halt leaves this function.
    failure_ = error.what();
    pc.dos.Halt(kExitBadHostOption);
  }
}

}  // namespace veltrix::host
