// The web page's side of the emulated PC on the interactive loop: the key
// script first, then the browser's keys; frames on the canvas; new files
// offered as downloads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/capture_shape.h"
#include "host/gif_recording.h"
#include "host/image_scaling.h"
#include "host/interactive_loop.h"
#include "host/key_script.h"
#include "host/text_render.h"
#include "platform/pc.h"
#include "web/page_bridge.h"

namespace veltrix::web {

class WebHost final : public host::InteractiveLoop {
 public:
  WebHost(host::KeyScript script, std::filesystem::path workDirectory);

  // The screen as the run left it, and any file written last.
  void Finish(const platform::Pc& pc);

 private:
  struct FileStamp {
    std::uintmax_t size;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp&) const = default;
  };

  std::uint64_t Now() override;
  void TakeEvents(platform::Pc& pc) override;
  void Show(const platform::Pc& pc) override { ShowFrame(pc, true); }
  void Idle(const platform::Pc& pc, std::uint64_t milliseconds) override;
  void StartKeyboard(platform::Pc& pc) override;
  void AtReadyPoint(const platform::Pc& pc) override;
  void WhileWaiting(const platform::Pc& pc, bool first) override;

  void Snap(const platform::Pc& pc, const std::string& name);
  // True when the event typed a stroke.
  bool HandleEvent(platform::Pc& pc, const PageEvent& event);
  bool HandleKey(platform::Pc& pc, const PageEvent& event);
  void ShowFrame(const platform::Pc& pc, bool withCursor);
  // The screen's picture, scaled to the canvas, unless the canvas shows it already.
  void DrawOnCanvas(const platform::RgbImage& image, const CanvasSize& size);
  void ReportScreen(const platform::Pc& pc);
  void OfferNewFiles();
  void ToggleRecording(const platform::Pc& pc);
  void OfferScreenPicture(const platform::Pc& pc);
  void OfferShownMesh(const platform::Pc& pc, const std::string& formatName);
  void RecordScreen(const platform::Pc& pc);
  void EndRecording(const platform::Pc& pc);

  std::filesystem::path workDirectory_;
  std::map<std::string, FileStamp> files_;
  std::vector<std::uint8_t> shown_;  // the last frame on the canvas, to skip unchanged ones
  int shownWidth_ = 0;
  CanvasSize shownSize_;
  // The screen scaled as the window scales it: a whole factor, then an area
  // filter to the canvas's device pixels, so that every stroke keeps one width.
  host::ImageScaler scaler_;
  host::TextScreenPicture textPicture_;
  // The text screen on the canvas: the console's count of changes and the cursor drawn.
  struct ShownText {
    std::uint64_t changes;
    std::optional<host::TextCursor> cursor;
    bool operator==(const ShownText&) const = default;
  };
  std::optional<ShownText> shownText_;
  std::string screenText_;  // what the page's screen readers were last told
  // The record button's recording: encoded as the screens come (the page has
  // no second thread), in the 4:3 shape of the canvas, by the page's clock,
  // into memory, since the page hands the file over whole.
  std::unique_ptr<gif::GifBytes> recordingBytes_;
  std::optional<host::GifRecording> recording_;
  platform::RgbImage recorded_;  // the last screen offered to it, before scaling
  int recordingNumber_ = 0;
  int pictureNumber_ = 0;
  int meshNumber_ = 0;        // of the mesh menu's files, whatever their format
  bool eventsTaken_ = false;  // since the page was last told that the program is idle
};

}  // namespace veltrix::web
