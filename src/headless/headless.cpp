// The headless front end: keys only from the script, time only virtual.
#include <iostream>
#include <stdexcept>
#include <string>

#include "capture/screen_recordings.h"
#include "capture/snapshot_file.h"
#include "headless/headless.h"
#include "host/command_line.h"
#include "host/program_run.h"
#include "host/scene_notes.h"
#include "host/script_feeder.h"
#include "host/session_keys.h"
#include "platform/stop_signals.h"

namespace veltrix::host {
namespace {

class HeadlessHost final : public platform::HostLink {
 public:
  HeadlessHost(KeyScript script, const HeadlessOptions& options)
      : recordings_([](const platform::Pc& pc) { return pc.milliseconds; }),
        feeder_(std::move(script), SnapshotFilesIn(options.snapDirectory, options.captureAspect),
                ScriptRecordingsIn(recordings_, options.snapDirectory, options.recordAspect)) {}

  void WaitForKey(platform::Pc& pc) override {
    TellScenes(pc);
    StopWhenSignalled(pc);
    recordings_.Sample(pc);
    auto letTimePass = [&pc](unsigned milliseconds) { pc.milliseconds += milliseconds; };
    if (feeder_.AtWait(pc, letTimePass) == ScriptFeeder::Outcome::kUsedUp) {
      End(pc, "key script ended while the program waits for a key");
    }
  }

  void Pause(platform::Pc& pc, unsigned milliseconds) override {
    TellScenes(pc);
    StopWhenSignalled(pc);
    recordings_.Sample(pc);
    ScriptFeeder::Outcome outcome = feeder_.AtPause(pc, milliseconds);
    pc.milliseconds += milliseconds;
    // An animation pauses until a key comes; without keys it would never end.
    if (outcome == ScriptFeeder::Outcome::kUsedUp) End(pc, "key script ended while the program pauses");
  }

  void Poll(platform::Pc& pc) override {
    StopWhenSignalled(pc);
    feeder_.AtCheck(pc);
  }

  void KeyRead(const platform::Pc& pc, platform::KeyCode key) override { session_.Add(pc, key); }

  // False when the keys could not be saved.
  bool SaveKeys(const std::filesystem::path& file) {
    saveFailure_ = SaveSessionKeys(session_, file);
    return saveFailure_.empty();
  }

  // Before the run: a file or thread that cannot be had fails now, not at the end.
  void RecordWholeRun(const HeadlessOptions& options) {
    if (options.recordFile) recordings_.RecordWholeRun(*options.recordFile, options.recordAspect);
  }

  // False when a recording could not be written.
  bool WriteRecordings(const platform::Pc& pc) {
    recordingFailure_ = recordings_.WriteAtEnd(pc);
    return recordingFailure_.empty();
  }

  // Standard error names a scene file the program wrote since the last look.
  void TellScenes(const platform::Pc& pc) { sceneNotes_.Tell(pc.scenes, std::cerr); }

  // The stop signal that ended the run, or 0.
  int StopSignal() const { return stopSignal_; }

  std::string Message() const {
    if (!recordingFailure_.empty()) return recordingFailure_;
    if (!saveFailure_.empty()) return saveFailure_;
    return feeder_.Failure().empty() ? message_ : feeder_.Failure();
  }

 private:
  // A stop signal noted for this run (platform::NoteStopSignal) ends the
  // program at its next ready point, so that what the run keeps is written.
  void StopWhenSignalled(platform::Pc& pc) {
    stopSignal_ = platform::StopSignalNoted();
    if (stopSignal_ != 0) End(pc, "stopped by a signal");
  }

  [[noreturn]] void End(platform::Pc& pc, const char* why) {
    message_ = why;
    pc.dos.Halt(kExitScriptEnded);
  }

  ScreenRecordings recordings_;
  ScriptFeeder feeder_;
  std::string message_;
  std::string recordingFailure_;
  SessionKeys session_;
  std::string saveFailure_;
  int stopSignal_ = 0;
  SceneNotes sceneNotes_;
};

}  // namespace

HeadlessResult RunHeadlessScript(const ProgramEntry& entry, KeyScript script, const HeadlessOptions& options) {
  HeadlessHost host(std::move(script), options);
  try {
    host.RecordWholeRun(options);
  } catch (const std::runtime_error& error) {
    return HeadlessResult{kExitBadHostOption, "", error.what()};
  }
  platform::Pc pc(options.pc, host);
  pc.dos.SetFixedSeed(options.seed);
  int exitCode = RunOnPc(pc, entry, options.parameters);
  host.TellScenes(pc);
  if (!host.WriteRecordings(pc)) exitCode = kExitBadHostOption;
  if (options.saveKeysFile && !host.SaveKeys(*options.saveKeysFile)) exitCode = kExitBadHostOption;
  if (host.StopSignal() != 0) {
    const std::string failure = exitCode == kExitBadHostOption ? host.Message() : "";
    std::cerr << (failure.empty() ? "stopped by a signal; what the run records is written" : failure) << std::endl;
    platform::EndByStopSignal(host.StopSignal());
  }
  return FinishRun(pc, exitCode, host.Message());
}

HeadlessResult RunHeadless(const ProgramEntry& entry, std::string_view script, const HeadlessOptions& options) {
  return RunHeadlessScript(entry, KeyScript::OfText(std::string(script)), options);
}

}  // namespace veltrix::host
