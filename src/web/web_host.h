// The web page's side of the emulated PC: the key script first, then the
// browser's keys; frames on the canvas; new files offered as downloads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/capture_shape.h"
#include "host/gif_recording.h"
#include "host/key_script.h"
#include "host/script_feeder.h"
#include "platform/host_link.h"
#include "platform/pc.h"

namespace veltrix::web {

class WebHost final : public platform::HostLink {
 public:
  WebHost(host::KeyScript script, std::filesystem::path workDirectory);

  void WaitForKey(platform::Pc& pc) override;
  void Pause(platform::Pc& pc, unsigned milliseconds) override;
  void Poll(platform::Pc& pc) override;

  // Why the feeder halted the run, if it did.
  const std::string& Message() const { return feeder_.Failure(); }
  // The screen as the run left it, and any file written last.
  void Finish(const platform::Pc& pc);

 private:
  struct FileStamp {
    std::uintmax_t size;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp&) const = default;
  };

  void Snap(const platform::Pc& pc, const std::string& name);
  void Sleep(platform::Pc& pc, unsigned milliseconds);
  void YieldWhenDue(platform::Pc& pc);
  void StartKeyboard(platform::Pc& pc);
  void Pump(platform::Pc& pc);
  bool HandleKey(platform::Pc& pc, bool down, const std::string& code, int modifiers);
  void Show(const platform::Pc& pc, bool withCursor);
  void OfferNewFiles();
  void ToggleRecording(const platform::Pc& pc);
  void RecordScreen(const platform::Pc& pc);
  void EndRecording(const platform::Pc& pc);

  bool scripting_;  // the script plays first; the page's keys count only after it
  host::ScriptFeeder feeder_;
  std::filesystem::path workDirectory_;
  std::map<std::string, FileStamp> files_;
  std::vector<host::ScriptKey> typed_;
  std::vector<std::uint8_t> shown_;  // the last frame on the canvas, to skip unchanged ones
  int shownWidth_ = 0;
  double lastYield_ = 0;
  // The record button's recording: encoded as the screens come (the page has
  // no second thread), in the 4:3 shape of the canvas, by the page's clock.
  std::optional<host::GifRecording> recording_;
  platform::RgbImage recorded_;  // the last screen offered to it, before scaling
  int recordingNumber_ = 0;
};

}  // namespace veltrix::web
