// In-place field editors of the text screens: numbers, one-letter answers and
// lines of text, edited where the cursor stands.
#pragma once

#include <cstdint>
#include <string>

#include "numeric/real.h"
#include "platform/pc.h"

namespace veltrix {

void WriteNumber(platform::Pc& pc, Real value, int decimals);
Real EditNumber(platform::Pc& pc, Real value, int decimals);
std::uint8_t EditLetter(platform::Pc& pc, std::uint8_t defaultLetter);
std::string EditText(platform::Pc& pc, const std::string& defaultText);
void PressAnyKey(platform::Pc& pc);

}  // namespace veltrix
