// In-place field editors of the text screens: the value is shown where the
// cursor stands, typed over, and the final value is written back in place.
#include "options/field_input.h"

#include "numeric/decimal_text.h"
#include "platform/keys.h"
#include "platform/text_case.h"

namespace veltrix {

namespace {

constexpr std::size_t kLongestText = 255;

// The line end of ReadLn moved the cursor down a row; this is the row typed on.
int RowOfTypedLine(const platform::Console& console) { return console.WhereY() - 1; }

}  // namespace

void WriteNumber(platform::Pc& pc, Real value, int decimals) { pc.console.Write(FixedNumber(Widen(value), decimals)); }

Real EditNumber(platform::Pc& pc, Real value, int decimals) {
  platform::Console& console = pc.console;
  const int column = console.WhereX();
  int row = console.WhereY();
  WriteNumber(pc, value, decimals);
  console.GotoXY(column, row);
  const std::string line = console.ReadLn();
  row = RowOfTypedLine(console);
  if (!line.empty()) {
    // Kept: a line that is not a number, a trailing blank too, gives 0 without a second attempt.
    value = ParseNumber(line).value_or(Real{});
  }
  console.GotoXY(column, row);
  WriteNumber(pc, value, decimals);
  console.Write("            ");
  console.WriteLn();
  return value;
}

std::uint8_t EditLetter(platform::Pc& pc, std::uint8_t defaultLetter) {
  platform::Console& console = pc.console;
  const int column = console.WhereX();
  const int row = console.WhereY();
  console.Write(std::string(1, static_cast<char>(defaultLetter)));
  console.GotoXY(column, row);
  pc.keyboard.WaitUntilKeyWaiting();
  const std::uint8_t code = pc.keyboard.ReadKey();
  platform::FollowExtendedKey(pc.keyboard, code);  // the scan code of an extended key is dropped
  const std::uint8_t answer = code == platform::kReturnCode ? defaultLetter : platform::UpCase(code);
  console.GotoXY(column, row);
  console.Write(std::string(1, static_cast<char>(answer)));
  return answer;
}

std::string EditText(platform::Pc& pc, const std::string& defaultText) {
  platform::Console& console = pc.console;
  const std::string shown = defaultText.substr(0, kLongestText);
  const int column = console.WhereX();
  const int row = console.WhereY();
  console.Write(shown);
  console.GotoXY(column, row);
  const std::string line = console.ReadLn();
  std::string result = line.empty() ? shown : line;
  console.GotoXY(column, RowOfTypedLine(console));
  console.Write(result);
  // Kept: five blanks only, so a much shorter answer leaves the end of the default on the screen.
  console.Write("     ");
  console.WriteLn();
  return result;
}

void PressAnyKey(platform::Pc& pc) {
  pc.console.Write("Press any key to continue . . . ");
  platform::WaitForKey(pc);
}

}  // namespace veltrix
