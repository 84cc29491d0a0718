// The interactive loop: the script's ready points, then the user's keys, with
// the front end's events and screen kept live in between.
#include "host/interactive_loop.h"

#include <utility>

namespace veltrix::host {

// Plays the script first and then lets the user type, while events and the screen stay served.
// Waits, pauses and polls enter here; once the feeder reports the script used up, HandOver clears
// scripting_ and the same wait goes on with the user's keys. lastLive_ holds the time of the last
// service, which KeepLive uses to limit its rate.
InteractiveLoop::InteractiveLoop(KeyScript script, SnapshotWriter snap, ScriptRecorder recorder)
    : scripting_(!script.empty()), feeder_(std::move(script), std::move(snap), std::move(recorder)) {}

void InteractiveLoop::WaitForKey(platform::Pc& pc) {
  AtReadyPoint(pc);
  const std::uint64_t start = Now();
  if (scripting_) {
    auto sleep = [this, &pc](unsigned milliseconds) { Sleep(pc, milliseconds); };
    if (feeder_.AtWait(pc, sleep) == ScriptFeeder::Outcome::kUsedUp) HandOver(pc);
    KeepLive(pc);
  }
  // A key typed by the script is already buffered, so the loop is then skipped.
  for (bool first = true; pc.keyboard.BufferedStrokes() == 0; first = false) {
    TakeEvents(pc);
    if (pc.keyboard.BufferedStrokes() != 0 || TypeGestureKey(pc)) break;
    Show(pc);
    WhileWaiting(pc, first);
    Idle(pc, kUntilAnEvent);
    lastLive_ = Now();
  }
  // Adds the real time of the whole wait, script sleeps included; Sleep leaves this clock alone,
  // so nothing counts twice.
  pc.milliseconds += Now() - start;
}

void InteractiveLoop::Pause(platform::Pc& pc, unsigned milliseconds) {
  AtReadyPoint(pc);
  if (scripting_ && feeder_.AtPause(pc, milliseconds) == ScriptFeeder::Outcome::kUsedUp) HandOver(pc);
  Sleep(pc, milliseconds);
  // Adds the length asked for, not the time measured: a 100 ms pause that took 107 adds 100.
  pc.milliseconds += milliseconds;
}

void InteractiveLoop::Poll(platform::Pc& pc) {
  if (scripting_) feeder_.AtCheck(pc);
  KeepLive(pc);
}

void InteractiveLoop::Sleep(platform::Pc& pc, unsigned milliseconds) {
  // A fixed end keeps events from stretching the sleep: of 100 ms, one arriving after 30 leaves 70
  // to idle.
  const std::uint64_t end = Now() + milliseconds;
  while (true) {
    TakeEvents(pc);
    Show(pc);
    const std::uint64_t now = Now();
    if (now >= end) break;
    Idle(pc, end - now);
    lastLive_ = Now();
  }
  KeepLive(pc);
}

void InteractiveLoop::KeepLive(platform::Pc& pc) {
  if (Now() - lastLive_ < kFrameMilliseconds) return;
  TakeEvents(pc);
  Show(pc);
  // Zero gives the front end its turn without sleeping.
  Idle(pc, 0);
  lastLive_ = Now();
}

bool InteractiveLoop::TypeGestureKey(platform::Pc& pc) {
  // Gesture keys stay queued until the script is over.
  if (scripting_) return false;
  std::optional<platform::KeyCode> key = gestures_.NextKey();
  if (key) pc.keyboard.Type(*key);
  return key.has_value();
}

void InteractiveLoop::HandOver(platform::Pc& pc) {
  // Cleared first, so StartKeyboard already sees Scripting() as false.
  scripting_ = false;
  StartKeyboard(pc);
}

}  // namespace veltrix::host
