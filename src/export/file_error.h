// The file error screen and the words for DOS and run-time error numbers.
#pragma once

#include <string>

#include "platform/dos.h"

namespace veltrix {

struct Program;

std::string ErrorMessage(int number);
// Closes the export's scene file (its result discarded), shows the number, its
// words and the name cut to 80 characters, waits for a key and returns to the figure.
void ShowFileError(Program& program, platform::TextFile& sceneFile, int number, const std::string& fileName);
// The same screen when no scene file is open.
void ShowFileError(Program& program, int number, const std::string& fileName);
// The way back from the export's text screens to the figure, drawn on the next page.
void ReturnFromFileScreen(Program& program);

}  // namespace veltrix
