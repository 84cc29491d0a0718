// The page's PC: the program runs on the browser's thread and, under
// ASYNCIFY, gives the page its turn whenever it waits, pauses or has computed
// for a frame's time, so the tab stays responsive and key events arrive.
#include "web/web_host.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <system_error>

#include "host/key_table.h"
#include "host/shown_mesh.h"
#include "host/snapshot.h"
#include "host/text_render.h"
#include "host/window_title.h"
#include "web/dom_keys.h"
#include "web/page_bridge.h"

namespace veltrix::web {
namespace {

constexpr std::uint64_t kCursorBlinkMilliseconds = 250;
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

}  // namespace

WebHost::WebHost(host::KeyScript script, std::filesystem::path workDirectory)
    : InteractiveLoop(std::move(script), [this](const platform::Pc& pc, const std::string& name) { Snap(pc, name); }),
      workDirectory_(std::move(workDirectory)) {
  ReportStatus(Scripting() ? "script" : "keyboard");
}

void WebHost::Finish(const platform::Pc& pc) {
  ShowFrame(pc, false);
  ReportScreen(pc);
  ReportKeysRead(Session().KeysText());
  OfferNewFiles();
  if (recording_) EndRecording(pc);
}

std::uint64_t WebHost::Now() { return static_cast<std::uint64_t>(NowMilliseconds()); }

// The page sleeps until an event, a button or the end of the wait; a text
// screen wakes it also when its cursor blinks, and nothing else does.
void WebHost::Idle(const platform::Pc& pc, std::uint64_t milliseconds) {
  if (milliseconds == 0) {
    YieldToPage();
    return;
  }
  if (pc.display == platform::DisplayKind::kText) {
    const std::uint64_t untilBlink = kCursorBlinkMilliseconds - Now() % kCursorBlinkMilliseconds;
    milliseconds = std::min(milliseconds, untilBlink);
  }
  WaitForPage(milliseconds == kUntilAnEvent ? -1 : static_cast<int>(std::min<std::uint64_t>(milliseconds, INT_MAX)));
}

void WebHost::WhileWaiting(const platform::Pc& pc, bool first) {
  OfferNewFiles();
  if (first) {
    // The keys read, not the keys typed: a flush empties typed keys the program never reads.
    ReportKeysRead(Session().KeysText());
    ReportScreen(pc);
    if (!Scripting()) {
      ReportWaiting();
      ReleaseKeptKey();  // the wait at which the script ran out had no key to release yet
    }
  }
  // Events that typed nothing (a key going up, a drag too short for a key) end here too.
  if (!Scripting() && (first || eventsTaken_)) ReportIdle();
  eventsTaken_ = false;
}

void WebHost::Snap(const platform::Pc& pc, const std::string& name) {
  std::string text = pc.display == platform::DisplayKind::kText ? host::TextScreenRows(pc.console) : "";
  KeepSnapshot(name, host::VisibleScreen(pc), text);
}

void WebHost::ReportScreen(const platform::Pc& pc) {
  std::string text = pc.display == platform::DisplayKind::kText ? host::TextScreenRows(pc.console)
                                                                : host::WindowTitle(pc.figure, false);
  if (text == screenText_) return;
  ReportScreenText(text);
  screenText_ = std::move(text);
}

// The page's keyboard takes over; its modifiers come with its next event.
void WebHost::StartKeyboard(platform::Pc& pc) {
  pc.keyboard.SetFlags17(pc.keyboard.Flags17() & ~(platform::kLeftShiftBit | platform::kRightShiftBit));
  pc.keyboard.SetCapsLockHeld(false);
  ReportStatus("keyboard");
}

// A key the page kept goes to the program only when it is ready for one (it
// waits or pauses with nothing typed), so that no flush drops it.
void WebHost::AtReadyPoint(const platform::Pc& pc) {
  if (!Scripting() && pc.keyboard.BufferedStrokes() == 0) ReleaseKeptKey();
}

void WebHost::TakeEvents(platform::Pc& pc) {
  if (StopScriptPressed()) StopScript(pc);
  for (int presses = RecordPresses(); presses > 0; --presses) ToggleRecording(pc);
  for (int presses = PicturePresses(); presses > 0; --presses) OfferScreenPicture(pc);
  while (std::optional<std::string> format = NextMeshRequest()) OfferShownMesh(pc, *format);
  // Keys typed while the script plays wait in the page, to be typed after it.
  if (Scripting()) return;
  while (std::optional<PageEvent> event = NextPageEvent()) {
    eventsTaken_ = true;
    if (HandleEvent(pc, *event)) return;
  }
}

bool WebHost::HandleEvent(platform::Pc& pc, const PageEvent& event) {
  const host::PointerButton buttons[] = {host::PointerButton::kLeft, host::PointerButton::kMiddle,
                                         host::PointerButton::kRight};
  const host::PointerButton button = buttons[std::clamp(event.button, 0, 2)];
  switch (event.kind) {
    case PageEventKind::kKeyDown:
    case PageEventKind::kKeyUp: return HandleKey(pc, event);
    case PageEventKind::kPress: Gestures().Press(button, HeldOfEvent(event.modifiers).Shift()); return false;
    case PageEventKind::kRelease: Gestures().Release(button); return false;
    case PageEventKind::kMove: Gestures().Move(event.x, event.y, event.pictureWidth); return false;
    case PageEventKind::kWheel: Gestures().Wheel(event.x); return false;
    case PageEventKind::kPinch: Gestures().Pinch(event.x, event.pictureWidth); return false;
  }
  return false;
}

bool WebHost::HandleKey(platform::Pc& pc, const PageEvent& event) {
  const host::HeldModifiers held = HeldOfEvent(event.modifiers);
  pc.keyboard.SetFlags17(host::Flags17OfHeld(pc.keyboard.Flags17(), held));
  pc.keyboard.SetCapsLockHeld((event.modifiers & kEventCapsHeld) != 0);
  if (event.kind != PageEventKind::kKeyDown) return false;
  std::optional<host::HostKey> key = HostKeyOfDomEvent(event.code, event.key, held.alt);
  if (!key) return false;
  std::optional<platform::KeyCode> stroke = host::StrokeOfKey(*key, held);
  if (!stroke) return false;
  pc.keyboard.Type(*stroke);
  return true;
}

void WebHost::ShowFrame(const platform::Pc& pc, bool withCursor) {
  if (recording_) RecordScreen(pc);
  const CanvasSize size = ShownCanvasSize();
  if (pc.display == platform::DisplayKind::kGraphics) {
    shownText_.reset();
    DrawOnCanvas(pc.graphics.RenderVisiblePage(), size);
    return;
  }
  std::optional<host::TextCursor> cursor;
  if (withCursor && Now() / kCursorBlinkMilliseconds % 2 == 0) {
    cursor = host::TextCursor{pc.console.WhereX(), pc.console.WhereY()};
  }
  const ShownText text{pc.displayChanges, cursor};
  if (size == shownSize_ && shownText_ == text) return;
  // A blink of the text cursor draws two cells again, not the whole screen.
  DrawOnCanvas(textPicture_.Update(pc.console, pc.displayChanges, cursor), size);
  shownText_ = text;
}

void WebHost::DrawOnCanvas(const platform::RgbImage& image, const CanvasSize& size) {
  if (size == shownSize_ && image.width == shownWidth_ && image.rgb == shown_) return;
  const bool sized = size.width > 0 && size.height > 0;
  const platform::RgbImage& scaled =
      scaler_.Scale(image, sized ? size.width : image.width, sized ? size.height : image.height, host::Scaling::kSharp);
  // A canvas of a new size is blank: it takes every row.
  if (size.generation != shownSize_.generation) {
    ShowOnCanvas(image, scaled, 0, scaled.height);
  } else {
    ShowOnCanvas(image, scaled, scaler_.FirstChangedRow(), scaler_.EndOfChangedRows());
  }
  shownSize_ = size;
  shownWidth_ = image.width;
  shown_ = image.rgb;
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

// The window's screenshot (the screen without the cursor, scaled to 4:3 by the
// sharp scaler), at the height the canvas shows, within the captures' heights.
void WebHost::OfferScreenPicture(const platform::Pc& pc) {
  const int height = std::clamp(ShownCanvasSize().height, host::kLowestCaptureHeight, host::kHighestCaptureHeight);
  char name[32];
  std::snprintf(name, sizeof name, "veltrix-%04d.png", ++pictureNumber_);
  OfferPicture(name, host::CaptureImage(host::VisibleScreen(pc), host::CaptureAspect{true, height}));
}

// The figure of the last frame as the window's Ctrl+F7 writes it; OBJ with its material file.
void WebHost::OfferShownMesh(const platform::Pc& pc, const std::string& formatName) {
  const std::optional<host::MeshFileFormat> format = host::MeshFileFormatNamed(formatName);
  if (!format) return;
  if (!host::ShowsFigure(pc)) {
    ReportStatus("No figure on the screen to download.");
    return;
  }
  char base[32];
  std::snprintf(base, sizeof base, "veltrix-%04d", ++meshNumber_);
  const auto bytesOf = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  const std::string materialFile = std::string(base) + ".mtl";
  if (*format == host::MeshFileFormat::kObj) OfferBytes(materialFile, bytesOf(host::ShownMaterials(pc.shown)));
  OfferBytes(std::string(base) + "." + std::string(host::ExtensionOf(*format)),
             bytesOf(host::ShownMeshBytes(pc.shown, *format, materialFile)));
}

void WebHost::ToggleRecording(const platform::Pc& pc) {
  if (recording_) {
    EndRecording(pc);
    return;
  }
  recordingBytes_ = std::make_unique<gif::GifBytes>();
  recording_.emplace(*recordingBytes_);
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
  recording_->Finish(static_cast<std::uint64_t>(NowMilliseconds()));
  recording_.reset();
  std::unique_ptr<gif::GifBytes> bytes = std::move(recordingBytes_);
  recorded_ = {};
  ReportRecording(false);
  char name[32];
  std::snprintf(name, sizeof name, "veltrix-%04d.gif", ++recordingNumber_);
  OfferBytes(name, bytes->Bytes());
}

}  // namespace veltrix::web
