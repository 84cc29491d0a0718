// The window's side of the emulated PC on the interactive loop: SDL's events
// as keys, a frame presented only when the screen changed (at most about 60
// times a second while the program draws), waits asleep in the event queue
// until an event or the cursor's blink; the capture keys write screenshots and
// recordings.
#include "window/window_host.h"

#include <algorithm>
#include <iostream>

#include "capture/capture_files.h"
#include "capture/numbered_recording.h"
#include "capture/screen_recordings.h"
#include "capture/shown_mesh_file.h"
#include "capture/snapshot_file.h"
#include "host/command_line.h"
#include "host/interactive_loop.h"
#include "host/program_run.h"
#include "host/scene_notes.h"
#include "host/session_keys.h"
#include "host/snapshot.h"
#include "host/text_render.h"
#include "host/window_title.h"
#include "png/png_writer.h"
#include "window/sdl_window.h"
#include "window/window_keys.h"

namespace veltrix::host {
namespace {

constexpr Uint64 kCursorBlinkMilliseconds = 250;
// Without a blinking cursor nothing is due, but the wait is bounded all the same.
constexpr Uint64 kLongestWaitMilliseconds = 1000;

class WindowHost final : public InteractiveLoop {
 public:
  // Recordings in the window are timed by the real clock: they play at the pace the user saw.
  WindowHost(SdlWindow& window, KeyScript script, const WindowOptions& options)
      : InteractiveLoop(std::move(script), SnapshotFilesIn(options.run.snapDirectory, options.run.captureAspect),
                        ScriptRecordingsIn(recordings_, options.run.snapDirectory, options.run.recordAspect)),
        window_(window),
        recordings_([](const platform::Pc&) { return SDL_GetTicks64(); }),
        captureFiles_(options.captureDirectory),
        keyAspect_(options.keyAspect),
        meshFormat_(options.meshFormat) {}

  // Before the run: a file or thread that cannot be had fails now, not at the end.
  void RecordWholeRun(const HeadlessOptions& options) {
    if (options.recordFile) recordings_.RecordWholeRun(*options.recordFile, options.recordAspect);
  }

  // The recordings still running are written: the capture key's, the script's,
  // the whole run's, and a capture key's recording that could not be written before.
  bool WriteRecordings(const platform::Pc& pc) {
    if (recordings_.Running(RecordingKind::kWindowKey)) {
      StopKeyRecording(pc);
    } else if (unwritten_) {
      WriteUnwritten();
    }
    recordingFailure_ = recordings_.WriteAtEnd(pc);
    if (recordingFailure_.empty() && unwritten_) recordingFailure_ = "the capture key's recording could not be written";
    return recordingFailure_.empty();
  }

  // Standard error names a scene file the program wrote since the last look.
  void TellScenes(const platform::Pc& pc) { sceneNotes_.Tell(pc.scenes, std::cerr); }

  // The user closed the window: the program did not end on its own.
  bool Closed() const { return closed_; }

  // False when the keys could not be saved.
  bool SaveKeys(const std::filesystem::path& file) {
    saveFailure_ = SaveSessionKeys(Session(), file);
    return saveFailure_.empty();
  }

  const std::string& Message() const {
    if (!recordingFailure_.empty()) return recordingFailure_;
    return saveFailure_.empty() ? ScriptFailure() : saveFailure_;
  }

 private:
  std::uint64_t Now() override { return SDL_GetTicks64(); }

  void AtReadyPoint(const platform::Pc& pc) override {
    TellScenes(pc);
    recordings_.Sample(pc);
  }

  // Sleeps in the event queue until an event, the cursor's blink or the end.
  void Idle(const platform::Pc& pc, std::uint64_t milliseconds) override {
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<Uint64>(milliseconds, MillisecondsToBlink(pc))));
  }

  void StartKeyboard(platform::Pc& pc) override {
    pc.keyboard.SetFlags17(Flags17OfModifiers(pc.keyboard.Flags17(), static_cast<std::uint16_t>(SDL_GetModState())));
    pc.keyboard.SetCapsLockHeld(SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_CAPSLOCK] != 0);
  }

  // Takes every event it finds up to a key stroke, so no event stays queued
  // to cut a wait short again and again.
  void TakeEvents(platform::Pc& pc) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) {
        closed_ = true;
        pc.dos.Halt(0);
      }
      if (event.type == SDL_WINDOWEVENT) stale_ = true;
      HandlePointer(event);
      if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && HandleKey(pc, event.key)) return;
    }
  }

  // Mouse events become gestures, whose keys the loop types at waits.
  void HandlePointer(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) window_.PointerMoved();
    if (Scripting()) return;
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
      std::optional<PointerButton> button = PointerButtonOfSdl(event.button.button);
      if (!button) return;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Gestures().Press(*button, (SDL_GetModState() & KMOD_SHIFT) != 0);
      } else {
        Gestures().Release(*button);
      }
    } else if (event.type == SDL_MOUSEMOTION) {
      Gestures().Move(event.motion.xrel, event.motion.yrel, window_.PictureWidth());
    } else if (event.type == SDL_MOUSEWHEEL) {
      Gestures().Wheel(WheelNotchesOfSdl(event.wheel));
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
    if (Scripting()) return false;
    pc.keyboard.SetFlags17(Flags17OfModifiers(pc.keyboard.Flags17(), modifiers));
    if (event.keysym.scancode == SDL_SCANCODE_CAPSLOCK) pc.keyboard.SetCapsLockHeld(event.type == SDL_KEYDOWN);
    if (event.type != SDL_KEYDOWN) return false;
    std::optional<platform::KeyCode> key = PcKeyOfSdlKey(event.keysym.sym, modifiers);
    if (key) pc.keyboard.Type(*key);
    return key.has_value();
  }

  // A failed capture is told and the program goes on; no earlier file is touched.
  void Capture(const platform::Pc& pc, CaptureKey key) {
    try {
      if (key == CaptureKey::kScreenshot) {
        std::filesystem::path file = captureFiles_.Write("png", png::PngBytes(ScreenshotOf(pc)));
        std::cerr << "screenshot written: " << file.string() << std::endl;
      } else if (key == CaptureKey::kMesh) {
        std::filesystem::path file = WriteShownMesh(captureFiles_, pc, meshFormat_);
        std::cerr << "mesh written: " << file.string() << std::endl;
      } else if (key == CaptureKey::kSession) {
        std::filesystem::path file = captureFiles_.Write("keys", Session().ScriptText());
        std::cerr << "keys written: " << file.string() << std::endl;
      } else if (unwritten_) {
        WriteUnwritten();
      } else if (recordings_.Running(RecordingKind::kWindowKey)) {
        StopKeyRecording(pc);
      } else {
        recordings_.Start(RecordingKind::kWindowKey, pc, KeyRecordingAspect(),
                          std::make_shared<NumberedRecording>(captureFiles_));
        std::cerr << "recording started" << std::endl;
      }
    } catch (const std::runtime_error& error) {
      std::cerr << error.what() << std::endl;
    }
  }

  // The capture key's picture: at the window's own size the picture it shows
  // now (without the cursor's blink), else the screen in the capture's shape.
  platform::RgbImage ScreenshotOf(const platform::Pc& pc) const {
    if (!keyAspect_.windowSize) return CaptureImage(VisibleScreen(pc), keyAspect_);
    platform::RgbImage picture = window_.PictureOf(VisibleScreen(pc));
    if (picture.rgb.empty()) throw std::runtime_error("cannot take a screenshot: the window shows no picture");
    return picture;
  }

  // At the window's own size a recording keeps the height the picture had
  // when it started, so that every frame has one size.
  CaptureAspect KeyRecordingAspect() const {
    if (!keyAspect_.windowSize) return keyAspect_;
    const int height = window_.PictureArea().h;
    if (height <= 0) throw std::runtime_error("cannot record: the window shows no picture");
    return CaptureAspect{true, height};
  }

  void StopKeyRecording(const platform::Pc& pc) {
    try {
      unwritten_ = recordings_.Stop(RecordingKind::kWindowKey, pc);
    } catch (const std::runtime_error& error) {
      std::cerr << error.what() << std::endl;
      return;
    }
    WriteUnwritten();
  }

  // A whole recording whose file failed stays, and the capture key tries again.
  void WriteUnwritten() {
    try {
      std::filesystem::path file = unwritten_->Commit();
      unwritten_.reset();
      std::cerr << "recording written: " << file.string() << std::endl;
    } catch (const std::runtime_error& error) {
      std::cerr << error.what() << "; the recording is kept, Ctrl+F6 writes it" << std::endl;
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
  void Show(const platform::Pc& pc) override {
    ShowTitle(pc);
    window_.HideStillPointer();
    int phase = BlinkPhase(pc, SDL_GetTicks64());
    if (!stale_ && pc.displayChanges == shownChanges_ && phase == shownPhase_) return;
    bool repaint = stale_;
    stale_ = false;
    shownChanges_ = pc.displayChanges;
    shownPhase_ = phase;
    if (pc.display == platform::DisplayKind::kGraphics) {
      window_.Show(pc.graphics.RenderVisiblePage(), repaint);
      return;
    }
    std::optional<TextCursor> cursor;
    if (phase == 0) cursor = TextCursor{pc.console.WhereX(), pc.console.WhereY()};
    window_.Show(textPicture_.Update(pc.console, pc.displayChanges, cursor), repaint);
  }

  // The title follows the figure report and the capture key's recording.
  void ShowTitle(const platform::Pc& pc) {
    std::string title = WindowTitle(pc.figure, recordings_.Running(RecordingKind::kWindowKey));
    if (title == shownTitle_) return;
    window_.SetTitle(title.c_str());
    shownTitle_ = std::move(title);
  }

  SdlWindow& window_;
  ScreenRecordings recordings_;
  bool stale_ = true;  // the window needs a picture whatever the PC did
  std::uint64_t shownChanges_ = 0;
  int shownPhase_ = -1;
  std::string shownTitle_ = "Veltrix";  // the title the window opened with
  TextScreenPicture textPicture_;
  NumberedFiles captureFiles_;
  std::shared_ptr<RecordingTarget> unwritten_;  // the capture key's, ended but not yet written
  CaptureAspect keyAspect_;
  MeshFileFormat meshFormat_;
  std::string recordingFailure_;
  std::string saveFailure_;
  bool closed_ = false;
  SceneNotes sceneNotes_;
};

}  // namespace

HeadlessResult RunWindow(const ProgramEntry& entry, KeyScript script, const WindowOptions& options) {
  SdlWindow window(options.window);
  if (!window.Opened()) return HeadlessResult{kExitBadHostOption, "", kNoDisplayMessage};
  if (!window.Note().empty()) std::cerr << options.programName << ": " << window.Note() << '\n';
  WindowHost host(window, std::move(script), options);
  try {
    host.RecordWholeRun(options.run);
  } catch (const std::runtime_error& error) {
    return HeadlessResult{kExitBadHostOption, "", error.what()};
  }
  platform::Pc pc(options.run.pc, host);
  pc.dos.SetFixedSeed(options.run.seed);
  int exitCode = RunOnPc(pc, entry, options.run.parameters);
  host.TellScenes(pc);
  if (!host.WriteRecordings(pc)) exitCode = kExitBadHostOption;
  if (options.run.saveKeysFile && !host.SaveKeys(*options.run.saveKeysFile)) exitCode = kExitBadHostOption;
  HeadlessResult result = FinishRun(pc, exitCode, host.Message());
  // Only a program that ended on its own leaves text for standard output.
  if (host.Closed()) result.finalText.clear();
  return result;
}

}  // namespace veltrix::host
