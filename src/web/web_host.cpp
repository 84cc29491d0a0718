// The page's PC: the program runs on the browser's thread and, under
// ASYNCIFY, gives the page its turn whenever it waits, pauses or has computed
// for a frame's time, so the tab stays responsive and key events arrive.
#include "web/web_host.h"

#include <cstdio>
#include <system_error>

#include "host/key_table.h"
#include "host/snapshot.h"
#include "host/text_render.h"
#include "web/dom_keys.h"
#include "web/page_bridge.h"

namespace veltrix::web {
namespace {

constexpr double kFrameMilliseconds = 16;
constexpr double kCursorBlinkMilliseconds = 250;
constexpr unsigned kIdleMilliseconds = 10;
constexpr host::CaptureAspect kRecordingAspect{true, host::kDefaultCaptureHeight};

host::HeldModifiers HeldOfEvent(int modifiers) {
  host::HeldModifiers held;
  held.leftShift = (modifiers & kEventLeftShift) != 0;
  held.rightShift = (modifiers & kEventRightShift) != 0;
  held.capsLock = (modifiers & kEventCapsLock) != 0;
  held.numLock = (modifiers & kEventNumLock) != 0;
  held.alt = (modifiers & kEventAlt) != 0;
  return held;
}

void SetCapsLockHeld(platform::Pc& pc, bool held) {
  std::uint8_t flags = pc.keyboard.Flags18();
  flags = held ? (flags | platform::kCapsLockHeldBit) : (flags & ~platform::kCapsLockHeldBit);
  pc.keyboard.SetFlags18(flags);
}

}  // namespace

WebHost::WebHost(host::KeyScript script, std::filesystem::path workDirectory)
    : scripting_(!script.empty()),
      feeder_(std::move(script), [this](const platform::Pc& pc, const std::string& name) { Snap(pc, name); }),
      workDirectory_(std::move(workDirectory)) {
  ReportStatus(scripting_ ? "script" : "keyboard");
}

void WebHost::WaitForKey(platform::Pc& pc) {
  double start = NowMilliseconds();
  if (scripting_) {
    host::ScriptFeeder::Outcome outcome =
        feeder_.AtWait(pc, [this, &pc](unsigned milliseconds) { Sleep(pc, milliseconds); });
    if (outcome == host::ScriptFeeder::Outcome::kUsedUp) StartKeyboard(pc);
    YieldWhenDue(pc);
  }
  bool reported = false;
  while (pc.keyboard.BufferedStrokes() == 0) {
    Pump(pc);
    if (pc.keyboard.BufferedStrokes() != 0) break;
    Show(pc, true);
    OfferNewFiles();
    if (!reported && !scripting_) ReportWaiting();
    reported = true;
    YieldToPage(kIdleMilliseconds);
    lastYield_ = NowMilliseconds();
  }
  pc.milliseconds += static_cast<std::uint64_t>(NowMilliseconds() - start);
}

void WebHost::Pause(platform::Pc& pc, unsigned milliseconds) {
  if (scripting_ && feeder_.AtPause(pc, milliseconds) == host::ScriptFeeder::Outcome::kUsedUp) StartKeyboard(pc);
  Sleep(pc, milliseconds);
  pc.milliseconds += milliseconds;
}

void WebHost::Poll(platform::Pc& pc) {
  if (scripting_) feeder_.AtCheck(pc);
  YieldWhenDue(pc);
}

void WebHost::Finish(const platform::Pc& pc) {
  Show(pc, false);
  OfferNewFiles();
  if (recording_) EndRecording(pc);
}

void WebHost::Snap(const platform::Pc& pc, const std::string& name) {
  std::string text = pc.display == platform::DisplayKind::kText ? host::TextScreenRows(pc.console) : "";
  KeepSnapshot(name, host::VisibleScreen(pc), text);
  shown_.clear();  // the canvas holds the snapshot now, which has no cursor
}

void WebHost::Sleep(platform::Pc& pc, unsigned milliseconds) {
  double end = NowMilliseconds() + milliseconds;
  while (true) {
    Pump(pc);
    Show(pc, true);
    double now = NowMilliseconds();
    if (now >= end) {
      YieldWhenDue(pc);
      return;
    }
    YieldToPage(static_cast<unsigned>(std::min<double>(end - now, kIdleMilliseconds)));
    lastYield_ = NowMilliseconds();
  }
}

// Long computations and a fast script give the page a frame now and then.
void WebHost::YieldWhenDue(platform::Pc& pc) {
  if (NowMilliseconds() - lastYield_ < kFrameMilliseconds) return;
  Pump(pc);
  Show(pc, true);
  YieldToPage(0);
  lastYield_ = NowMilliseconds();
}

// The page's keyboard takes over; its modifiers come with its next event.
void WebHost::StartKeyboard(platform::Pc& pc) {
  if (!scripting_) return;
  scripting_ = false;
  pc.keyboard.SetFlags17(pc.keyboard.Flags17() & ~(platform::kLeftShiftBit | platform::kRightShiftBit));
  SetCapsLockHeld(pc, false);
  ReportStatus("keyboard");
}

// Stops after a key stroke, so that the program reads the key while the
// modifiers are as they were when it was pressed.
void WebHost::Pump(platform::Pc& pc) {
  for (int presses = RecordPresses(); presses > 0; --presses) ToggleRecording(pc);
  while (std::optional<PageKeyEvent> event = NextKeyEvent()) {
    if (HandleKey(pc, event->down, event->code, event->modifiers)) return;
  }
}

bool WebHost::HandleKey(platform::Pc& pc, bool down, const std::string& code, int modifiers) {
  if (scripting_) return false;
  pc.keyboard.SetFlags17(host::Flags17OfHeld(pc.keyboard.Flags17(), HeldOfEvent(modifiers)));
  SetCapsLockHeld(pc, (modifiers & kEventCapsHeld) != 0);
  if (!down) return false;
  std::optional<host::HostKey> key = HostKeyOfDomCode(code);
  if (!key) return false;
  std::optional<platform::KeyCode> stroke = host::StrokeOfKey(*key, HeldOfEvent(modifiers));
  if (!stroke) return false;
  pc.keyboard.Type(*stroke);
  host::HeldModifiers held = HeldOfEvent(modifiers);
  typed_.push_back(host::ScriptKey{*stroke, held.Shift(), (modifiers & kEventCapsHeld) != 0});
  ReportTypedKeys(host::ScriptTextOfKeys(typed_));
  return true;
}

void WebHost::Show(const platform::Pc& pc, bool withCursor) {
  platform::RgbImage image;
  if (pc.display == platform::DisplayKind::kGraphics) {
    image = pc.graphics.RenderVisiblePage();
  } else {
    bool cursorOn = withCursor && static_cast<long long>(NowMilliseconds() / kCursorBlinkMilliseconds) % 2 == 0;
    std::optional<host::TextCursor> cursor;
    if (cursorOn) cursor = host::TextCursor{pc.console.WhereX(), pc.console.WhereY()};
    image = host::RenderTextScreen(pc.console, cursor);
  }
  if (recording_) RecordScreen(pc);
  if (image.width == shownWidth_ && image.rgb == shown_) return;
  ShowOnCanvas(image);
  shownWidth_ = image.width;
  shown_ = std::move(image.rgb);
}

// A file that is new or has changed since the last look is offered once; the
// safe writer renames a finished file into place, so no half file is seen.
void WebHost::OfferNewFiles() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(workDirectory_, error)) {
    if (!entry.is_regular_file(error)) continue;
    std::string name = entry.path().filename().string();
    FileStamp stamp{entry.file_size(error), entry.last_write_time(error)};
    auto known = files_.find(name);
    if (known != files_.end() && known->second == stamp) continue;
    files_[name] = stamp;
    OfferFile(name, entry.path().string());
  }
}

void WebHost::ToggleRecording(const platform::Pc& pc) {
  if (recording_) {
    EndRecording(pc);
    return;
  }
  recording_.emplace();
  recorded_ = {};
  RecordScreen(pc);
  ReportRecording(true);
}

// The screen without the text cursor, as the native recordings take it;
// scaled only when it changed.
void WebHost::RecordScreen(const platform::Pc& pc) {
  platform::RgbImage screen = host::VisibleScreen(pc);
  auto now = static_cast<std::uint64_t>(NowMilliseconds());
  if (screen.width == recorded_.width && screen.height == recorded_.height && screen.rgb == recorded_.rgb) return;
  recording_->Offer(host::CaptureImage(screen, kRecordingAspect), now);
  recorded_ = std::move(screen);
}

void WebHost::EndRecording(const platform::Pc& pc) {
  RecordScreen(pc);
  std::vector<std::uint8_t> bytes = recording_->Finish(static_cast<std::uint64_t>(NowMilliseconds()));
  recording_.reset();
  recorded_ = {};
  ReportRecording(false);
  char name[32];
  std::snprintf(name, sizeof name, "veltrix-%04d.gif", ++recordingNumber_);
  OfferBytes(name, bytes);
}

}  // namespace veltrix::web
