// The key-script parser: every kind of key, modifiers, repetition, strings,
// comments, directives, and errors naming the line and the token.
#include "host/key_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/pc_keys.h"
#include "platform/us_layout.h"

namespace veltrix::host {
namespace {

using platform::KeyOfCharacter;
using Steps = std::vector<ScriptStep>;

// One token and what it must decode to. An ascii of 0 marks keys that give no character, such as
// the arrows, the function keys and the Alt letters; for these only the scan code tells which key
// it is.
struct KeyCase {
  const char* token;
  int ascii;
  int scan;
  // Holds only for a written "Shift+" prefix. The token "E" expects 'E' with shift false, because
  // the capital is already in its ascii code.
  bool shift;
  bool caps;
  std::uint32_t repetitions;
};

class SingleKeyToken : public testing::TestWithParam<KeyCase> {};

// The size and kind checks are ASSERTs because the lines after them index script[0] and keys[0]; a
// wrong parse ends the test there instead of reading past the end of a vector.
TEST_P(SingleKeyToken, GivesItsCodesModifiersAndCount) {
  const KeyCase& expected = GetParam();
  const Steps script = ParseKeyScript(expected.token);
  ASSERT_EQ(script.size(), 1u);
  ASSERT_EQ(script[0].kind, StepKind::kKeys);
  ASSERT_EQ(script[0].keys.size(), 1u);
  const ScriptKey& key = script[0].keys[0];
  EXPECT_EQ(key.code.ascii, expected.ascii);
  EXPECT_EQ(key.code.scan, expected.scan);
  EXPECT_EQ(key.shift, expected.shift);
  EXPECT_EQ(key.caps, expected.caps);
  EXPECT_EQ(script[0].repetitions, expected.repetitions);
}

// Punctuation that also belongs to the syntax is tested as a plain key. In "Shift++" the last plus
// is the key, in "**3" the first star is the key and the second starts the count, and a lone "@"
// is no directive. The hash sign needs the name Hash because it starts a comment. Names and
// prefixes ignore case, prefixes come in either order, and 99999 is the largest count, since the
// malformed scripts below refuse 100000.
INSTANTIATE_TEST_SUITE_P(
    Keys, SingleKeyToken,
    testing::Values(KeyCase{"e", 'e', 18, false, false, 1}, KeyCase{"E", 'E', 18, false, false, 1},
                    KeyCase{"q", 'q', 16, false, false, 1}, KeyCase{"m", 'm', 50, false, false, 1},
                    KeyCase{"[", '[', 26, false, false, 1}, KeyCase{"{", '{', 26, false, false, 1},
                    KeyCase{";", ';', 39, false, false, 1}, KeyCase{"1", '1', 2, false, false, 1},
                    KeyCase{"2", '2', 3, false, false, 1}, KeyCase{"0", '0', 11, false, false, 1},
                    KeyCase{"/", '/', 53, false, false, 1}, KeyCase{"@", '@', 3, false, false, 1},
                    KeyCase{"*", '*', 9, false, false, 1}, KeyCase{"+", '+', 13, false, false, 1},
                    KeyCase{"Return", 13, 28, false, false, 1}, KeyCase{"enter", 13, 28, false, false, 1},
                    KeyCase{"ESC", 27, 1, false, false, 1}, KeyCase{"Space", 32, 57, false, false, 1},
                    KeyCase{"Backspace", 8, 14, false, false, 1}, KeyCase{"Tab", 9, 15, false, false, 1},
                    KeyCase{"Up", 0, 72, false, false, 1}, KeyCase{"down", 0, 80, false, false, 1},
                    KeyCase{"Left", 0, 75, false, false, 1}, KeyCase{"RIGHT", 0, 77, false, false, 1},
                    KeyCase{"PgUp", 0, 73, false, false, 1}, KeyCase{"PgDn", 0, 81, false, false, 1},
                    KeyCase{"Home", 0, 71, false, false, 1}, KeyCase{"End", 0, 79, false, false, 1},
                    KeyCase{"Ins", 0, 82, false, false, 1}, KeyCase{"Del", 0, 83, false, false, 1},
                    KeyCase{"F1", 0, 59, false, false, 1}, KeyCase{"f10", 0, 68, false, false, 1},
                    KeyCase{"F11", 0, 133, false, false, 1}, KeyCase{"F12", 0, 134, false, false, 1},
                    KeyCase{"Hash", '#', 4, false, false, 1}, KeyCase{"Alt+X", 0, 45, false, false, 1},
                    KeyCase{"alt+m", 0, 50, false, false, 1}, KeyCase{"Alt+Q", 0, 16, false, false, 1},
                    KeyCase{"Alt+L", 0, 38, false, false, 1}, KeyCase{"Shift+Up", 0, 72, true, false, 1},
                    KeyCase{"Caps+E", 'E', 18, false, true, 1}, KeyCase{"Shift+Caps+Up", 0, 72, true, true, 1},
                    KeyCase{"caps+shift+pgdn", 0, 81, true, true, 1}, KeyCase{"Shift++", '+', 13, true, false, 1},
                    KeyCase{"Up*20", 0, 72, false, false, 20}, KeyCase{"Return*5", 13, 28, false, false, 5},
                    KeyCase{"Shift+Right*3", 0, 77, true, false, 3}, KeyCase{"**3", '*', 9, false, false, 3},
                    KeyCase{"x*99999", 'x', 45, false, false, 99999}));

// Keeps only the characters of a step, with its keys listed once. Scan codes, modifiers and the
// repetition count are dropped, so tests that care about them check them separately.
std::vector<int> AsciiOf(const ScriptStep& step) {
  std::vector<int> codes;
  for (const ScriptKey& key : step.keys) codes.push_back(key.code.ascii);
  return codes;
}

// A quoted string is one step with one key per character, blanks included. 'A' keeps its capital
// in the ascii code while its scan code, 30, is that of the key itself.
TEST(KeyScriptStrings, TypeEachCharacterWithItsScanCode) {
  const Steps script = ParseKeyScript("\"Ab 1\"");
  ASSERT_EQ(script.size(), 1u);
  ASSERT_EQ(script[0].keys.size(), 4u);
  EXPECT_EQ(AsciiOf(script[0]), (std::vector<int>{'A', 'b', ' ', '1'}));
  EXPECT_EQ(script[0].keys[0].code.scan, 30);
  EXPECT_EQ(script[0].keys[2].code.scan, 57);
  EXPECT_EQ(script[0].keys[3].code.scan, 2);
}

TEST(KeyScriptStrings, ResolveEscapesAndKeepHashAndBlanks) {
  const Steps script = ParseKeyScript(R"("say \"#\" \\" Up)");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(AsciiOf(script[0]), (std::vector<int>{'s', 'a', 'y', ' ', '"', '#', '"', ' ', '\\'}));
  EXPECT_EQ(script[1].keys[0].code.scan, 72);
}

// The count belongs to the step and the keys are not multiplied: "ab"*3 stays two keys with
// repetitions 3. An empty string still counts as a step, one without keys.
TEST(KeyScriptStrings, RepeatAsAWholeAndMayBeEmpty) {
  const Steps script = ParseKeyScript("\"ab\"*3 \"\"");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(AsciiOf(script[0]), (std::vector<int>{'a', 'b'}));
  EXPECT_EQ(script[0].repetitions, 3u);
  EXPECT_TRUE(script[1].keys.empty());
}

TEST(KeyScriptComments, RunToTheEndOfTheLineOutsideStrings) {
  // Four steps remain: Up, the quoted hash, Right and Home. In Right#Esc the hash ends the token
  // without a blank before it, and the carriage return before a line feed must not become part of
  // Home.
  const Steps script = ParseKeyScript("Up # Down Left\n\"#\" Right#Esc\n# whole line\r\nHome\r\n");
  ASSERT_EQ(script.size(), 4u);
  EXPECT_EQ(script[0].keys[0].code.scan, 72);
  EXPECT_EQ(script[1].keys[0].code.ascii, '#');
  EXPECT_EQ(script[2].keys[0].code.scan, 77);
  EXPECT_EQ(script[3].keys[0].code.scan, 71);
}

// Directive names ignore case. @snap and @wait take one argument, so Esc on the same line is a
// step of its own, while @ahead takes the keys up to the end of its line or a comment.
TEST(KeyScriptDirectives, SnapWaitAndAheadInOrder) {
  const Steps script = ParseKeyScript("@snap first @WAIT 350 Esc\n@ahead Space x*2 \"ab\" # not c\n@Snap last");
  ASSERT_EQ(script.size(), 5u);
  EXPECT_EQ(script[0].kind, StepKind::kSnap);
  EXPECT_EQ(script[0].snapName, "first");
  EXPECT_EQ(script[1].kind, StepKind::kWait);
  EXPECT_EQ(script[1].milliseconds, 350u);
  EXPECT_EQ(script[2].keys[0].code.ascii, 27);
  EXPECT_EQ(script[3].kind, StepKind::kAhead);
  // Unlike an ordinary step, @ahead writes counts out: x*2 becomes two x keys, and the string's
  // characters follow in the same flat list.
  EXPECT_EQ(AsciiOf(script[3]), (std::vector<int>{' ', 'x', 'x', 'a', 'b'}));
  EXPECT_EQ(script[4].snapName, "last");
}

// A recording's name is held in snapName, the field that @snap uses too. @stop takes no argument.
// The second @record has no @stop after it and is still accepted, so the parser does not demand
// pairs.
TEST(KeyScriptDirectives, RecordAndStopMarkAPartOfTheRun) {
  std::vector<ScriptStep> script = ParseKeyScript("@record turn Right*3 @STOP\n@Record again Esc");
  ASSERT_EQ(script.size(), 5u);
  EXPECT_EQ(script[0].kind, StepKind::kRecord);
  EXPECT_EQ(script[0].snapName, "turn");
  EXPECT_EQ(script[2].kind, StepKind::kStop);
  EXPECT_EQ(script[3].kind, StepKind::kRecord);
  EXPECT_EQ(script[3].snapName, "again");
}

// Text with nothing but blanks, comments and line ends is valid and gives an empty list, not an
// error.
TEST(KeyScriptDirectives, AnEmptyScriptHasNoSteps) {
  EXPECT_TRUE(ParseKeyScript("").empty());
  EXPECT_TRUE(ParseKeyScript("  # nothing\n\n").empty());
}

// A script that must be refused, with the line, counted from 1, and the token that its error must
// report.
struct BadScript {
  const char* script;
  int line;
  const char* token;
};

class MalformedScript : public testing::TestWithParam<BadScript> {};

// FAIL is reached only if the parser accepts the script. Only KeyScriptError is caught, so an
// exception of another type also fails the test. The message must contain both the line and the
// token, not just offer them through the accessors.
TEST_P(MalformedScript, NamesTheLineAndTheToken) {
  const BadScript& bad = GetParam();
  try {
    ParseKeyScript(bad.script);
    FAIL() << "accepted: " << bad.script;
  } catch (const KeyScriptError& error) {
    EXPECT_EQ(error.Line(), bad.line);
    EXPECT_EQ(error.Token(), bad.token);
    std::string message = error.what();
    EXPECT_NE(message.find("line " + std::to_string(bad.line)), std::string::npos) << message;
    EXPECT_NE(message.find(bad.token), std::string::npos) << message;
  }
}

// What counts as the token depends on the error. A bad count or modifier names the whole token, as
// in Up*0. A bad argument names the argument, such as ../x, but a missing one names the directive.
// An unclosed string runs to the end of its line, hash included, and a bad escape ends the token
// right after it. @ahead refuses modifiers and any directive on its line.
INSTANTIATE_TEST_SUITE_P(Errors, MalformedScript,
                         testing::Values(BadScript{"Up\nFoo", 2, "Foo"}, BadScript{"Up Shift+", 1, "Shift+"},
                                         BadScript{"Alt+1", 1, "Alt+1"}, BadScript{"F13", 1, "F13"},
                                         BadScript{"\"abc", 1, "\"abc"},
                                         BadScript{"x\n\n  \"open # not a comment", 3, "\"open # not a comment"},
                                         BadScript{"\"a\\n\"", 1, "\"a\\n"}, BadScript{"\"ab\"c", 1, "\"ab\"c"},
                                         BadScript{"Up*0", 1, "Up*0"}, BadScript{"Up*x", 1, "Up*x"},
                                         BadScript{"Up*100000", 1, "Up*100000"}, BadScript{"\"ab\"*0", 1, "\"ab\"*0"},
                                         BadScript{"Esc\n@snap", 2, "@snap"}, BadScript{"@snap # name", 1, "@snap"},
                                         BadScript{"@snap ../x", 1, "../x"}, BadScript{"@wait", 1, "@wait"},
                                         BadScript{"@wait soon", 1, "soon"}, BadScript{"@wait -5", 1, "-5"},
                                         BadScript{"@ahead", 1, "@ahead"}, BadScript{"@ahead # keys", 1, "@ahead"},
                                         BadScript{"@ahead Shift+Up", 1, "Shift+Up"},
                                         BadScript{"@ahead a @snap x", 1, "@snap"}, BadScript{"@later 5", 1, "@later"},
                                         BadScript{"@record", 1, "@record"}, BadScript{"@record a/b", 1, "a/b"},
                                         BadScript{"@record ..", 1, ".."}, BadScript{"@ahead a @stop", 1, "@stop"}));

// NAME.gif must fit a file name (255 bytes), so the run never fails at @record for it.
TEST(KeyScriptErrors, ARecordingNameTooLongForAFileNameIsRefusedWhenRead) {
  // The four characters of ".gif" count too: 251 + 4 = 255 just fits, while the 252 letters below
  // make 256 and are refused.
  EXPECT_NO_THROW(ParseKeyScript("@record " + std::string(251, 'n')));
  try {
    ParseKeyScript("Up\n@record " + std::string(252, 'n'));
    FAIL() << "a name of 256 bytes with its extension was accepted";
  } catch (const KeyScriptError& error) {
    EXPECT_EQ(error.Line(), 2);
    EXPECT_NE(std::string(error.what()).find("too long"), std::string::npos) << error.what();
  }
}

// Callers can catch a bad script as std::invalid_argument without knowing the parser's own error
// type.
TEST(KeyScriptErrors, AreInvalidArguments) { EXPECT_THROW(ParseKeyScript("Nonsense"), std::invalid_argument); }

// Typed keys written back as a script: the script types exactly those keys again.
TEST(KeyScriptText, TypesTheSameKeysAgain) {
  std::vector<ScriptKey> keys;
  // Covers all 95 printable characters, from blank to tilde. Each optional is dereferenced
  // unchecked, so every one of them must have a key. The counter stops at 127, which still fits a
  // signed char.
  for (char character = 32; character <= 126; ++character) keys.push_back({*KeyOfCharacter(character)});
  for (const char* name : {"Return", "Esc", "Backspace", "Tab", "Up", "Down", "Left", "Right", "PgUp", "PgDn", "Home",
                           "End", "Ins", "Del", "F1", "F10", "F11", "F12"}) {
    keys.push_back({*NamedKey(name)});
  }
  for (char letter : {'A', 'm', 'Z'}) keys.push_back({*AltKeyOfLetter(letter)});
  // The quote and the hash have a meaning of their own in a script, so they are also tried with a
  // modifier. The two flags after the code are shift and then caps.
  keys.push_back({*KeyOfCharacter('"'), true, false});
  keys.push_back({*KeyOfCharacter('#'), false, true});
  keys.push_back({*NamedKey("Up"), true, true});
  keys.push_back({*KeyOfCharacter('e'), true});
  std::vector<ScriptKey> typed;
  for (const ScriptStep& step : ParseKeyScript(ScriptTextOfKeys(keys))) {
    ASSERT_EQ(step.kind, StepKind::kKeys);
    // The writer may join equal keys into one token with a count, so each step is unrolled before
    // comparing. The test checks the keys typed, not how the text groups them.
    for (std::uint32_t round = 0; round < step.repetitions; ++round)
      typed.insert(typed.end(), step.keys.begin(), step.keys.end());
  }
  // Must hold before the loop below, which indexes both lists by the positions of keys.
  ASSERT_EQ(typed.size(), keys.size()) << ScriptTextOfKeys(keys);
  for (std::size_t index = 0; index < keys.size(); ++index) {
    EXPECT_EQ(typed[index].code.ascii, keys[index].code.ascii) << index;
    EXPECT_EQ(typed[index].code.scan, keys[index].code.scan) << index;
    EXPECT_EQ(typed[index].shift, keys[index].shift) << index;
    EXPECT_EQ(typed[index].caps, keys[index].caps) << index;
  }
}

// Only neighbours that match in modifiers too are counted together: three Right keys become
// Right*3, and the shifted one after them starts a new token. Blank and hash are written by name,
// and the quote as an escaped string, which can carry a count as well.
TEST(KeyScriptText, NamesKeysAndCountsRuns) {
  ScriptKey right{*NamedKey("Right")};
  ScriptKey shiftedRight{*NamedKey("Right"), true};
  std::vector<ScriptKey> keys{{*KeyOfCharacter(' ')},
                              right,
                              right,
                              right,
                              shiftedRight,
                              {*KeyOfCharacter('#')},
                              {*KeyOfCharacter('"')},
                              {*KeyOfCharacter('"')},
                              {*NamedKey("Return")}};
  EXPECT_EQ(ScriptTextOfKeys(keys), "Space Right*3 Shift+Right Hash \"\\\"\"*2 Return");
  EXPECT_EQ(ScriptTextOfKeys({}), "");
}

// TokenOfKey returns no value for a stroke that no token can express, and ScriptTextOfKeys then
// skips it with its separator: such a stroke followed by x gives "x", without a leading blank.
TEST(KeyScriptText, LeavesOutStrokesNoTokenTypes) {
  // Shift with Tab reads as an extended key with Tab's scan code.
  EXPECT_FALSE(TokenOfKey({platform::ExtendedKey(platform::kScanTab)}).has_value());
  EXPECT_FALSE(TokenOfKey({platform::ExtendedKey(platform::kScanKeypad5)}).has_value());
  EXPECT_EQ(ScriptTextOfKeys({{platform::ExtendedKey(platform::kScanTab)}, {*KeyOfCharacter('x')}}), "x");
}

// A message repeats at most 60 characters of the token, control characters
// escaped, so no terminal sequence and no whole file reach the terminal.
TEST(KeyScriptErrors, QuoteTheTokenShortenedWithControlCharactersEscaped) {
  struct Case {
    std::string script;
    std::string token;
  };
  // Escapes are a backslash, an x and two lowercase hex digits, for DEL as well. The opening quote
  // counts towards the limit, so 59 letters follow it. The explicit length of 9 keeps the zero
  // byte inside the script; without it the string would end after "@snap a".
  const std::vector<Case> cases = {
      {"\x1b[2J", "\\x1b[2J"},
      {"Up\n\x7f\x01", "\\x7f\\x01"},
      {std::string(1000, 'q'), std::string(60, 'q') + "..."},
      {"\"" + std::string(70, 'a'), "\"" + std::string(59, 'a') + "..."},
      {std::string("@snap a\0b", 9), "a\\x00b"},
      {"@snap a\x01.png", "a\\x01.png"},
  };
  for (const Case& c : cases) {
    try {
      ParseKeyScript(c.script);
      ADD_FAILURE() << "accepted: " << c.token;
    } catch (const KeyScriptError& error) {
      // Token() returns the shortened and escaped form, not the raw text, and the message must end
      // with exactly that form.
      EXPECT_EQ(error.Token(), c.token);
      const std::string message = error.what();
      EXPECT_EQ(message.substr(message.size() - c.token.size()), c.token);
      // Where char is signed, bytes above 127 are negative; the test for k >= 0 keeps them from
      // being counted as control characters.
      EXPECT_EQ(std::count_if(message.begin(), message.end(), [](char k) { return k >= 0 && k < 32; }), 0) << c.token;
      EXPECT_LT(message.size(), 130u);
    }
  }
}

// Type-ahead beyond the 15 strokes of the keyboard buffer would be dropped
// anyway: the step keeps only those, whatever the counts.
TEST(KeyScriptAhead, KeepsNoMoreThanTheBufferHolds) {
  const Steps script = ParseKeyScript("@ahead \"abc\"*99999 \"xyz\"*99999\n@ahead a b");
  ASSERT_EQ(script.size(), 2u);
  std::vector<int> expected;
  // Fifteen strokes are five rounds of "abc", so nothing of "xyz" gets in. The second @ahead
  // starts with its own empty list and keeps both of its keys.
  for (int index = 0; index < 15; ++index) expected.push_back("abc"[index % 3]);
  EXPECT_EQ(AsciiOf(script[0]), expected);
  EXPECT_EQ(AsciiOf(script[1]), (std::vector<int>{'a', 'b'}));
  // A full list must not end the checking: Shift+Up can add no stroke any more, yet it is still
  // refused as a modified key.
  EXPECT_THROW(ParseKeyScript("@ahead \"abc\"*99999 Shift+Up"), KeyScriptError) << "every token is still checked";
}

// Reserves the full length first, so building the very long scripts below does not reallocate on
// the way. A count of 0 gives an empty string.
std::string Repeated(std::string_view part, std::size_t count) {
  std::string text;
  text.reserve(part.size() * count);
  for (std::size_t index = 0; index < count; ++index) text += part;
  return text;
}

// Long runs of every token form parse as short ones do: a run of prefixes
// costs its length, not its square, and a long string is kept whole.
TEST(KeyScriptLongTokens, ParseAsTheirShortForms) {
  struct Case {
    std::string script;
    int ascii;
    int scan;
    bool shift;
    bool caps;
    std::uint32_t repetitions;
  };
  // Repeated prefixes just set the same flag again. After the last "Shift+" of the fourth case,
  // "+*3" is the plus key with count 3. A count is judged by its value and not by its digits, so
  // 100000 zeros before a 5 mean 5. Quotes inside a comment open no string.
  const std::vector<Case> cases = {
      {Repeated("Shift+", 100000) + "a", 'a', 30, true, false, 1},
      {Repeated("sHiFt+CAPS+", 50000) + "up*7", 0, 72, true, true, 7},
      {Repeated("caps+", 100000) + "Alt+x", 0, 45, false, true, 1},
      {Repeated("Shift+", 100000) + "Shift++*3", '+', 13, true, false, 3},
      {"Up*" + std::string(100000, '0') + "5", 0, 72, false, false, 5},
      {"# " + std::string(1000000, '"') + "\nEsc", 27, 1, false, false, 1},
  };
  for (const Case& c : cases) {
    const Steps script = ParseKeyScript(c.script);
    // Messages here show just the first 40 characters, because the scripts run to a million
    // characters.
    ASSERT_EQ(script.size(), 1u) << c.script.substr(0, 40);
    ASSERT_EQ(script[0].keys.size(), 1u) << c.script.substr(0, 40);
    const ScriptKey& key = script[0].keys[0];
    EXPECT_EQ(key.code.ascii, c.ascii) << c.script.substr(0, 40);
    EXPECT_EQ(key.code.scan, c.scan) << c.script.substr(0, 40);
    EXPECT_EQ(key.shift, c.shift) << c.script.substr(0, 40);
    EXPECT_EQ(key.caps, c.caps) << c.script.substr(0, 40);
    EXPECT_EQ(script[0].repetitions, c.repetitions) << c.script.substr(0, 40);
  }
}

// Each part is seven characters of script and gives five keys, so the string yields a million
// keys. The count stays on the step and does not double the list.
TEST(KeyScriptLongTokens, ALongStringTypesEveryCharacterWithItsEscapesResolved) {
  const std::string body = Repeated(R"(ab\\\"c)", 200000);  // a, b, \, ", c
  const Steps script = ParseKeyScript("x\n\"" + body + "\"*2 Esc");
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[1].repetitions, 2u);
  ASSERT_EQ(script[1].keys.size(), 5u * 200000);
  const std::vector<int> expected{'a', 'b', '\\', '"', 'c'};
  for (std::size_t index = 0; index < script[1].keys.size(); ++index) {
    // An ASSERT stops at the first wrong key; an EXPECT could report up to a million of them.
    ASSERT_EQ(script[1].keys[index].code.ascii, expected[index % 5]) << index;
  }
  EXPECT_EQ(script[2].keys[0].code.ascii, 27);
}

TEST(KeyScriptLongTokens, ErrorsNameTheLineAndTheTokensStart) {
  const std::string prefixes = Repeated("Shift+", 100000);
  const std::string string = std::string(1000000, 'q');
  struct Case {
    std::string script;
    int line;
    std::string token;
  };
  // The quoted text is the token's start even when the fault lies far behind it: "Shift+" has six
  // characters, so the 60 shown are ten prefixes and Bogus does not appear. In the last case the
  // faulty token is short and quoted whole, although 100000 empty strings come before it on the
  // line.
  const std::vector<Case> cases = {
      {"Esc\n" + prefixes + "Bogus", 2, prefixes.substr(0, 60) + "..."},
      {prefixes + "Up*0", 1, prefixes.substr(0, 60) + "..."},
      {"a\nb\n\"" + string, 3, "\"" + string.substr(0, 59) + "..."},
      {"\"" + string + "\"x", 1, "\"" + string.substr(0, 59) + "..."},
      {"\"" + string + "\\n\"", 1, "\"" + string.substr(0, 59) + "..."},
      {"@" + string, 1, "@" + string.substr(0, 59) + "..."},
      {"@ahead " + Repeated("\"\"*99999 ", 100000) + "Shift+a", 1, "Shift+a"},
  };
  for (const Case& c : cases) {
    try {
      ParseKeyScript(c.script);
      ADD_FAILURE() << "accepted: " << c.token;
    } catch (const KeyScriptError& error) {
      EXPECT_EQ(error.Line(), c.line) << c.token;
      EXPECT_EQ(error.Token(), c.token);
      EXPECT_LT(std::string(error.what()).size(), 130u) << c.token;
    }
  }
}

// The empty strings stand for 100000 times 99999 rounds, about ten billion, that type nothing, so
// walking through them one by one would not end in reasonable time. The fifteen places then go to
// the long string's first characters, and the final a gets none.
TEST(KeyScriptLongTokens, AheadTakesTheFirstKeysOfALongStringAndSkipsEmptyOnes) {
  const Steps script =
      ParseKeyScript("@ahead " + Repeated("\"\"*99999 ", 100000) + "\"" + std::string(1000000, 'z') + "\"*99999 a");
  ASSERT_EQ(script.size(), 1u);
  EXPECT_EQ(AsciiOf(script[0]), std::vector<int>(15, 'z'));
}

// Both ranges are given with their ends, so lists of different length compare as unequal and
// nothing is read past the shorter one. Fields are compared one by one: a field not named here can
// differ without any test that uses this noticing.
bool SameSteps(const Steps& a, const Steps& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ScriptStep& x, const ScriptStep& y) {
    return x.kind == y.kind && x.repetitions == y.repetitions && x.snapName == y.snapName &&
           x.milliseconds == y.milliseconds &&
           std::equal(x.keys.begin(), x.keys.end(), y.keys.begin(), y.keys.end(),
                      [](const ScriptKey& k, const ScriptKey& l) {
                        return k.code.ascii == l.code.ascii && k.code.scan == l.code.scan && k.shift == l.shift &&
                               k.caps == l.caps;
                      });
  });
}

// Reading uses the script up, so it is taken by value and callers move theirs in. Each step goes
// through WithKeysListed before it is compared with parsed steps. The extra NextStep call checks
// that the end is lasting and not reported just once.
Steps Played(KeyScript script) {
  Steps steps;
  while (std::optional<ScriptStep> step = script.NextStep()) steps.push_back(WithKeysListed(*std::move(step)));
  EXPECT_FALSE(script.NextStep().has_value()) << "a script read to its end stays there";
  return steps;
}

// A run reads the checked text again step by step; it plays exactly the steps
// the whole text parses into, also after the script has moved (a short text
// lives inside its string, a long one on the heap).
TEST(KeyScriptPlayed, GivesTheParsedStepsInOrder) {
  // The texts cover a short script, every kind of separator, @ahead ended by a comment and by a
  // line end, a long string full of escapes, and a line of 2002 tokens.
  const std::vector<std::string> texts = {
      "a b",
      "Up*3 \"ab\" @snap one # Esc\n\n@wait 20 Shift+Caps+Left\r\n@ahead x*40 Space\n\"\" Return\n",
      "@ahead a # b\n@ahead c\nd",
      "\"say \\\"hi\\\" \\\\\"*3 \"\\\\\" \"" + Repeated("ab\\\"", 5000) + "\"",
      [] {
        std::string line = "x";
        for (int index = 0; index < 2000; ++index) line += " q";
        return line + " Esc";
      }(),
  };
  for (const std::string& text : texts) {
    const Steps parsed = ParseKeyScript(text);
    KeyScript script = KeyScript::OfText(text);
    // Move construction here and move assignment below are both used before the first step is
    // read, so a position or pointer still tied to the old object would show up as wrong steps.
    KeyScript moved = std::move(script);
    KeyScript again;
    again = std::move(moved);
    EXPECT_FALSE(again.empty()) << text;
    EXPECT_TRUE(SameSteps(Played(std::move(again)), parsed)) << text;
  }
}

// The first three lines are valid and the error is on the fourth. OfText must throw before it
// returns a script, so that none of the good steps can be played first.
TEST(KeyScriptPlayed, IsCheckedWholeBeforeAnyStepPlays) {
  try {
    KeyScript::OfText("Up Down\n@snap a\n\"" + std::string(100, 'x') + "\"\nReturn " + std::string(100, 'x'));
    FAIL() << "accepted a bad last line";
  } catch (const KeyScriptError& error) {
    EXPECT_EQ(error.Line(), 4);
    EXPECT_EQ(error.Token(), std::string(60, 'x') + "...");
  }
}

// Emptiness is about steps, not about text or keys: a script of comments is empty, while one that
// holds only an empty string is not. Playing an empty script gives no steps at once.
TEST(KeyScriptPlayed, IsEmptyOnlyWithoutAnyStep) {
  EXPECT_TRUE(KeyScript().empty());
  EXPECT_TRUE(KeyScript::OfText("").empty());
  EXPECT_TRUE(KeyScript::OfText("  # nothing\n\n").empty());
  EXPECT_TRUE(Played(KeyScript::OfText("# nothing")).empty());
  EXPECT_FALSE(KeyScript::OfText("\n\"\"").empty()) << "an empty string is a step that types nothing";
  EXPECT_TRUE(KeyScript::OfSteps({}).empty());
}

// A script can also be built from ready steps without any text. The list has a key, a wait, a
// repeated string and a snap, so kind, count, name and milliseconds must each come through
// unchanged.
TEST(KeyScriptPlayed, OfStepsGivesThoseSteps) {
  const Steps steps = ParseKeyScript("Up @wait 5 \"xy\"*2 @snap s");
  EXPECT_FALSE(KeyScript::OfSteps(steps).empty());
  EXPECT_TRUE(SameSteps(Played(KeyScript::OfSteps(steps)), steps));
}

}  // namespace
}  // namespace veltrix::host
