// The program: start-up, the first display, the main key loop, the help
// screen, the DOS shell and the exit.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

namespace veltrix {

struct Program;

// The whole run on the PC; returns after "Bye" or halts through the PC.
void RunVeltrix(platform::Pc& pc, const std::vector<std::string>& parameters);
// The same run on a program built by the caller, which can look at it afterwards.
void RunProgram(Program& program, const std::vector<std::string>& parameters);

void ShowHelp(Program& program);
void ShellToDos(Program& program);
void FirstDisplay(Program& program);
void MainLoop(Program& program);

// The version line of the help screen differs between the two builds.
const char* VersionLine();

}  // namespace veltrix
