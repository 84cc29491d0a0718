// What the display shows, as a picture and as text: for @snap, for the window
// and the web page, and for the text left on the screen when the program ends.
#pragma once

#include <string>

#include "platform/pc.h"

namespace veltrix::host {

// The visual graphics page at the mode's resolution, or the text screen at 720x400.
platform::RgbImage VisibleScreen(const platform::Pc& pc);

// The 25 rows of 80 characters, trailing blanks kept, each ending with "\n".
std::string TextScreenRows(const platform::Console& console);

// The rows up to the last one that is not blank, trailing blanks trimmed,
// each ending with "\n"; empty when the screen is blank.
std::string FinalText(const platform::Console& console);

}  // namespace veltrix::host
