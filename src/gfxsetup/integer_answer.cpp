// Decimal integer answers of the set-up dialogue.
#include "gfxsetup/graphics_setup.h"

namespace veltrix {

// Turns a typed answer into a number digit by digit, under a limit that depends on the sign. The
// caller cannot tell a typed 0 from a refused answer.
int ReadIntegerAnswer(std::string_view answer) {
  const std::size_t start = answer.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  std::string_view digits = answer.substr(start);
  const bool negative = digits.front() == '-';
  if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  const int limit = negative ? 32768 : 32767;  // the 16-bit range
  int value = 0;
  for (const char digit : digits) {
    value = value * 10 + (digit - '0');
    // Tested after each digit, so value never grows near the limit of int.
    if (value > limit) return 0;
  }
  return negative ? -value : value;
}

}  // namespace veltrix
