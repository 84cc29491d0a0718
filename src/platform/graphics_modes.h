// The drivers' mode tables and the adapters that run them: resolution, colours,
// pages and the palette registers each mode starts with.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/graphics.h"

namespace veltrix::platform {

inline constexpr int kDriverCount = 10;  // driver numbers 1..10 are built in

// How a 6-bit palette register value (or DAC index) becomes a colour.
enum class ColourDecoding {
  kEgaSixBit,     // rgbRGB: bits 0..2 blue, green, red at 2/3; bits 3..5 the same at 1/3
  kCgaIntensity,  // bits 0..2 blue, green, red at 2/3; bit 4 adds 1/3 to all; 6 is brown
  kMonochrome,    // 0 dark, any other value lit phosphor
  kDirectDac,     // 256-colour modes: the pixel indexes the DAC, no registers
};

using PaletteRegisters = std::array<std::uint8_t, 16>;
using SixBitRgb = std::array<std::uint8_t, 3>;

// The standard 16 colours as six-bit register values, the start of every
// 16-colour mode of 350 and 480 lines.
inline constexpr PaletteRegisters kEgaColours{0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

struct GraphicsMode {
  const char* name;
  int width;
  int height;
  int colours;
  int pages;
  PaletteRegisters registers;
  ColourDecoding decoding;
};

struct DriverModes {
  int lowest;  // mode number of modes[0]
  std::span<const GraphicsMode> modes;
};

const DriverModes* ModesOfDriver(int driver);        // nullptr outside 1..10
const GraphicsMode* FindMode(int driver, int mode);  // nullptr when either is unknown
int HighestMode(int driver);
int DriverOfAdapter(Adapter adapter);  // grNotDetected when there is none
bool AdapterRunsDriver(Adapter adapter, int driver);
bool AdapterHasDac(Adapter adapter);

}  // namespace veltrix::platform
