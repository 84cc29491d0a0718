// The file error screen: the error by number and in words, the file name, a
// key to continue, and the way back to the figure.
#include "export/file_error.h"

#include "numeric/decimal_text.h"
#include "options/field_input.h"
#include "state/program.h"
#include "view/render.h"

namespace veltrix {

namespace {

// Turns an error number into words and shows them on a text screen that interrupts the figure. The
// full ShowFileError closes the scene file, prints the message, waits for a key and goes back
// through ReturnFromFileScreen; the shorter overload feeds it an unopened file. Because the return
// to the figure is part of showing the error, a caller must not make it a second time.
constexpr std::size_t kShownNameLength = 80;

// The text may be empty but not null, since ErrorMessage builds a std::string from it.
struct NumberedMessage {
  int number;
  const char* text;
};

// Kept: the run time's own words, capitalisation included.
constexpr NumberedMessage kMessages[] = {
    {-4, "equal current data File name"},
    {-3, ""},
    {-2, "Error reading data File"},
    {-1, ""},
    {1, "Invalid Dos Function code"},
    {2, "File not found or invalid filename"},
    {3, "Path not found"},
    {4, "too many open Files"},
    {5, "File access denied"},
    {6, "Invalid File handle"},
    {8, "not enough memory"},
    {12, "Invalid File access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk Write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open For input"},
    {105, "File not open For output"},
    {106, "Invalid numeric Format"},
    {150, "Disk is Write protected"},
    {152, "Drive is not ready"},
    {156, "Disk seek error"},
    {158, "Sector not found"},
    {159, "Out of Paper"},
    {160, "Error writing to Printer"},
    {200, "division by zero"},
    {201, "Range check error"},
    {202, "Stack overflow error"},
    {203, "Heap overflow error"},
    {204, "Invalid Pointer operation"},
    {205, "Floating point overflow"},
    {206, "Floating point underflow"},
    {207, "Invalid floating point operation"},
    {208, "Overlay manager not installed"},
    {209, "Overlay file read error"},
    {210, "Object not initialized"},
    {211, "Call to abstract method"},
    {212, "Stream registration error"},
    {213, "Collection index out of range"},
    {214, "Collection overflow error"},
    {215, "Arithmetic overflow error"},
    {216, "General Protection fault"},
    {1000, "Record too large"},
    {1001, "Record too small"},
    {1002, "Key too large"},
    {1003, "Record size mismatch"},
    {1004, "Key size mismatch"},
    {1005, "Memory overflow"},
};

}  // namespace

// Searches the table from the top, so its entries need no order. A listed number with an empty
// text, such as -1, gives an empty string; an unlisted one, such as 7, gives "Error result #7".
std::string ErrorMessage(int number) {
  for (const NumberedMessage& message : kMessages) {
    if (message.number == number) return message.text;
  }
  return "Error result #" + IntegerToText(number);
}

void ShowFileError(Program& program, platform::TextFile& sceneFile, int number, const std::string& fileName) {
  // Shorter names, the empty one included, pass whole; a name of 100 characters loses its last 20.
  const std::string shownName = fileName.substr(0, kShownNameLength);
  sceneFile.Close();
  sceneFile.IOResult();  // a failed close, of a file not open for one, is of no interest here
  platform::Console& console = program.pc.console;
  console.TextMode(3);
  console.WriteLn("DOS Error");
  // Number 2 reads "Error number 2: File not found or invalid filename".
  console.WriteLn("Error number " + IntegerToText(number) + ": " + ErrorMessage(number));
  console.WriteLn("encountered while trying to SAVE or LOAD file");
  console.WriteLn("'" + shownName + "'.");
  console.WriteLn();
  // The wait comes before the return to graphics, which would otherwise replace the message before
  // it could be read.
  PressAnyKey(program.pc);
  ReturnFromFileScreen(program);
}

// The local file was never opened; it is there so that both forms share one screen, and the result
// of closing it is discarded.
void ShowFileError(Program& program, int number, const std::string& fileName) {
  platform::TextFile noFile;
  ShowFileError(program, noFile, number, fileName);
}

// Also used by ExportScene after a finished or cancelled export. The graphics mode comes back
// first, as the text screen had replaced it; the page and the palette are set next, so that they
// are in place when the figure is redrawn.
void ReturnFromFileScreen(Program& program) {
  RestoreGraphicsMode(program);
  program.pc.graphics.SetVisualPage(program.currentPage);
  SetShadePalette(program);
  RedrawFrame(program);
}

}  // namespace veltrix
