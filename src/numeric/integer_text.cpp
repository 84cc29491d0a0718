// A plain decimal integer, as the error screen writes error numbers.
#include <string>

#include "numeric/decimal_text.h"

namespace veltrix {

std::string IntegerToText(std::int32_t value) { return std::to_string(value); }

}  // namespace veltrix
