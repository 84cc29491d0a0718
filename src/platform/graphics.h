// BGI-style graphics on an emulated adapter: drivers, modes, pages of colour
// indexes, palette registers and a DAC, polygons clipped to the screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::platform {

class Pc;

// Driver numbers.
enum : int {
  kDetect = 0,
  kCga = 1,
  kMcga = 2,
  kEga = 3,
  kEga64 = 4,
  kEgaMono = 5,
  kIbm8514 = 6,
  kHercMono = 7,
  kAtt400 = 8,
  kVga = 9,
  kPc3270 = 10,
};

// GraphResult codes.
enum : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grNoScanMem = -6,
  grNoFloodMem = -7,
  grFontNotFound = -8,
  grNoFontMem = -9,
  grInvalidMode = -10,
  grError = -11,
  grIOerror = -12,
  grInvalidFont = -13,
  grInvalidFontNum = -14,
  grInvalidVersion = -18,
};

// The emulated adapter in the machine, chosen on the command line.
enum class Adapter { kNone, kCga, kMcga, kEga, kEga64, kEgaMono, kIbm8514, kHercules, kAtt400, kVga, kPc3270 };

// A driver image linked into the program as data (ATT, CGA, EGAVGA, HERC, IBM8514, PC3270).
struct DriverImage {
  std::string_view name;
  std::vector<std::uint8_t> bytes;
};
// The six images in registration order; `corrupted` names images to damage,
// so that a test can make their registration fail.
std::vector<DriverImage> BuiltInDriverImages(const std::vector<std::string>& corrupted = {});

struct PointType {
  int x;
  int y;
};

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
};

struct GraphicsMode;  // one mode of a driver's table (graphics_modes.h)
struct FillScratch;   // the polygon fill's edges and crossings (graphics_raster.h)
struct RasterPage;    // a page to draw on (raster.h)
class PolygonFiller;  // the polygon fill (raster.h)

class Graphics {
 public:
  Graphics(Pc& pc, Adapter adapter);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int RegisterBGIdriver(const DriverImage& image);  // driver number, or a negative error
  int InstallUserDriver(std::string_view name, std::function<int()> detect);
  void DetectGraph(int& driver, int& mode);
  void InitGraph(int& driver, int& mode, std::string_view path);
  int GraphResult();  // the last error, then reset to grOk
  std::string GraphErrorMsg(int code) const;
  void CloseGraph();
  void GetModeRange(int driver, int& lowest, int& highest) const;
  std::string GetModeName(int mode) const;
  int GetMaxMode() const;
  int GetGraphMode() const;
  void SetGraphMode(int mode);  // clears, resets colours, palette and drawing settings
  int GetMaxX() const;
  int GetMaxY() const;
  void SetActivePage(int page);
  void SetVisualPage(int page);
  void ClearDevice();
  // Inline, as a frame sets both colours for each of thousands of triangles.
  // Colours are masked to the mode's count, so 15 draws colour 1 in two colours.
  void SetColor(int colour) {
    if (Ready()) colour_ = static_cast<std::uint8_t>(colour & colourMask_);
  }
  // Pattern 0 fills with the background (colour 0); every other pattern is
  // drawn solid, the only one the program uses.
  void SetFillStyle(int pattern, int colour) {
    if (Ready()) fillColour_ = pattern == 0 ? 0 : static_cast<std::uint8_t>(colour & colourMask_);
  }
  void FillPoly(int count, const PointType* points);  // filled, then outlined
  void DrawPoly(int count, const PointType* points);  // open polyline
  void SetRGBPalette(int number, int red, int green, int blue);

  // Host side.
  Adapter InstalledAdapter() const { return adapter_; }
  bool Initialised() const { return initialised_; }
  int ActivePage() const { return activePage_; }
  int VisualPage() const { return visualPage_; }
  int PageCountOfMode() const;
  std::uint8_t PixelIndex(int page, int x, int y) const;
  std::array<std::uint8_t, 3> ColourOfIndex(int index) const;  // 8-bit RGB through the palette
  std::uint8_t PaletteRegister(int index) const;  // the 6-bit register of a colour (16-colour and fewer modes)
  RgbImage RenderVisiblePage() const;

 private:
  struct UserDriver {
    std::string name;
    std::function<int()> detect;
  };
  // Drawing needs an open session; otherwise grNoInitGraph.
  bool Ready() {
    if (initialised_) return true;
    error_ = grNoInitGraph;
    return false;
  }
  int AcceptDriver(int& driver, int& mode);
  void CloseSession();
  void EnterMode(int mode);
  void ResetPalette();
  std::array<std::uint8_t, 3> SixBitColour(int index) const;
  std::uint8_t* ActiveRow(int y);
  struct RasterPage ActiveRaster();

  Pc& pc_;
  Adapter adapter_;
  bool initialised_ = false;
  int activePage_ = 0;
  int visualPage_ = 0;
  int error_ = grOk;
  std::array<bool, 11> registered_{};  // by driver number
  std::vector<UserDriver> userDrivers_;
  int driver_ = 0;  // chosen by the last InitGraph that accepted a driver; 0 = none yet
  int modeNumber_ = -1;
  const GraphicsMode* mode_ = nullptr;  // the mode last entered
  std::vector<std::uint8_t> video_;     // every page of the mode, one colour index a pixel
  std::uint8_t colourMask_ = 0;         // the mode's colour count less one
  std::uint8_t colour_ = 0;
  std::uint8_t fillColour_ = 0;
  std::array<std::uint8_t, 16> registers_{};
  std::array<std::array<std::uint8_t, 3>, 256> dac_{};
  std::unique_ptr<PolygonFiller> filler_;  // of FillPoly, kept to avoid allocating per call
};

}  // namespace veltrix::platform
