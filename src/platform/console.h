// The 80x25 colour text console: cells with attributes, a cursor, line output
// with wrap and scroll, line input with echo, and Delay.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::platform {

class Pc;

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;
inline constexpr std::uint8_t kDefaultAttribute = 0x07;  // light grey on black

struct TextCell {
  char character = ' ';
  std::uint8_t attribute = kDefaultAttribute;
};

class Console {
 public:
  explicit Console(Pc& pc) : pc_(pc) {}

  // Text mode 3: the display shows the text screen, which is cleared; cursor at (1, 1).
  void TextMode(int mode = 3);
  void GotoXY(int column, int row);  // 1-based; out-of-range positions are ignored
  int WhereX() const { return column_; }
  int WhereY() const { return row_; }
  void ClrEol();
  void Write(std::string_view text);  // wraps at column 80, scrolls at row 25
  void WriteLn(std::string_view text = {});
  // Echoes from the cursor; Backspace erases, Return ends and moves to column 1
  // of the next row. At most 255 characters.
  std::string ReadLn();
  void SetDirectVideo(bool direct) { directVideo_ = direct; }
  bool DirectVideo() const { return directVideo_; }
  void Delay(unsigned milliseconds);

  const TextCell& Cell(int column, int row) const;  // 1-based
  std::string RowText(int row) const;               // 80 characters

 private:
  void PutCharacter(char character);
  void NewLine();  // down a row, scrolling at the bottom; the column stays
  void EraseLastCharacter(std::string& line);

  Pc& pc_;
  std::array<TextCell, kTextColumns * kTextRows> cells_{};
  int column_ = 1;
  int row_ = 1;
  bool directVideo_ = true;
};

}  // namespace veltrix::platform
