// The file error screen and the words for DOS and run-time error numbers.
#pragma once

#include <string>

namespace veltrix {

struct Program;

std::string ErrorMessage(int number);
void ShowFileError(Program& program, int number, const std::string& fileName);

}  // namespace veltrix
