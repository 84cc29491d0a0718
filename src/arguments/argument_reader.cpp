// The part of reading an argument list that needs no table: splitting an
// option at its '=' and finding its value.
#include "arguments/argument_reader.h"

namespace veltrix::arguments {

Spelling SpellingOf(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

OptionReading ReadOption(const Spelling& spelling, std::optional<bool> takesValue, const std::string* next) {
  if (!takesValue) return {Kind::kUnknownOption, {}};
  if (!*takesValue) return {spelling.attached ? Kind::kUnwantedValue : Kind::kOption, {}};
  if (spelling.attached)
    return {spelling.attached->empty() ? Kind::kMissingValue : Kind::kOption, *spelling.attached, false};
  if (next == nullptr) return {Kind::kMissingValue, {}};
  return {next->empty() ? Kind::kMissingValue : Kind::kOption, *next, true};
}

}  // namespace veltrix::arguments
