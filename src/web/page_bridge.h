// What the C++ front end asks of the page's script (page.js), and what it
// gets from it: frames, key events, snapshots, files, the end of the run.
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

struct PageKeyEvent {
  bool down = false;
  std::string code;  // KeyboardEvent.code
  int modifiers = 0;
};

void ShowOnCanvas(const platform::RgbImage& image);
// Shows the image, then keeps the canvas pixels under `name` (and the text rows in text mode).
void KeepSnapshot(const std::string& name, const platform::RgbImage& image, const std::string& text);
std::optional<PageKeyEvent> NextKeyEvent();
// A file of the working directory that is new or changed.
void OfferFile(const std::string& name, const std::string& path);
// A file made in memory (a recording), offered as a download.
void OfferBytes(const std::string& name, const std::vector<std::uint8_t>& bytes);
// How often the page's record button was pressed since the last call.
int RecordPresses();
// The record button shows whether a recording runs.
void ReportRecording(bool recording);
void ReportTypedKeys(const std::string& script);
void ReportStatus(const std::string& status);
// The program waits for a key with nothing typed, the frame on the canvas.
void ReportWaiting();
void ReportEnd(int exitCode, const std::string& finalText, const std::string& message);
void ReportSeed(std::uint32_t seed);
double NowMilliseconds();
// Hands the browser its turn: events, painting, timers.
void YieldToPage(unsigned milliseconds);

}  // namespace veltrix::web
