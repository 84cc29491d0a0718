// The 80x25 text screen as a picture: 9x16 character cells through the console
// font, in the 16 colours of the CGA text attributes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "host/console_font.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace veltrix::host {

inline constexpr int kCellWidth = 9;
inline constexpr int kTextScreenWidth = platform::kTextColumns * kCellWidth;  // 720
inline constexpr int kTextScreenHeight = platform::kTextRows * kGlyphHeight;  // 400

using Rgb = std::array<std::uint8_t, 3>;

// Colour 0 to 15 of a text attribute: the low nibble is the foreground, bits 4
// to 6 the background; bit 7 (blink) is drawn steady.
Rgb TextColour(int index);

struct TextCursor {
  int column;  // 1-based, as the console counts
  int row;
  bool operator==(const TextCursor&) const = default;
};

// The cursor, when given, is drawn as an underline in the cell's foreground colour.
platform::RgbImage RenderTextScreen(const platform::Console& console, std::optional<TextCursor> cursor = std::nullopt);

// The text screen's picture kept for a window that shows it again and again:
// drawn whole only when the console's count of changes moved, otherwise only
// the cells the cursor left and entered are drawn again, so a blink costs two
// cells. The picture equals RenderTextScreen's.
class TextScreenPicture {
 public:
  const platform::RgbImage& Update(const platform::Console& console, std::uint64_t changes,
                                   std::optional<TextCursor> cursor);

 private:
  platform::RgbImage image_;
  std::optional<std::uint64_t> drawnChanges_;
  std::optional<TextCursor> drawnCursor_;
};

}  // namespace veltrix::host
