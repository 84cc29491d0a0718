// What the C++ front end asks of the page's script (page.js), and what it
// gets from it: frames, key and pointer events, snapshots, files, the end of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace veltrix::web {

// Modifier bits of a key event as page.js reports them.
enum : int {
  kEventLeftShift = 1,
  kEventRightShift = 2,
  kEventCapsLock = 4,  // the toggle
  kEventNumLock = 8,
  kEventAlt = 16,
  kEventCapsHeld = 32,  // the Caps Lock key is down
};

// What page.js saw: a key (keyboard, the page's key bar or its text field),
// or a pointer (mouse, pen or fingers) on the screen.
enum class PageEventKind { kKeyDown, kKeyUp, kPress, kRelease, kMove, kWheel, kPinch };

struct PageEvent {
  PageEventKind kind = PageEventKind::kKeyDown;
  std::string code;  // KeyboardEvent.code, maybe empty
  std::string key;   // KeyboardEvent.key
  int modifiers = 0;
  int button = 0;  // of a press or release: 0 left, 1 middle, 2 right (MouseEvent.button)
  // A move's dx and dy, the wheel's notches away from the user in x, a pinch's spread in x.
  int x = 0;
  int y = 0;
  int pictureWidth = 0;  // of a move or a pinch: the canvas's width in CSS pixels
};

// The screen's picture at its own resolution, and the rows [firstRow, endRow)
// of the picture scaled to the canvas's size, the only ones that changed.
void ShowOnCanvas(const platform::RgbImage& picture, const platform::RgbImage& scaled, int firstRow, int endRow);
// The canvas's size in device pixels (a 4:3 rectangle that fits the page);
// `generation` counts its changes, each of which clears it.
struct CanvasSize {
  int width = 0;
  int height = 0;
  int generation = 0;
  bool operator==(const CanvasSize&) const = default;
};
CanvasSize ShownCanvasSize();
// Keeps the canvas pixels under `name` (and the text rows in text mode).
void KeepSnapshot(const std::string& name, const platform::RgbImage& image, const std::string& text);
std::optional<PageEvent> NextPageEvent();
// A file of the working directory that is new or changed.
void OfferFile(const std::string& name, const std::string& path);
// A file made in memory (a recording), offered as a download.
void OfferBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
// How often the page's record button was pressed since the last call.
int RecordPresses();
// How often the page's picture button was pressed since the last call.
int PicturePresses();
// The next mesh format the page's mesh menu asked for ("3mf" ...), if any.
std::optional<std::string> NextMeshRequest();
// A picture offered as a PNG download, which the page encodes.
void OfferPicture(const std::string& name, const platform::RgbImage& picture);
// The page hands over the next of the keys it kept while the script played (or
// while it loaded), with the events before it, in their order.
void ReleaseKeptKey();
// Whether the page's "Stop script" button was pressed since the last call.
bool StopScriptPressed();
// The record button shows whether a recording runs.
void ReportRecording(bool recording);
// The keys the program has read, as a key script: the keys of the page's links.
void ReportKeysRead(const std::string& script);
void ReportStatus(const std::string& status);
// The program waits for a key with nothing typed, the frame on the canvas.
void ReportWaiting();
// The program waits for a key with nothing typed and has taken every event of the page.
void ReportIdle();
void ReportEnd(int exitCode, const std::string& finalText, const std::string& message);
void ReportSeed(std::uint32_t seed);
// What the screen says, for screen readers: the 25 rows of a text screen, or
// the figure's short description.
void ReportScreenText(const std::string& text);
double NowMilliseconds();
// Hands the browser its turn: events, painting, timers.
void YieldToPage();
// Sleeps until the page has a new event or button press, or at most
// `milliseconds` pass (forever when negative).
void WaitForPage(int milliseconds);

}  // namespace veltrix::web
