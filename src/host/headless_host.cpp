// The headless front end: keys only from the script, time only virtual.
#include <string>

#include "host/command_line.h"
#include "host/headless.h"
#include "host/program_run.h"
#include "host/script_feeder.h"
#include "host/snapshot_file.h"

namespace veltrix::host {
namespace {

// Plays a key script into a program with no screen and no real waiting. The program's waits,
// pauses and polls each pass control to the feeder, and time moves only when pc.milliseconds is
// raised here. A script that runs out during a wait or pause halts the machine, and the reason is
// kept for the run's result.
class HeadlessHost final : public platform::HostLink {
 public:
  HeadlessHost(KeyScript script, std::filesystem::path snapDirectory)
      : feeder_(std::move(script), SnapshotFilesIn(std::move(snapDirectory))) {}

  void WaitForKey(platform::Pc& pc) override {
    auto letTimePass = [&pc](unsigned milliseconds) { pc.milliseconds += milliseconds; };
    if (feeder_.AtWait(pc, letTimePass) == ScriptFeeder::Outcome::kUsedUp) {
      End(pc, "key script ended while the program waits for a key");
    }
  }

  void Pause(platform::Pc& pc, unsigned milliseconds) override {
    // The feeder acts before the clock moves, so it still sees the time at which the pause began.
    ScriptFeeder::Outcome outcome = feeder_.AtPause(pc, milliseconds);
    pc.milliseconds += milliseconds;
    // An animation pauses until a key comes; without keys it would never end.
    if (outcome == ScriptFeeder::Outcome::kUsedUp) End(pc, "key script ended while the program pauses");
  }

  void Poll(platform::Pc& pc) override { feeder_.AtCheck(pc); }

  // A failure of the feeder outranks the reason stored by End.
  std::string Message() const { return feeder_.Failure().empty() ? message_ : feeder_.Failure(); }

 private:
  [[noreturn]] void End(platform::Pc& pc, const char* why) {
    // Stored before Halt, because control does not come back here.
    message_ = why;
    pc.dos.Halt(kExitScriptEnded);
  }

  ScriptFeeder feeder_;
  std::string message_;
};

}  // namespace

HeadlessResult RunHeadlessScript(const ProgramEntry& entry, KeyScript script, const HeadlessOptions& options) {
  // Declared before pc, which is built on it, so it is destroyed after pc.
  HeadlessHost host(std::move(script), options.snapDirectory);
  platform::Pc pc(options.pc, host);
  pc.dos.SetFixedSeed(options.seed);
  int exitCode = RunOnPc(pc, entry, options.parameters);
  // The message is asked for only after the run, since End sets it during the run.
  return FinishRun(pc, exitCode, host.Message());
}

HeadlessResult RunHeadless(const ProgramEntry& entry, std::string_view script, const HeadlessOptions& options) {
  return RunHeadlessScript(entry, KeyScript::OfText(std::string(script)), options);
}

}  // namespace veltrix::host
