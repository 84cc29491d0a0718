// The 80x25 text console: cells, cursor, output with wrap and scroll, line input.
// The cells are kept in graphics mode too, and are on view again in text mode.
#include "platform/console.h"

#include <algorithm>
#include <stdexcept>

#include "platform/pc.h"

namespace veltrix::platform {

namespace {

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kDelete = 127;
constexpr std::size_t kLongestLine = 255;

bool OnScreen(int column, int row) { return column >= 1 && column <= kTextColumns && row >= 1 && row <= kTextRows; }

std::size_t CellIndex(int column, int row) {
  return static_cast<std::size_t>(row - 1) * kTextColumns + static_cast<std::size_t>(column - 1);
}

// Control codes and Del are not part of a typed line.
bool Printable(std::uint8_t code) { return code >= 32 && code != kDelete; }

}  // namespace

void Console::TextMode(int) {
  pc_.display = DisplayKind::kText;
  ++pc_.displayChanges;
  cells_.fill(TextCell{});
  column_ = 1;
  row_ = 1;
}

void Console::GotoXY(int column, int row) {
  if (!OnScreen(column, row)) return;
  ++pc_.displayChanges;
  column_ = column;
  row_ = row;
}

void Console::ClrEol() {
  ++pc_.displayChanges;
  std::fill(cells_.begin() + CellIndex(column_, row_), cells_.begin() + CellIndex(kTextColumns, row_) + 1, TextCell{});
}

void Console::Write(std::string_view text) {
  for (char character : text) PutCharacter(character);
}

void Console::WriteLn(std::string_view text) {
  Write(text);
  column_ = 1;
  NewLine();
}

// Like the CRT unit, a character in column 80 moves the cursor at once to column 1
// of the next row (scrolling at row 25), so the cursor always stands on a cell.
void Console::PutCharacter(char character) {
  if (static_cast<std::uint8_t>(character) != kBell) ++pc_.displayChanges;
  switch (static_cast<std::uint8_t>(character)) {
    case kBell: return;
    case kBackspace:
      if (column_ > 1) --column_;
      return;
    case kLineFeed: NewLine(); return;
    case kCarriageReturn: column_ = 1; return;
    default: break;
  }
  cells_[CellIndex(column_, row_)] = TextCell{character, kDefaultAttribute};
  if (++column_ <= kTextColumns) return;
  column_ = 1;
  NewLine();
}

void Console::NewLine() {
  ++pc_.displayChanges;
  if (row_ < kTextRows) {
    ++row_;
    return;
  }
  std::copy(cells_.begin() + kTextColumns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kTextColumns, cells_.end(), TextCell{});
}

std::string Console::ReadLn() {
  std::string line;
  while (true) {
    const std::uint8_t code = pc_.keyboard.ReadKey();
    if (code == 0) {
      pc_.keyboard.ReadKey();  // an extended key edits nothing; its scan code goes with it
    } else if (code == kCarriageReturn) {
      WriteLn();
      return line;
    } else if (code == kBackspace) {
      EraseLastCharacter(line);
    } else if (Printable(code) && line.size() < kLongestLine) {
      line += static_cast<char>(code);
      PutCharacter(static_cast<char>(code));
    }
  }
}

// The cursor steps back over a wrap to column 80 of the row above.
void Console::EraseLastCharacter(std::string& line) {
  if (line.empty()) return;
  ++pc_.displayChanges;
  line.pop_back();
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    column_ = kTextColumns;
    --row_;
  }
  cells_[CellIndex(column_, row_)] = TextCell{};
}

void Console::Delay(unsigned milliseconds) { pc_.host.Pause(pc_, milliseconds); }

const TextCell& Console::Cell(int column, int row) const {
  if (!OnScreen(column, row)) throw std::out_of_range("text cell outside the screen");
  return cells_[CellIndex(column, row)];
}

std::string Console::RowText(int row) const {
  std::string text;
  text.reserve(kTextColumns);
  for (int column = 1; column <= kTextColumns; ++column) text += Cell(column, row).character;
  return text;
}

}  // namespace veltrix::platform
