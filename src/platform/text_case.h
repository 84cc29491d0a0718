// Case conversion of letters a to z and A to Z only, the same in every locale:
// keys, file names, adapter, key and option names all fold alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veltrix::platform {

// a to z become A to Z; every other code is unchanged.
inline constexpr std::uint8_t UpCase(std::uint8_t code) {
  return (code >= 'a' && code <= 'z') ? static_cast<std::uint8_t>(code - 'a' + 'A') : code;
}

// A to Z become a to z; every other code is unchanged.
inline constexpr std::uint8_t LowCase(std::uint8_t code) {
  return (code >= 'A' && code <= 'Z') ? static_cast<std::uint8_t>(code - 'A' + 'a') : code;
}

inline constexpr char UpCase(char character) { return static_cast<char>(UpCase(static_cast<std::uint8_t>(character))); }

inline constexpr char LowCase(char character) {
  return static_cast<char>(LowCase(static_cast<std::uint8_t>(character)));
}

inline std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& character : upper) character = UpCase(character);
  return upper;
}

inline std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) character = LowCase(character);
  return lower;
}

// Whether `text` begins with `lower` (written in lower case) in any case; no
// copy, so that a test of a long text costs only the prefix.
inline constexpr bool StartsWithInAnyCase(std::string_view text, std::string_view lower) {
  if (text.size() < lower.size()) return false;
  for (std::size_t index = 0; index < lower.size(); ++index) {
    if (LowCase(text[index]) != lower[index]) return false;
  }
  return true;
}

// Whether `text` is `lower` (written in lower case) in any case.
inline constexpr bool EqualsInAnyCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && StartsWithInAnyCase(text, lower);
}

}  // namespace veltrix::platform
