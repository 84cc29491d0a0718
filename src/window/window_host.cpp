// The window's side of the emulated PC: events pumped at every check, a frame
// presented only when the screen changed (at most about 60 times a second
// while the program draws), the key script first, then the keyboard. Waiting
// for a key sleeps in the event queue until an event or the cursor's blink.
// The capture keys write screenshots and recordings.
#include "window/window_host.h"

#include <algorithm>
#include <iostream>

#include "capture/capture_files.h"
#include "capture/png_writer.h"
#include "capture/screen_recordings.h"
#include "capture/snapshot_file.h"
#include "host/command_line.h"
#include "host/program_run.h"
#include "host/script_feeder.h"
#include "host/snapshot.h"
#include "host/text_render.h"
#include "window/sdl_window.h"
#include "window/window_keys.h"

namespace veltrix::host {
namespace {

constexpr Uint64 kFrameMilliseconds = 16;
constexpr Uint64 kCursorBlinkMilliseconds = 250;
// Without a blinking cursor nothing is due, but the wait is bounded all the same.
constexpr Uint64 kLongestWaitMilliseconds = 1000;
constexpr const char* kTitle = "Veltrix";
constexpr const char* kRecordingTitle = "Veltrix (recording)";

class WindowHost final : public platform::HostLink {
 public:
  // Recordings in the window are timed by the real clock: they play at the pace the user saw.
  WindowHost(SdlWindow& window, KeyScript script, const WindowOptions& options)
      : window_(window),
        scripting_(!script.empty()),
        recordings_([](const platform::Pc&) { return SDL_GetTicks64(); }, options.run.recordFile,
                    options.run.captureAspect),
        feeder_(std::move(script), SnapshotFilesIn(options.run.snapDirectory, options.run.captureAspect),
                ScriptRecordingsIn(recordings_, options.run.snapDirectory, options.run.captureAspect)),
        captureFiles_(options.captureDirectory),
        keyAspect_(options.keyAspect) {}

  void WaitForKey(platform::Pc& pc) override {
    recordings_.Sample(pc);
    Uint64 start = SDL_GetTicks64();
    if (scripting_) {
      ScriptFeeder::Outcome outcome =
          feeder_.AtWait(pc, [this, &pc](unsigned milliseconds) { Sleep(pc, milliseconds); });
      if (outcome == ScriptFeeder::Outcome::kUsedUp) StartKeyboard(pc);
    }
    while (pc.keyboard.BufferedStrokes() == 0) {
      Pump(pc);
      if (pc.keyboard.BufferedStrokes() != 0) break;
      ShowWhenChanged(pc);
      SDL_WaitEventTimeout(nullptr, static_cast<int>(MillisecondsToBlink(pc)));
    }
    pc.milliseconds += SDL_GetTicks64() - start;
  }

  void Pause(platform::Pc& pc, unsigned milliseconds) override {
    recordings_.Sample(pc);
    if (scripting_ && feeder_.AtPause(pc, milliseconds) == ScriptFeeder::Outcome::kUsedUp) StartKeyboard(pc);
    Sleep(pc, milliseconds);
    pc.milliseconds += milliseconds;
  }

  void Poll(platform::Pc& pc) override {
    if (scripting_) feeder_.AtCheck(pc);
    Pump(pc);
    if (SDL_GetTicks64() - lastShown_ >= kFrameMilliseconds) ShowWhenChanged(pc);
  }

  // The recordings still running are written: the capture key's, the script's, the whole run's.
  bool WriteRecordings(const platform::Pc& pc) {
    if (recordings_.Running(RecordingKind::kWindowKey)) StopKeyRecording(pc);
    recordingFailure_ = recordings_.WriteAtEnd(pc);
    return recordingFailure_.empty();
  }

  const std::string& Message() const { return recordingFailure_.empty() ? feeder_.Failure() : recordingFailure_; }

 private:
  // Sleeps in the event queue until an event, the cursor's blink or the end.
  // Pump takes every event it finds up to a key stroke, so no event stays
  // queued to cut the wait short again and again.
  void Sleep(platform::Pc& pc, unsigned milliseconds) {
    Uint64 end = SDL_GetTicks64() + milliseconds;
    while (true) {
      Pump(pc);
      ShowWhenChanged(pc);
      Uint64 now = SDL_GetTicks64();
      if (now >= end) return;
      SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<Uint64>(end - now, MillisecondsToBlink(pc))));
    }
  }

  // The real keyboard takes over: its modifiers replace whatever the script held.
  void StartKeyboard(platform::Pc& pc) {
    scripting_ = false;
    pc.keyboard.SetFlags17(Flags17OfModifiers(pc.keyboard.Flags17(), static_cast<std::uint16_t>(SDL_GetModState())));
    SetCapsLockHeld(pc, SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_CAPSLOCK] != 0);
  }

  static void SetCapsLockHeld(platform::Pc& pc, bool held) {
    std::uint8_t flags = pc.keyboard.Flags18();
    flags = held ? (flags | platform::kCapsLockHeldBit) : (flags & ~platform::kCapsLockHeldBit);
    pc.keyboard.SetFlags18(flags);
  }

  // Stops after a key stroke, so that the program reads the key while the
  // modifiers are as they were when it was pressed.
  void Pump(platform::Pc& pc) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) pc.dos.Halt(0);
      if (event.type == SDL_WINDOWEVENT) stale_ = true;
      if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && HandleKey(pc, event.key)) return;
    }
  }

  // True when the key typed a stroke.
  bool HandleKey(platform::Pc& pc, const SDL_KeyboardEvent& event) {
    std::uint16_t modifiers = event.keysym.mod;
    if (event.type == SDL_KEYDOWN && IsFullScreenToggle(event.keysym.sym, modifiers)) {
      window_.ToggleFullScreen();
      return false;
    }
    CaptureKey capture = CaptureKeyOf(event.keysym.sym, modifiers);
    if (capture != CaptureKey::kNone) {
      if (event.type == SDL_KEYDOWN && event.repeat == 0) Capture(pc, capture);
      return false;
    }
    if (scripting_) return false;
    pc.keyboard.SetFlags17(Flags17OfModifiers(pc.keyboard.Flags17(), modifiers));
    if (event.keysym.scancode == SDL_SCANCODE_CAPSLOCK) SetCapsLockHeld(pc, event.type == SDL_KEYDOWN);
    if (event.type != SDL_KEYDOWN) return false;
    std::optional<platform::KeyCode> key = PcKeyOfSdlKey(event.keysym.sym, modifiers);
    if (key) pc.keyboard.Type(*key);
    return key.has_value();
  }

  // A failed capture is told and the program goes on; no earlier file is touched.
  void Capture(const platform::Pc& pc, CaptureKey key) {
    try {
      if (key == CaptureKey::kScreenshot) {
        std::filesystem::path file = captureFiles_.Write("png", PngBytes(CaptureImage(VisibleScreen(pc), keyAspect_)));
        std::cerr << "screenshot written: " << file.string() << std::endl;
      } else if (recordings_.Running(RecordingKind::kWindowKey)) {
        StopKeyRecording(pc);
      } else {
        recordings_.Start(RecordingKind::kWindowKey, pc, keyAspect_, {});
        window_.SetTitle(kRecordingTitle);
        std::cerr << "recording started" << std::endl;
      }
    } catch (const std::runtime_error& error) {
      std::cerr << error.what() << std::endl;
    }
  }

  void StopKeyRecording(const platform::Pc& pc) {
    window_.SetTitle(kTitle);
    try {
      ScreenRecordings::Ended ended = recordings_.Stop(RecordingKind::kWindowKey, pc);
      std::filesystem::path file = captureFiles_.Write("gif", BytesOf(ended.bytes));
      std::cerr << "recording written: " << file.string() << std::endl;
    } catch (const std::runtime_error& error) {
      std::cerr << error.what() << std::endl;
    }
  }

  // -1 in graphics, where no cursor blinks.
  static int BlinkPhase(const platform::Pc& pc, Uint64 now) {
    if (pc.display == platform::DisplayKind::kGraphics) return -1;
    return static_cast<int>((now / kCursorBlinkMilliseconds) % 2);
  }

  static Uint64 MillisecondsToBlink(const platform::Pc& pc) {
    if (pc.display == platform::DisplayKind::kGraphics) return kLongestWaitMilliseconds;
    return kCursorBlinkMilliseconds - SDL_GetTicks64() % kCursorBlinkMilliseconds;
  }

  // Presents the screen when the PC changed it, the cursor blinked, or the
  // window was resized, exposed or switched to full screen.
  void ShowWhenChanged(const platform::Pc& pc) {
    Uint64 now = SDL_GetTicks64();
    int phase = BlinkPhase(pc, now);
    if (!stale_ && pc.displayChanges == shownChanges_ && phase == shownPhase_) return;
    bool repaint = stale_;
    stale_ = false;
    shownChanges_ = pc.displayChanges;
    shownPhase_ = phase;
    lastShown_ = now;
    if (pc.display == platform::DisplayKind::kGraphics) {
      window_.Show(pc.graphics.RenderVisiblePage(), repaint);
      return;
    }
    std::optional<TextCursor> cursor;
    if (phase == 0) cursor = TextCursor{pc.console.WhereX(), pc.console.WhereY()};
    window_.Show(textPicture_.Update(pc.console, pc.displayChanges, cursor), repaint);
  }

  SdlWindow& window_;
  bool scripting_;  // the script plays first; the real keys count only after it
  ScreenRecordings recordings_;
  ScriptFeeder feeder_;
  bool stale_ = true;  // the window needs a picture whatever the PC did
  std::uint64_t shownChanges_ = 0;
  int shownPhase_ = -1;
  TextScreenPicture textPicture_;
  NumberedFiles captureFiles_;
  CaptureAspect keyAspect_;
  std::string recordingFailure_;
  Uint64 lastShown_ = 0;
};

}  // namespace

HeadlessResult RunWindow(const ProgramEntry& entry, KeyScript script, const WindowOptions& options) {
  SdlWindow window(options.window);
  if (!window.Opened()) return HeadlessResult{kExitBadHostOption, "", kNoDisplayMessage};
  if (!window.Note().empty()) std::cerr << options.programName << ": " << window.Note() << '\n';
  WindowHost host(window, std::move(script), options);
  platform::Pc pc(options.run.pc, host);
  pc.dos.SetFixedSeed(options.run.seed);
  int exitCode = RunOnPc(pc, entry, options.run.parameters);
  if (!host.WriteRecordings(pc)) exitCode = kExitBadHostOption;
  return FinishRun(pc, exitCode, host.Message());
}

}  // namespace veltrix::host
