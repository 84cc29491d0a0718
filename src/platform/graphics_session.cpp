// The graphics session: detection, InitGraph and CloseGraph, entering modes,
// the error state with its messages, and the mode queries.
#include <string>

#include "platform/graphics_modes.h"
#include "platform/pc.h"
#include "platform/raster.h"

namespace veltrix::platform {

// Opens and closes a graphics session on the emulated adapter and keeps the state that drawing
// relies on. InitGraph closes the old session, has AcceptDriver settle the driver, checks the mode
// and hands over to EnterMode, which builds the pages; SetGraphMode takes the same last step
// within an open session. Failures are stored in error_ until GraphResult collects them. Opening,
// closing and mode changes also update the display kind and change counter of the PC.
Graphics::Graphics(Pc& pc, Adapter adapter) : pc_(pc), adapter_(adapter), filler_(std::make_unique<PolygonFiller>()) {}

// Defined here because deleting the filler needs the complete PolygonFiller type from raster.h.
Graphics::~Graphics() = default;

void Graphics::DetectGraph(int& driver, int& mode) {
  driver = DriverOfAdapter(adapter_);
  if (driver == grNotDetected) {
    mode = 0;
    error_ = grNotDetected;
    return;
  }
  mode = HighestMode(driver);
}

// A failed InitGraph leaves the session closed and the caller's driver and
// mode untouched; a detection writes back what it chose.
void Graphics::InitGraph(int& driver, int& mode, std::string_view /*path: drivers come from memory*/) {
  CloseSession();
  int chosenDriver = driver;
  int chosenMode = mode;
  error_ = AcceptDriver(chosenDriver, chosenMode);
  if (error_ != grOk) return;
  // Stored before the mode check, so after grInvalidMode the mode queries already answer for this
  // driver.
  driver_ = chosenDriver;
  if (FindMode(chosenDriver, chosenMode) == nullptr) {
    error_ = grInvalidMode;
    return;
  }
  initialised_ = true;
  EnterMode(chosenMode);
  driver = chosenDriver;
  mode = chosenMode;
}

// Numbers below 0 are what detection gives without hardware; numbers above
// the built-in ones belong to user drivers, whose files no disk holds.
int Graphics::AcceptDriver(int& driver, int& mode) {
  if (driver == kDetect) {
    DetectGraph(driver, mode);
    if (driver == grNotDetected) return grNotDetected;
  }
  if (driver < 0) return grNotDetected;
  if (driver > kDriverCount) {
    // User drivers are numbered from kDriverCount + 1, so that number gives index 0 and
    // kDriverCount + 2 gives index 1.
    const std::size_t index = static_cast<std::size_t>(driver - kDriverCount - 1);
    if (index >= userDrivers_.size()) return grInvalidDriver;
    return userDrivers_[index].detect() < 0 ? grNotDetected : grFileNotFound;
  }
  // A detected driver passes through here too, so detection alone does not spare it from being
  // registered.
  if (!registered_[driver]) return grFileNotFound;
  if (!AdapterRunsDriver(adapter_, driver)) return grNotDetected;
  return grOk;
}

void Graphics::CloseGraph() { CloseSession(); }

void Graphics::CloseSession() {
  if (!initialised_) return;
  initialised_ = false;
  // Swapping with an empty vector gives the page memory back; clear() would keep its capacity.
  std::vector<std::uint8_t>().swap(video_);
  activePage_ = 0;
  visualPage_ = 0;
  pc_.display = DisplayKind::kText;
  ++pc_.displayChanges;
}

void Graphics::SetGraphMode(int mode) {
  if (!Ready()) return;
  // Checked before anything changes, so a refused mode leaves the current one and its pages as
  // they were.
  if (FindMode(driver_, mode) == nullptr) {
    error_ = grInvalidMode;
    return;
  }
  EnterMode(mode);
}

// The mode must exist for driver_, since mode_ is dereferenced unchecked; both callers test it
// with FindMode first.
void Graphics::EnterMode(int mode) {
  mode_ = FindMode(driver_, mode);
  modeNumber_ = mode;
  // One byte per pixel, pages included: 640 x 350 with 2 pages takes 448000 bytes. Re-entering the
  // same mode also clears them all.
  video_.assign(static_cast<std::size_t>(mode_->width) * mode_->height * mode_->pages, 0);
  activePage_ = 0;
  visualPage_ = 0;
  // 16 colours give mask 15, which is also the highest colour index and becomes the starting
  // drawing and fill colour.
  colourMask_ = static_cast<std::uint8_t>(mode_->colours - 1);
  colour_ = colourMask_;
  fillColour_ = colour_;
  ResetPalette();
  pc_.display = DisplayKind::kGraphics;
  ++pc_.displayChanges;
}

// Reading clears the error, so a second call returns grOk; keep the result if it is needed twice.
int Graphics::GraphResult() {
  const int result = error_;
  error_ = grOk;
  return result;
}

std::string Graphics::GraphErrorMsg(int code) const {
  switch (code) {
    case grOk: return "No graphics error";
    case grNoInitGraph: return "Graphics system not started; call InitGraph first";
    case grNotDetected: return "No graphics adapter found for this driver";
    case grFileNotFound: return "Graphics driver file not found";
    case grInvalidDriver: return "Graphics driver is damaged or unknown";
    case grNoLoadMem: return "Too little memory to load the graphics driver";
    case grNoScanMem: return "Too little memory for a scan fill";
    case grNoFloodMem: return "Too little memory for a flood fill";
    case grFontNotFound: return "The font file is missing";
    case grNoFontMem: return "Too little memory to load the font";
    case grInvalidMode: return "Mode not offered by this graphics driver";
    case grError: return "Graphics operation failed";
    case grIOerror: return "Graphics input/output failure";
    case grInvalidFont: return "Font file is damaged";
    case grInvalidFontNum: return "No font with this number";
    case grInvalidVersion: return "Graphics driver version not supported";
    default: return "Unknown graphics error " + std::to_string(code);
  }
}

void Graphics::GetModeRange(int driver, int& lowest, int& highest) const {
  const DriverModes* modes = ModesOfDriver(driver);
  lowest = modes == nullptr ? -1 : modes->lowest;
  highest = HighestMode(driver);
}

std::string Graphics::GetModeName(int mode) const {
  const GraphicsMode* found = FindMode(driver_, mode);
  return found == nullptr ? "No such mode" : found->name;
}

int Graphics::GetMaxMode() const { return HighestMode(driver_); }

int Graphics::GetGraphMode() const { return modeNumber_; }

// The last column, so a width of 640 gives 639; -1 until a mode has been entered. CloseSession
// keeps mode_, so the answer outlasts the session.
int Graphics::GetMaxX() const { return mode_ == nullptr ? -1 : mode_->width - 1; }

int Graphics::GetMaxY() const { return mode_ == nullptr ? -1 : mode_->height - 1; }

// Tests initialised_ rather than mode_, so it drops to 0 once the session closes.
int Graphics::PageCountOfMode() const { return initialised_ ? mode_->pages : 0; }

}  // namespace veltrix::platform
