// Checks the page's arguments before the programs' own parser reads them; the
// parser then checks the adapter's name and the seed's number.
#include "web/page_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/text_case.h"

namespace veltrix::web {
namespace {

// The words the program reads as its first parameter to choose the graphics.
constexpr std::array<std::string_view, 8> kModeWords{"MAN", "CGA", "EGA", "VGA", "VGA0", "VGA1", "VGA2", "HERC"};

// The options a setting of the address becomes.
constexpr std::array<std::string_view, 3> kPageOptions{"--adapter", "--seed", "--keys"};

// At most 60 characters of what is refused, as the key scripts' messages quote.
std::string Quoted(const std::string& text) {
  constexpr std::size_t kLongest = 60;
  return "\"" + text.substr(0, kLongest) + (text.size() > kLongest ? "...\"" : "\"");
}

bool IsModeWord(const std::string& word) {
  return std::find(kModeWords.begin(), kModeWords.end(), platform::UpperCase(word)) != kModeWords.end();
}

bool IsPageOption(const std::string& argument) {
  return std::find(kPageOptions.begin(), kPageOptions.end(), argument) != kPageOptions.end();
}

void CheckOption(const std::string& option, const std::string* value) {
  if (!IsPageOption(option)) throw host::CommandLineError("the page sets no option " + Quoted(option));
  if (!value) throw host::CommandLineError("option " + option + " needs a value");
  if (option == "--keys" && *value != kPageScriptFile) {
    throw host::CommandLineError("the page reads its key script only from " + std::string(kPageScriptFile) + ", not " +
                                 Quoted(*value));
  }
}

void CheckMode(const std::string& word, bool modeGiven) {
  std::string words;
  for (std::string_view mode : kModeWords) words += (words.empty() ? "" : ", ") + std::string(mode);
  if (!IsModeWord(word)) throw host::CommandLineError("mode " + Quoted(word) + " is not one of " + words);
  if (modeGiven) throw host::CommandLineError("the page passes one mode, not also " + Quoted(word));
}

}  // namespace

host::HostOptions PageOptions(const std::vector<std::string>& arguments) {
  bool modeGiven = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (argument.starts_with("-")) {
      const bool hasValue = index + 1 < arguments.size();
      CheckOption(argument, hasValue ? &arguments[index + 1] : nullptr);
      ++index;
    } else {
      CheckMode(argument, modeGiven);
      modeGiven = true;
    }
  }
  return host::ParseCommandLine(arguments);
}

}  // namespace veltrix::web
