// The mode table of every built-in driver and which adapter runs which driver.
#include "platform/graphics_modes.h"

#include <algorithm>

namespace veltrix::platform {
namespace {

using enum ColourDecoding;

// 16-colour modes of 200 lines start with the standard colours in CGA-style
// values (bit 4 = intensity).
constexpr PaletteRegisters kCgaColours{0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};
// The four 320x200 palettes, CGA-style: light green, red, yellow; light cyan,
// magenta, white; green, red, brown; cyan, magenta, light grey.
constexpr PaletteRegisters kCgaPalette0{0, 18, 20, 22};
constexpr PaletteRegisters kCgaPalette1{0, 19, 21, 23};
constexpr PaletteRegisters kCgaPalette2{0, 2, 4, 6};
constexpr PaletteRegisters kCgaPalette3{0, 3, 5, 7};
// Two colours: black and white (or lit phosphor), in each decoding's values.
constexpr PaletteRegisters kCgaBlackWhite{0, 23};
constexpr PaletteRegisters kEgaBlackWhite{0, 63};
// The 64 K EGA's 4-colour 350-line mode: black, light cyan, light magenta, white.
constexpr PaletteRegisters kEga64Colours{0, 59, 61, 63};
constexpr PaletteRegisters kNoRegisters{};

constexpr GraphicsMode kCgaModes[] = {
    {"CGA 320x200, 4 colours, palette 0", 320, 200, 4, 1, kCgaPalette0, kCgaIntensity},
    {"CGA 320x200, 4 colours, palette 1", 320, 200, 4, 1, kCgaPalette1, kCgaIntensity},
    {"CGA 320x200, 4 colours, palette 2", 320, 200, 4, 1, kCgaPalette2, kCgaIntensity},
    {"CGA 320x200, 4 colours, palette 3", 320, 200, 4, 1, kCgaPalette3, kCgaIntensity},
    {"CGA 640x200, 2 colours", 640, 200, 2, 1, kCgaBlackWhite, kCgaIntensity},
};
constexpr GraphicsMode kMcgaModes[] = {
    {"MCGA 320x200, 4 colours, palette 0", 320, 200, 4, 1, kCgaPalette0, kCgaIntensity},
    {"MCGA 320x200, 4 colours, palette 1", 320, 200, 4, 1, kCgaPalette1, kCgaIntensity},
    {"MCGA 320x200, 4 colours, palette 2", 320, 200, 4, 1, kCgaPalette2, kCgaIntensity},
    {"MCGA 320x200, 4 colours, palette 3", 320, 200, 4, 1, kCgaPalette3, kCgaIntensity},
    {"MCGA 640x200, 2 colours", 640, 200, 2, 1, kCgaBlackWhite, kCgaIntensity},
    {"MCGA 640x480, 2 colours", 640, 480, 2, 1, kEgaBlackWhite, kEgaSixBit},
};
constexpr GraphicsMode kEgaModes[] = {
    {"EGA 640x200, 16 colours, 4 pages", 640, 200, 16, 4, kCgaColours, kCgaIntensity},
    {"EGA 640x350, 16 colours, 2 pages", 640, 350, 16, 2, kEgaColours, kEgaSixBit},
};
constexpr GraphicsMode kEga64Modes[] = {
    {"EGA64 640x200, 16 colours", 640, 200, 16, 1, kCgaColours, kCgaIntensity},
    {"EGA64 640x350, 4 colours", 640, 350, 4, 1, kEga64Colours, kEgaSixBit},
};
// A monochrome EGA with 64 K holds one 640x350 page.
constexpr GraphicsMode kEgaMonoModes[] = {
    {"EGA mono 640x350, 2 colours", 640, 350, 2, 1, kEgaBlackWhite, kMonochrome},
};
constexpr GraphicsMode kIbm8514Modes[] = {
    {"IBM8514 640x480, 256 colours", 640, 480, 256, 1, kNoRegisters, kDirectDac},
    {"IBM8514 1024x768, 256 colours", 1024, 768, 256, 1, kNoRegisters, kDirectDac},
};
constexpr GraphicsMode kHerculesModes[] = {
    {"Hercules 720x348, 2 colours, 2 pages", 720, 348, 2, 2, kEgaBlackWhite, kMonochrome},
};
constexpr GraphicsMode kAttModes[] = {
    {"AT&T 320x200, 4 colours, palette 0", 320, 200, 4, 1, kCgaPalette0, kCgaIntensity},
    {"AT&T 320x200, 4 colours, palette 1", 320, 200, 4, 1, kCgaPalette1, kCgaIntensity},
    {"AT&T 320x200, 4 colours, palette 2", 320, 200, 4, 1, kCgaPalette2, kCgaIntensity},
    {"AT&T 320x200, 4 colours, palette 3", 320, 200, 4, 1, kCgaPalette3, kCgaIntensity},
    {"AT&T 640x200, 2 colours", 640, 200, 2, 1, kCgaBlackWhite, kCgaIntensity},
    {"AT&T 640x400, 2 colours", 640, 400, 2, 1, kCgaBlackWhite, kCgaIntensity},
};
constexpr GraphicsMode kVgaModes[] = {
    {"VGA 640x200, 16 colours, 4 pages", 640, 200, 16, 4, kCgaColours, kCgaIntensity},
    {"VGA 640x350, 16 colours, 2 pages", 640, 350, 16, 2, kEgaColours, kEgaSixBit},
    {"VGA 640x480, 16 colours", 640, 480, 16, 1, kEgaColours, kEgaSixBit},
};
constexpr GraphicsMode kPc3270Modes[] = {
    {"PC3270 720x350, 2 colours", 720, 350, 2, 1, kEgaBlackWhite, kEgaSixBit},
};

// Indexed by driver number.
const DriverModes kDrivers[kDriverCount + 1] = {
    {0, {}},          {0, kCgaModes},     {0, kMcgaModes},    {0, kEgaModes},
    {0, kEga64Modes}, {3, kEgaMonoModes}, {0, kIbm8514Modes}, {0, kHerculesModes},
    {0, kAttModes},   {0, kVgaModes},     {0, kPc3270Modes},
};

}  // namespace

const DriverModes* ModesOfDriver(int driver) {
  if (driver < 1 || driver > kDriverCount) return nullptr;
  return &kDrivers[driver];
}

const GraphicsMode* FindMode(int driver, int mode) {
  const DriverModes* modes = ModesOfDriver(driver);
  if (modes == nullptr) return nullptr;
  const int index = mode - modes->lowest;
  if (index < 0 || index >= static_cast<int>(modes->modes.size())) return nullptr;
  return &modes->modes[index];
}

int HighestMode(int driver) {
  const DriverModes* modes = ModesOfDriver(driver);
  if (modes == nullptr) return -1;
  return modes->lowest + static_cast<int>(modes->modes.size()) - 1;
}

int DriverOfAdapter(Adapter adapter) {
  switch (adapter) {
    case Adapter::kNone: return grNotDetected;
    case Adapter::kCga: return kCga;
    case Adapter::kMcga: return kMcga;
    case Adapter::kEga: return kEga;
    case Adapter::kEga64: return kEga64;
    case Adapter::kEgaMono: return kEgaMono;
    case Adapter::kIbm8514: return kIbm8514;
    case Adapter::kHercules: return kHercMono;
    case Adapter::kAtt400: return kAtt400;
    case Adapter::kVga: return kVga;
    case Adapter::kPc3270: return kPc3270;
  }
  return grNotDetected;
}

// A VGA also runs the drivers of the cards it is compatible with, an EGA the
// CGA's and the small EGA's, an MCGA the CGA's; every other card only its own.
bool AdapterRunsDriver(Adapter adapter, int driver) {
  if (driver == DriverOfAdapter(adapter)) return true;
  auto among = [driver](std::initializer_list<int> drivers) {
    return std::find(drivers.begin(), drivers.end(), driver) != drivers.end();
  };
  switch (adapter) {
    case Adapter::kVga: return among({kEga, kEga64, kCga, kMcga});
    case Adapter::kEga: return among({kEga64, kCga});
    case Adapter::kMcga: return among({kCga});
    default: return false;
  }
}

bool AdapterHasDac(Adapter adapter) {
  return adapter == Adapter::kVga || adapter == Adapter::kMcga || adapter == Adapter::kIbm8514;
}

}  // namespace veltrix::platform
