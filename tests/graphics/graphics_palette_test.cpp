// Palette registers, the DAC behind them on VGA, MCGA and IBM 8514, the
// fixed colours of the other cards, and the rendered visible page.
#include <cmath>
#include <string>

#include "graphics_test_support.h"

namespace veltrix::platform::testing {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// The 16 standard colours of the PC in 8-bit RGB.
const Rgb kStandardColours[16] = {
    {0, 0, 0},     {0, 0, 170},     {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
    {170, 85, 0},  {170, 170, 170}, {85, 85, 85},   {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
    {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255},
};
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};

// What the program's paletteMapHigh and paletteMapLow assume the registers hold.
const std::uint8_t kMapHigh[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
// The index is the colour number and the value is the DAC entry it goes through. Colour 15 thus
// leads to entry 63 in the high map but to entry 23 in the low one.
const std::uint8_t kMapLow[16] = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};

// Converts DAC intensities of 0 to 63 to 8 bits with rounding: 19 gives 76.9, so 77, and 61 gives
// 246.9, so 247. It does not mask, so callers must pass values within six bits.
Rgb Scaled(int red, int green, int blue) {
  auto scale = [](int sixBit) { return static_cast<std::uint8_t>(std::lround(sixBit * 255.0 / 63.0)); };
  return {scale(red), scale(green), scale(blue)};
}

struct SixteenColourMode {
  Adapter adapter;
  int driver;
  int mode;
  // Points to one of the two arrays above, which hold 16 entries and outlive the table.
  const std::uint8_t* map;
};

// In these rows mode 0 goes with the low map and the higher modes with the high one. The last row
// runs the EGA driver on a VGA adapter, so driver and adapter are not taken for the same thing.
const SixteenColourMode kSixteenColourModes[] = {
    {Adapter::kVga, kVga, 0, kMapLow},  {Adapter::kVga, kVga, 1, kMapHigh}, {Adapter::kVga, kVga, 2, kMapHigh},
    {Adapter::kEga, kEga, 0, kMapLow},  {Adapter::kEga, kEga, 1, kMapHigh}, {Adapter::kEga64, kEga64, 0, kMapLow},
    {Adapter::kVga, kEga, 1, kMapHigh},
};

std::string Describe(const SixteenColourMode& c) {
  return "adapter " + std::to_string(static_cast<int>(c.adapter)) + " driver " + std::to_string(c.driver) + " mode " +
         std::to_string(c.mode);
}

// The registers differ between the two maps, yet both must lead to the same 16 visible colours, so
// the values behind the registers are checked along with the registers.
TEST(Palette, SixteenColourModesStartWithTheStandardColours) {
  for (const SixteenColourMode& c : kSixteenColourModes) {
    SCOPED_TRACE(Describe(c));
    Machine machine(c.adapter);
    machine.Open(c.driver, c.mode);
    for (int colour = 0; colour < 16; ++colour) {
      EXPECT_EQ(machine.graphics.ColourOfIndex(colour), kStandardColours[colour]) << "colour " << colour;
      EXPECT_EQ(machine.graphics.PaletteRegister(colour), c.map[colour]) << "colour " << colour;
    }
  }
}

// The program's shade palette: register i's DAC entry gets 64-3i, 3i+16, 3i+16.
TEST(Palette, DacEntriesNamedByTheRegistersRecolourTheirColours) {
  for (const SixteenColourMode& c : kSixteenColourModes) {
    // The rows on EGA adapters are skipped because those cards have no DAC to change. The EGA
    // driver on a VGA adapter stays in, as the adapter decides.
    if (c.adapter != Adapter::kVga) continue;
    SCOPED_TRACE(Describe(c));
    Machine machine(c.adapter);
    machine.Open(c.driver, c.mode);
    // Runs from (61, 19, 19) at i = 1 to (19, 61, 61) at i = 15, within six bits throughout.
    // Starting at 0 would give a red of 64, which no longer fits, so entry 0 is set to black
    // separately.
    for (int i = 1; i <= 15; ++i) machine.graphics.SetRGBPalette(c.map[i], 64 - 3 * i, 3 * i + 16, 3 * i + 16);
    machine.graphics.SetRGBPalette(0, 0, 0, 0);
    EXPECT_EQ(machine.graphics.ColourOfIndex(0), kBlack);
    for (int i = 1; i <= 15; ++i) {
      EXPECT_EQ(machine.graphics.ColourOfIndex(i), Scaled(64 - 3 * i, 3 * i + 16, 3 * i + 16)) << "colour " << i;
    }
  }
}

TEST(Palette, VgaDacMakesColourFifteenLightCyanIn640x350) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  Graphics& graphics = machine.graphics;
  // In this mode register 15 holds 63, so changing DAC entry 63 recolours colour 15.
  graphics.SetRGBPalette(63, 19, 61, 61);
  EXPECT_EQ(graphics.GraphResult(), grOk);
  EXPECT_EQ(graphics.ColourOfIndex(15), (Rgb{77, 247, 247}));
  // Intensities keep their low six bits.
  graphics.SetRGBPalette(63, 64 + 19, 128 + 61, 61);
  // 64 + 19 and 128 + 61 are reduced to 19 and 61, so the colour is the same as before.
  EXPECT_EQ(graphics.ColourOfIndex(15), (Rgb{77, 247, 247}));
  // Colour 14 goes through entry 62 and must not be touched by a change of its neighbour.
  EXPECT_EQ(graphics.ColourOfIndex(14), kStandardColours[14]);
}

// The registers of mode 0 hold 0 to 7 and 16 to 23. The call that recolours colour 15 in mode 1
// therefore reaches an entry that no colour uses here.
TEST(Palette, VgaDacEntryOutsideTheRegistersChangesNoColour) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 0);
  machine.graphics.SetRGBPalette(63, 19, 61, 61);
  for (int colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(machine.graphics.ColourOfIndex(colour), kStandardColours[colour]) << "colour " << colour;
  }
}

TEST(Palette, CardsWithoutDacIgnoreSetRgbPalette) {
  struct Case {
    Adapter adapter;
    int driver;
    int mode;
  };
  const Case cases[] = {{Adapter::kEga, kEga, 1},
                        {Adapter::kEga, kEga, 0},
                        {Adapter::kCga, kCga, 4},
                        {Adapter::kHercules, kHercMono, 0},
                        {Adapter::kPc3270, kPc3270, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("driver " + std::to_string(c.driver) + " mode " + std::to_string(c.mode));
    Machine machine(c.adapter);
    machine.Open(c.driver, c.mode);
    Graphics& graphics = machine.graphics;
    // The starting colours are recorded from the machine itself, since they differ from card to
    // card.
    Rgb before[16];
    for (int colour = 0; colour < 16; ++colour) before[colour] = graphics.ColourOfIndex(colour);
    // The entries include 0 and 1, the numbers of both colours in a two-colour mode, and 23 and
    // 63, to which the low and high maps send colour 15.
    for (int entry : {0, 1, 15, 23, 63}) graphics.SetRGBPalette(entry, 19, 61, 61);
    EXPECT_EQ(graphics.GraphResult(), grError);
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(graphics.ColourOfIndex(colour), before[colour]);
  }
  Machine ega(Adapter::kEga);
  ega.Open(kEga, 1);
  ega.graphics.SetRGBPalette(63, 19, 61, 61);
  // Register 15 holds 63 in this EGA mode too, so colour 15 would turn light cyan if the card had
  // a DAC.
  EXPECT_EQ(ega.graphics.ColourOfIndex(15), kWhite);
}

TEST(Palette, DacEntriesOutsideItsRangeAreRefused) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  // The DAC has 256 entries, so these are the nearest numbers outside it.
  for (int entry : {-1, 256}) {
    machine.graphics.SetRGBPalette(entry, 19, 61, 61);
    EXPECT_EQ(machine.graphics.GraphResult(), grError) << entry;
  }
  // A refused call must also leave the colours alone. If 256 wrapped round to 0, for example,
  // colour 0 would change.
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(machine.graphics.ColourOfIndex(colour), kStandardColours[colour]);
}

TEST(Palette, CgaPalettesOf320x200) {
  // One row per mode, holding colours 1 to 3; colour 0 is the black background and is checked
  // separately. Modes 2 and 3 use the darker forms of modes 0 and 1, each standard number less 8:
  // 10, 12, 14 become 2, 4, 6.
  const Rgb palettes[4][3] = {
      {kStandardColours[10], kStandardColours[12], kStandardColours[14]},
      {kStandardColours[11], kStandardColours[13], kStandardColours[15]},
      {kStandardColours[2], kStandardColours[4], kStandardColours[6]},
      {kStandardColours[3], kStandardColours[5], kStandardColours[7]},
  };
  for (Adapter adapter : {Adapter::kCga, Adapter::kMcga}) {
    for (int mode = 0; mode < 4; ++mode) {
      Machine machine(adapter);
      // The CGA driver is opened on both adapters, so an MCGA has to show the same palettes as a
      // real CGA.
      machine.Open(kCga, mode);
      EXPECT_EQ(machine.graphics.ColourOfIndex(0), kBlack) << "mode " << mode;
      for (int colour = 1; colour <= 3; ++colour) {
        EXPECT_EQ(machine.graphics.ColourOfIndex(colour), palettes[mode][colour - 1])
            << "adapter " << static_cast<int>(adapter) << " mode " << mode << " colour " << colour;
      }
    }
  }
}

TEST(Palette, TwoColourModesShowBlackAndWhite) {
  struct Case {
    Adapter adapter;
    int driver;
    int mode;
  };
  const Case cases[] = {{Adapter::kCga, kCga, 4},       {Adapter::kMcga, kMcga, 4},     {Adapter::kMcga, kMcga, 5},
                        {Adapter::kAtt400, kAtt400, 4}, {Adapter::kAtt400, kAtt400, 5}, {Adapter::kPc3270, kPc3270, 0},
                        {Adapter::kVga, kCga, 4}};
  for (const Case& c : cases) {
    Machine machine(c.adapter);
    machine.Open(c.driver, c.mode);
    EXPECT_EQ(machine.graphics.ColourOfIndex(0), kBlack) << "driver " << c.driver << " mode " << c.mode;
    EXPECT_EQ(machine.graphics.ColourOfIndex(1), kWhite) << "driver " << c.driver << " mode " << c.mode;
    // Only the lowest bit of the number counts in two colours, and 15 & 1 is 1.
    EXPECT_EQ(machine.graphics.ColourOfIndex(15), kWhite) << "colour 15 is colour 1 in two colours";
  }
}

TEST(Palette, MonochromeCardsShowALitPhosphor) {
  for (Adapter adapter : {Adapter::kHercules, Adapter::kEgaMono}) {
    Machine machine(adapter);
    // Asks for autodetection, so each card is opened with the driver chosen for it.
    machine.Open(kDetect, 0);
    const Rgb lit = machine.graphics.ColourOfIndex(1);
    EXPECT_EQ(machine.graphics.ColourOfIndex(0), kBlack);
    EXPECT_EQ(lit[1], 255) << "full green";
    EXPECT_LT(lit[0], lit[1]);
    // Equal red and blue below a full green give a green tint, without tying the test to one exact
    // shade.
    EXPECT_EQ(lit[0], lit[2]);
  }
}

// No palette registers lie in between: colour 15 uses DAC entry 15, where the 16-colour VGA mode
// above needs entry 63.
TEST(Palette, Ibm8514IndexesTheDacDirectly) {
  Machine machine(Adapter::kIbm8514);
  machine.Open(kIbm8514, 0);
  Graphics& graphics = machine.graphics;
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(graphics.ColourOfIndex(colour), kStandardColours[colour]);
  EXPECT_EQ(graphics.ColourOfIndex(255), kWhite) << "the default drawing colour is white";
  graphics.SetRGBPalette(200, 1, 2, 3);
  // 1, 2 and 3 scale to 4.05, 8.1 and 12.1, which round to 4, 8 and 12.
  EXPECT_EQ(graphics.ColourOfIndex(200), (Rgb{4, 8, 12}));
  graphics.SetRGBPalette(15, 19, 61, 61);
  EXPECT_EQ(graphics.ColourOfIndex(15), (Rgb{77, 247, 247}));
}

TEST(Palette, RenderedPageShowsTheVisiblePageThroughThePalette) {
  Machine machine(Adapter::kVga);
  machine.Open(kVga, 1);
  Graphics& graphics = machine.graphics;
  // The palette is changed before anything is drawn; the page stores colour numbers, and
  // RenderVisiblePage turns them into RGB.
  graphics.SetRGBPalette(63, 19, 61, 61);
  graphics.SetColor(15);
  const PointType line[] = {{3, 2}, {5, 2}};
  graphics.DrawPoly(2, line);
  graphics.SetActivePage(1);
  // Marks the top left pixel of the hidden page in colour 4, which is (170, 0, 0), so the two
  // pages can be told apart at a single point.
  graphics.SetColor(4);
  const PointType other[] = {{0, 0}, {0, 0}};
  graphics.DrawPoly(2, other);
  const RgbImage image = graphics.RenderVisiblePage();
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 350);
  ASSERT_EQ(image.rgb.size(), 640u * 350u * 3u);
  auto pixel = [&image](int x, int y) {
    // Rows follow each other from the top with three bytes per pixel, so (3, 2) starts at (2 * 640
    // + 3) * 3 = 3849.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return Rgb{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
  };
  EXPECT_EQ(pixel(3, 2), (Rgb{77, 247, 247}));
  EXPECT_EQ(pixel(5, 2), (Rgb{77, 247, 247}));
  // The line ends at x = 5 inclusive, so this is the first pixel beyond it.
  EXPECT_EQ(pixel(6, 2), kBlack);
  EXPECT_EQ(pixel(0, 0), kBlack) << "page 1 is not on view";
  graphics.SetVisualPage(1);
  // Byte 0 is the red part of pixel (0, 0), which now comes from the mark on page 1.
  EXPECT_EQ(graphics.RenderVisiblePage().rgb[0], 170);
}

}  // namespace
}  // namespace veltrix::platform::testing
