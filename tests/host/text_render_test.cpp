// The text screen's colours and the console font compiled from Terminus.
#include "host/text_render.h"

#include <gtest/gtest.h>

#include <vector>

#include "host_test_support.h"

namespace veltrix::host {
namespace {

// Bits 0, 1 and 2 of the index add 0xAA of blue, green and red, and bit 3 adds 0x55 to all three:
// 9 is 8 + 1 and gives 55 55 FF. Index 6 is the exception, brown with its green halved to 0x55
// where the rule would give AA AA 00.
TEST(TextColours, AreTheSixteenCgaColours) {
  const std::array<Rgb, 16> expected{{
      {0x00, 0x00, 0x00},
      {0x00, 0x00, 0xAA},
      {0x00, 0xAA, 0x00},
      {0x00, 0xAA, 0xAA},
      {0xAA, 0x00, 0x00},
      {0xAA, 0x00, 0xAA},
      {0xAA, 0x55, 0x00},
      {0xAA, 0xAA, 0xAA},
      {0x55, 0x55, 0x55},
      {0x55, 0x55, 0xFF},
      {0x55, 0xFF, 0x55},
      {0x55, 0xFF, 0xFF},
      {0xFF, 0x55, 0x55},
      {0xFF, 0x55, 0xFF},
      {0xFF, 0xFF, 0x55},
      {0xFF, 0xFF, 0xFF},
  }};
  for (int index = 0; index < 16; ++index) EXPECT_EQ(TextColour(index), expected[index]) << index;
}

// Rows of glyphs as they stand in Lat15-Terminus16.psf, looked up through its Unicode table.
TEST(ConsoleFont, HoldsTheTerminusGlyphsOfCodePage437) {
  // A glyph is 16 rows from the top, one byte a row, with the highest bit at the left.
  const ConsoleGlyph letterA{0x00, 0x00, 0x3C, 0x42, 0x42, 0x42, 0x42, 0x7E,
                             0x42, 0x42, 0x42, 0x42, 0x00, 0x00, 0x00, 0x00};
  // Row 7 is set across all 8 pixels, so lines in neighbouring cells join without a gap.
  const ConsoleGlyph horizontalLine{0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
  const ConsoleGlyph lightShade{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22,
                                0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22};
  const ConsoleGlyph question{0x00, 0x00, 0x3C, 0x42, 0x42, 0x42, 0x04, 0x08,
                              0x08, 0x00, 0x08, 0x08, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(kConsoleFont['A'], letterA);
  EXPECT_EQ(kConsoleFont[0xC4], horizontalLine);  // U+2500
  EXPECT_EQ(kConsoleFont[0xB0], lightShade);      // U+2591
  EXPECT_EQ(kConsoleFont['?'], question);
  // A code whose character the font lacks falls back to the question mark and not to a blank cell.
  EXPECT_EQ(kConsoleFont[0xA9], question) << "U+2310 is not in the font";
  EXPECT_EQ(kConsoleFont[' '], ConsoleGlyph{});
}

// The kept picture after writes, cursor moves and blinks, and with the count
// of changes standing still while the cursor moves, equals the whole render.
TEST(TextScreenPicture, EqualsTheWholeRenderAtEveryStep) {
  testing_support::RunBody("", [](platform::Pc& pc) {
    platform::Console& console = pc.console;
    // One picture serves all the steps, because each Update builds on what the one before left; a
    // fresh picture would hide cells that were not redrawn.
    TextScreenPicture picture;
    auto expectWhole = [&](std::optional<TextCursor> cursor, const char* step) {
      const platform::RgbImage& kept = picture.Update(console, pc.displayChanges, cursor);
      EXPECT_TRUE(kept.rgb == RenderTextScreen(console, cursor).rgb) << step;
    };
    console.TextMode();
    console.Write("Hello");
    expectWhole(TextCursor{6, 1}, "first picture with the cursor");
    expectWhole(std::nullopt, "blink off");
    expectWhole(TextCursor{6, 1}, "blink on");
    // The cursor leaves column 6 for column 2, the e of Hello, while the count stands still, so
    // both cells must be redrawn on the cursor's account alone.
    expectWhole(TextCursor{2, 1}, "cursor onto a letter, count unchanged");
    expectWhole(TextCursor{80, 25}, "cursor to the last cell");
    // One past the last column and row, as positions count from 1 to 80 and 25. The cursor left
    // behind in the last cell still has to vanish.
    expectWhole(TextCursor{81, 26}, "cursor off the screen");
    console.GotoXY(10, 5);
    console.Write("\xC4\xC4 line");
    expectWhole(TextCursor{console.WhereX(), console.WhereY()}, "text written");
    expectWhole(std::nullopt, "blink off after the write");
    console.ClrEol();
    expectWhole(std::nullopt, "line cleared while the cursor is off");
  });
}

}  // namespace
}  // namespace veltrix::host
