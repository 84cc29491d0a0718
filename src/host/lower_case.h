// Case-insensitive names (keys, directives, adapters) are compared in lower case.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace veltrix::host {

inline std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  return lower;
}

}  // namespace veltrix::host
