// Steps that the start-up and several keys share: building the start figure,
// the way back from the help screen, and multiplying stored values.
#pragma once

#include <initializer_list>

#include "numeric/real.h"

namespace veltrix {

struct Program;

// 24 blanks and the text, 55 characters, written on the help screen's last row.
inline constexpr char kContinuePrompt[] = "                        Press any key to continue . . .";

// The current shape builder, with the move total that belongs to the fresh shape.
void BuildCurrentShape(Program& program);
// After the help screen: the prompt, one key into currentKey (both codes of an
// extended key), then graphics mode again with the shade palette and the pages.
void AwaitKeyAfterHelp(Program& program);
// Tells the front ends the figure on the screen: type, iterations, triangles, display mode.
void ReportFigure(Program& program);
// Multiplies each value by the factor, storing every product back.
void MultiplyReals(std::initializer_list<Real*> values, Wide factor);

}  // namespace veltrix
