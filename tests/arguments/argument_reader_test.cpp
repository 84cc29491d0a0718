// The reader of argument lists: both spellings of a value, flags, short
// options, positional arguments, and each fault, where the reading ends.
#include "arguments/argument_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace veltrix::arguments {
namespace {

// The entry numbers stand for what a program would do with each option.
constexpr std::array<Option<int>, 3> kOptions{{{"--flag", false, 1}, {"--value", true, 2}, {"-o", true, 3}}};

// One argument as read, in words; the option named is the table's own entry.
std::string Shown(const Argument<int>& argument) {
  const std::string text(argument.text);
  switch (argument.kind) {
    case Kind::kOption:
      return "option " + std::to_string(argument.option->apply) + " '" + std::string(argument.value) + "'";
    case Kind::kPositional: return "positional '" + text + "'" + (argument.option ? " with an option" : "");
    case Kind::kUnknownOption:
      return "unknown " + std::string(argument.name) + " in '" + text + "'" +
             (argument.option ? " with an option" : "");
    case Kind::kMissingValue: return "missing " + std::to_string(argument.option->apply);
    case Kind::kUnwantedValue: return "unwanted " + std::to_string(argument.option->apply) + " in '" + text + "'";
  }
  return "";
}

std::vector<std::string> Read(const std::vector<std::string>& arguments, std::string_view prefix) {
  std::vector<std::string> shown;
  for (const Argument<int>& argument : ReadArguments(arguments, prefix, std::span(kOptions))) {
    shown.push_back(Shown(argument));
  }
  return shown;
}

struct Case {
  std::vector<std::string> arguments;
  std::string_view prefix;
  std::vector<std::string> read;
};

class ReadArgumentsTest : public testing::TestWithParam<Case> {};

TEST_P(ReadArgumentsTest, ReadsInOrderAndEndsAtTheFirstFault) {
  EXPECT_EQ(Read(GetParam().arguments, GetParam().prefix), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadArgumentsTest,
    testing::Values(
        Case{{}, "--", {}},
        Case{{"--flag", "--value", "7", "--value=8"}, "--", {"option 1 ''", "option 2 '7'", "option 2 '8'"}},
        // A value is the next argument whatever it begins with, and goes up to the end after the first '='.
        Case{{"--value", "--flag", "--value=a=b"}, "--", {"option 2 '--flag'", "option 2 'a=b'"}},
        Case{{"--flag", "--value"}, "--", {"option 1 ''", "missing 2"}},
        Case{{"--value=", "--flag"}, "--", {"missing 2"}}, Case{{"--value", "", "--flag"}, "--", {"missing 2"}},
        Case{{"--flag=1", "--flag"}, "--", {"unwanted 1 in '--flag=1'"}},
        Case{{"--flag="}, "--", {"unwanted 1 in '--flag='"}},
        Case{{"--bogus=1", "--flag"}, "--", {"unknown --bogus in '--bogus=1'"}},
        // Names match whole and in their case; there is no "--" to end the options.
        Case{{"--fla"}, "--", {"unknown --fla in '--fla'"}}, Case{{"--FLAG"}, "--", {"unknown --FLAG in '--FLAG'"}},
        Case{{"--", "x"}, "--", {"unknown -- in '--'"}},
        Case{
            {"x", "-o", "-", "", "=y", "--flag"},
            "--",
            {"positional 'x'", "positional '-o'", "positional '-'", "positional ''", "positional '=y'", "option 1 ''"}},
        // With one dash as the prefix, short options take values in both spellings.
        Case{{"-o", "out", "-o=x", "x", "--flag"},
             "-",
             {"option 3 'out'", "option 3 'x'", "positional 'x'", "option 1 ''"}},
        Case{{"-ofile"}, "-", {"unknown -ofile in '-ofile'"}}, Case{{"-", "x"}, "-", {"unknown - in '-'"}},
        Case{{"-=x"}, "-", {"unknown - in '-=x'"}}, Case{{"-o"}, "-", {"missing 3"}}));

}  // namespace
}  // namespace veltrix::arguments
