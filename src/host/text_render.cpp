// Rendering of the text screen cell by cell through the console font.
#include "host/text_render.h"

#include "host/console_font.h"

namespace veltrix::host {
namespace {

// Draws text cells into a picture of three bytes per pixel. RenderTextScreen sends every cell
// through DrawCell; TextScreenPicture keeps the result and, while the caller's change count stays
// the same, redraws just the cells the cursor left and entered. Both paths use DrawCell, which
// keeps their pixels equal.
constexpr std::array<Rgb, 16> kTextColours{{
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

constexpr int kCursorFirstRow = 14;  // the underline cursor of a colour adapter

// The ninth column is blank, except for the line-drawing codes, which reach
// into the next cell as on a real adapter.
bool RepeatsEighthColumn(std::uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

void PutPixel(platform::RgbImage& image, int x, int y, const Rgb& colour) {
  // Rows follow each other without padding: at width 720, x 9 and y 1 give (720 + 9) * 3 = 2187.
  std::size_t offset = (static_cast<std::size_t>(y) * image.width + x) * 3;
  image.rgb[offset] = colour[0];
  image.rgb[offset + 1] = colour[1];
  image.rgb[offset + 2] = colour[2];
}

void DrawCell(platform::RgbImage& image, const platform::TextCell& cell, int column, int row, bool withCursor) {
  std::uint8_t code = static_cast<std::uint8_t>(cell.character);
  const ConsoleGlyph& glyph = kConsoleFont[code];
  Rgb foreground = TextColour(cell.attribute & 0x0F);
  // Attribute 0x1E gives foreground 14 on background 1; 0x9E gives the same, as the mask drops bit
  // 7.
  Rgb background = TextColour((cell.attribute >> 4) & 0x07);
  for (int y = 0; y < kGlyphHeight; ++y) {
    std::uint8_t bits = glyph[y];
    bool underline = withCursor && y >= kCursorFirstRow;
    for (int x = 0; x < kCellWidth; ++x) {
      // In the ninth column, bit is 7 for a line-drawing code, repeating the glyph's last pixel,
      // and otherwise -1, which the test below treats as unlit before it could shift by a negative
      // count.
      int bit = x < kGlyphWidth ? x : (RepeatsEighthColumn(code) ? kGlyphWidth - 1 : -1);
      bool lit = underline || (bit >= 0 && (bits & (0x80 >> bit)) != 0);
      PutPixel(image, (column - 1) * kCellWidth + x, (row - 1) * kGlyphHeight + y, lit ? foreground : background);
    }
  }
}

// Update addresses cells by the cursor's own position, so one outside the screen must be skipped
// or PutPixel would write to the wrong place.
bool OnScreen(const TextCursor& cursor) {
  return cursor.column >= 1 && cursor.column <= platform::kTextColumns && cursor.row >= 1 &&
         cursor.row <= platform::kTextRows;
}

}  // namespace

Rgb TextColour(int index) { return kTextColours[static_cast<std::size_t>(index) & 0x0F]; }

platform::RgbImage RenderTextScreen(const platform::Console& console, std::optional<TextCursor> cursor) {
  platform::RgbImage image;
  image.width = kTextScreenWidth;
  image.height = kTextScreenHeight;
  image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
  for (int row = 1; row <= platform::kTextRows; ++row) {
    for (int column = 1; column <= platform::kTextColumns; ++column) {
      bool withCursor = cursor && cursor->column == column && cursor->row == row;
      DrawCell(image, console.Cell(column, row), column, row, withCursor);
    }
  }
  return image;
}

const platform::RgbImage& TextScreenPicture::Update(const platform::Console& console, std::uint64_t changes,
                                                    std::optional<TextCursor> cursor) {
  // drawnChanges_ starts empty and so differs from any count, even 0: the first call draws the
  // whole picture and gives image_ its size.
  if (drawnChanges_ != changes) {
    image_ = RenderTextScreen(console, cursor);
    drawnChanges_ = changes;
    drawnCursor_ = cursor;
    return image_;
  }
  if (drawnCursor_ == cursor) return image_;
  auto redrawCell = [&](const TextCursor& at, bool withCursor) {
    if (OnScreen(at)) DrawCell(image_, console.Cell(at.column, at.row), at.column, at.row, withCursor);
  };
  // The old cell is read from the console again, which restores it correctly only if the count
  // moves with every change of the contents.
  if (drawnCursor_) redrawCell(*drawnCursor_, false);
  if (cursor) redrawCell(*cursor, true);
  drawnCursor_ = cursor;
  return image_;
}

}  // namespace veltrix::host
