// Colours: the palette registers of each mode, the DAC of the VGA, MCGA and
// IBM 8514, and the visible page turned into 8-bit RGB for the host.
#include "platform/graphics_modes.h"
#include "platform/pc.h"
#include "platform/raster.h"

namespace veltrix::platform {
namespace {

constexpr std::uint8_t kTwoThirds = 42;
constexpr std::uint8_t kOneThird = 21;
constexpr SixBitRgb kPhosphor{16, 63, 16};  // the green of a monochrome display

std::uint8_t Part(std::uint8_t value, std::uint8_t bit, std::uint8_t level) { return (value & bit) ? level : 0; }

SixBitRgb DecodeRegister(std::uint8_t value, ColourDecoding decoding) {
  switch (decoding) {
    case ColourDecoding::kEgaSixBit:
      return {static_cast<std::uint8_t>(Part(value, 0x04, kTwoThirds) + Part(value, 0x20, kOneThird)),
              static_cast<std::uint8_t>(Part(value, 0x02, kTwoThirds) + Part(value, 0x10, kOneThird)),
              static_cast<std::uint8_t>(Part(value, 0x01, kTwoThirds) + Part(value, 0x08, kOneThird))};
    case ColourDecoding::kCgaIntensity: {
      const std::uint8_t intensity = Part(value, 0x10, kOneThird);
      // The CGA monitor shows dark yellow as brown: it drops half the green.
      const bool brown = (value & 0x17) == 0x06;
      return {static_cast<std::uint8_t>(Part(value, 0x04, kTwoThirds) + intensity),
              static_cast<std::uint8_t>(brown ? kOneThird : Part(value, 0x02, kTwoThirds) + intensity),
              static_cast<std::uint8_t>(Part(value, 0x01, kTwoThirds) + intensity)};
    }
    case ColourDecoding::kMonochrome: return value == 0 ? SixBitRgb{} : kPhosphor;
    case ColourDecoding::kDirectDac: break;
  }
  return {};
}

// 256-colour modes start with the 16 standard colours, then a 6x6x6 colour
// cube, then 24 greys ending in white, so the highest colour is white.
SixBitRgb DefaultDirectColour(int index) {
  if (index < 16) return DecodeRegister(kEgaColours[index], ColourDecoding::kEgaSixBit);
  auto scaled = [](int step, int steps) { return static_cast<std::uint8_t>((step * 63 * 2 + steps) / (2 * steps)); };
  if (index < 232) {
    const int cube = index - 16;
    return {scaled(cube / 36, 5), scaled(cube / 6 % 6, 5), scaled(cube % 6, 5)};
  }
  const std::uint8_t grey = scaled(index - 231, 24);
  return {grey, grey, grey};
}

}  // namespace

std::uint8_t EightBitLevel(std::uint8_t sixBit) { return static_cast<std::uint8_t>((sixBit * 255 + 31) / 63); }

// The DAC is loaded so that each register value shows the colour the mode's
// decoding gives it; registers can only reach its first 64 entries. Cards
// without a DAC look their colours up in the same table, which only
// SetRGBPalette on a card with a DAC can change.
void Graphics::ResetPalette() {
  registers_ = mode_->registers;
  for (int index = 0; index < static_cast<int>(dac_.size()); ++index) {
    if (mode_->decoding == ColourDecoding::kDirectDac) {
      dac_[index] = DefaultDirectColour(index);
    } else {
      dac_[index] = index < 64 ? DecodeRegister(static_cast<std::uint8_t>(index), mode_->decoding) : SixBitRgb{};
    }
  }
}

// Cards without a DAC keep their colours, as the real ones did.
void Graphics::SetRGBPalette(int number, int red, int green, int blue) {
  if (!Ready()) return;
  if (!AdapterHasDac(adapter_) || number < 0 || number >= static_cast<int>(dac_.size())) {
    error_ = grError;
    return;
  }
  ++pc_.displayChanges;
  dac_[number] = {static_cast<std::uint8_t>(red & 63), static_cast<std::uint8_t>(green & 63),
                  static_cast<std::uint8_t>(blue & 63)};
}

SixBitRgb Graphics::SixBitColour(int index) const {
  const int colour = index & (mode_->colours - 1);
  if (mode_->decoding == ColourDecoding::kDirectDac) return dac_[colour];
  return dac_[registers_[colour]];
}

std::array<std::uint8_t, 3> Graphics::ColourOfIndex(int index) const {
  if (mode_ == nullptr) return {};
  const SixBitRgb colour = SixBitColour(index);
  return {EightBitLevel(colour[0]), EightBitLevel(colour[1]), EightBitLevel(colour[2])};
}

std::uint8_t Graphics::PaletteRegister(int index) const {
  if (mode_ == nullptr || mode_->decoding == ColourDecoding::kDirectDac) return 0;
  return registers_[index & (mode_->colours - 1)];
}

RgbImage Graphics::RenderVisiblePage() const {
  RgbImage image;
  if (!initialised_) return image;
  std::array<std::array<std::uint8_t, 3>, 256> colours;
  for (int index = 0; index < mode_->colours; ++index) colours[index] = ColourOfIndex(index);
  image.width = mode_->width;
  image.height = mode_->height;
  const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
  // Written in place: the window and a recording take the page at every frame.
  image.rgb.resize(pixels * 3);
  std::uint8_t* target = image.rgb.data();
  const std::uint8_t* page = video_.data() + pixels * visualPage_;
  for (std::size_t pixel = 0; pixel < pixels; ++pixel, target += 3) {
    const auto& rgb = colours[page[pixel]];
    target[0] = rgb[0];
    target[1] = rgb[1];
    target[2] = rgb[2];
  }
  return image;
}

}  // namespace veltrix::platform
