// Reading an argument list against a program's table of options: "--name
// VALUE", "--name=VALUE", flags and short options such as "-o FILE". What the
// values mean, and the words of every message, stay the program's own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::arguments {

// One option of a program's table; `Apply` is what the program does with it.
template <typename Apply>
struct Option {
  std::string_view name;  // as written, dashes included: "--seed", "-o"
  bool takesValue;
  Apply apply;
};

enum class Kind {
  kOption,         // an option of the table, with its value if it takes one
  kPositional,     // an argument that does not begin with the option prefix
  kUnknownOption,  // begins with the prefix, but no option of the table has its name
  kMissingValue,   // an option that takes a value, last or with an empty one
  kUnwantedValue,  // an option that takes none, written with '='
};

template <typename Apply>
struct Argument {
  Kind kind;
  std::string_view text;                  // the argument as given
  std::string_view name;                  // of an option: the text up to its first '='
  const Option<Apply>* option = nullptr;  // the table's entry of that name
  std::string_view value;                 // of kOption: empty for an option without one
};

// An argument split at its first '=': "--seed=7" is the name "--seed" with
// the value "7" attached.
struct Spelling {
  std::string_view name;
  std::optional<std::string_view> attached;
};
Spelling SpellingOf(std::string_view argument);

// What an option argument turned out to be, once the table told whether its
// name takes a value (nothing: no option has that name). `next` is the
// argument after it, or null; `usesNext` when the value is that argument.
struct OptionReading {
  Kind kind;
  std::string_view value;
  bool usesNext = false;
};
OptionReading ReadOption(const Spelling& spelling, std::optional<bool> takesValue, const std::string* next);

// Reads `arguments` in order. One that begins with `optionPrefix` is an
// option, looked up by its name in `options`; an option that takes a value
// has the one attached with '=', or else the next argument, whatever it
// begins with. There is no "--" to end the options. The list ends at the
// first fault (an unknown option may or may not have taken a value), so a
// program that acts on each argument in turn meets the faults among its own
// refusals of values in the order of the arguments. Every text read is a view
// of a string of `arguments`.
template <typename Apply, std::size_t Extent>
std::vector<Argument<Apply>> ReadArguments(const std::vector<std::string>& arguments, std::string_view optionPrefix,
                                           std::span<const Option<Apply>, Extent> options) {
  std::vector<Argument<Apply>> read;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view text = arguments[index];
    if (!text.starts_with(optionPrefix)) {
      read.push_back({Kind::kPositional, text, {}, nullptr, {}});
      continue;
    }
    const Spelling spelling = SpellingOf(text);
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&spelling](const Option<Apply>& option) { return option.name == spelling.name; });
    const Option<Apply>* option = found == options.end() ? nullptr : &*found;
    const std::string* next = index + 1 < arguments.size() ? &arguments[index + 1] : nullptr;
    const OptionReading reading = ReadOption(spelling, option ? std::optional(option->takesValue) : std::nullopt, next);
    if (reading.usesNext) ++index;
    read.push_back({reading.kind, text, spelling.name, option, reading.value});
    if (reading.kind != Kind::kOption) break;
  }
  return read;
}

}  // namespace veltrix::arguments
