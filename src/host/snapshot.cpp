// Snapshots of the display and the text screen's contents.
#include "host/snapshot.h"

#include "host/text_render.h"

namespace veltrix::host {
namespace {

// Turns the emulated display into a picture or text; both text forms read console rows counted
// from 1, and FinalText trims through TrimmedRow what TextScreenRows keeps.
std::string TrimmedRow(const platform::Console& console, int row) {
  std::string text = console.RowText(row);
  // In a blank row the search gives npos, and npos + 1 wraps to 0, erasing everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

platform::RgbImage VisibleScreen(const platform::Pc& pc) {
  if (pc.display == platform::DisplayKind::kGraphics) return pc.graphics.RenderVisiblePage();
  return RenderTextScreen(pc.console);
}

std::string TextScreenRows(const platform::Console& console) {
  std::string text;
  for (int row = 1; row <= platform::kTextRows; ++row) text += console.RowText(row) + "\n";
  return text;
}

std::string FinalText(const platform::Console& console) {
  int lastRow = platform::kTextRows;
  while (lastRow >= 1 && TrimmedRow(console, lastRow).empty()) --lastRow;
  std::string text;
  for (int row = 1; row <= lastRow; ++row) text += TrimmedRow(console, row) + "\n";
  return text;
}

}  // namespace veltrix::host
