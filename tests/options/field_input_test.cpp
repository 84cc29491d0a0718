// The in-place field editors on an emulated PC with keys typed by the test.
#include "options/field_input.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/us_layout.h"
#include "support/scripted_host_link.h"

namespace veltrix {
namespace {

using platform::testing_support::Character;
using platform::testing_support::Row;
using platform::testing_support::ScriptedHostLink;

// Each test starts on a fresh text screen, cleared by TextMode(3) with the cursor at column 1, row
// 1. A test queues its keys before it calls an editor, because the editor asks the host for them
// while it runs and does not return until it has its answer.
class FieldInputTest : public ::testing::Test {
 protected:
  FieldInputTest() : pc(platform::PcConfig{}, keys) { pc.console.TextMode(3); }

  std::string RowText(int row) const { return pc.console.RowText(row); }

  // Declared before pc because pc is constructed with a reference to it; members are built in this
  // order and destroyed in reverse, so the host outlives the machine.
  ScriptedHostLink keys;
  platform::Pc pc;
};

TEST_F(FieldInputTest, WriteNumberWritesSixDecimalsAtTheCursorWithoutLineEnd) {
  pc.console.GotoXY(5, 3);
  WriteNumber(pc, StoreReal(Constant(-0.25)), 6);
  WriteNumber(pc, StoreReal(Constant(1.0)), 6);
  // -0.250000 takes nine columns, 5 to 13, and 1.000000 the next eight, 14 to 21, so the cursor
  // ends at 22 with no blank between the numbers.
  EXPECT_EQ(RowText(3), Row("    -0.2500001.000000"));
  EXPECT_EQ(pc.console.WhereX(), 22);
  EXPECT_EQ(pc.console.WhereY(), 3);
}

struct NumberCase {
  const char* typed;
  double expected;
  const char* field;  // what the row shows from the field's column after the edit
};
// GoogleTest finds this by argument lookup and prints the typed line when a case fails, so it must
// stay in the namespace of NumberCase.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class EditNumberTest : public FieldInputTest, public ::testing::WithParamInterface<NumberCase> {};

// The old value 1.000000 stands at column 19 of row 8; the line is typed over it.
TEST_P(EditNumberTest, ConvertsTheLineAndRewritesTheField) {
  const NumberCase& c = GetParam();
  pc.console.GotoXY(1, 8);
  // The label is 18 characters long, which puts the cursor, and so the field, at column 19.
  pc.console.Write("T Triangle factor ");
  keys.QueueLine(c.typed);

  const Real result = EditNumber(pc, StoreReal(Constant(1.0)), 6);

  EXPECT_EQ(ToDouble(Widen(result)), c.expected);
  // An assertion rather than an expectation, since front() on an empty vector is undefined.
  ASSERT_FALSE(keys.Screens().empty());
  // The first screen was taken while the editor waited for its first key, so it proves the old
  // value is written before anything is typed.
  EXPECT_EQ(keys.Screens().front()[8], Row("T Triangle factor 1.000000"));
  EXPECT_EQ(RowText(8), Row(std::string("T Triangle factor ") + c.field));
  EXPECT_EQ(pc.console.WhereX(), 1);
  EXPECT_EQ(pc.console.WhereY(), 9);
}

// A leading blank is accepted, but a trailing one makes the whole line count as 0, as letters do.
// An empty line keeps the old 1.0. Every expected value is exact in binary, so the test can
// compare without a tolerance.
INSTANTIATE_TEST_SUITE_P(Lines, EditNumberTest,
                         ::testing::Values(NumberCase{" 2.5", 2.5, "2.500000"}, NumberCase{"2.5 ", 0.0, "0.000000"},
                                           NumberCase{"abc", 0.0, "0.000000"}, NumberCase{"-.5", -0.5, "-0.500000"},
                                           NumberCase{"1e2", 100.0, "100.000000"}, NumberCase{"", 1.0, "1.000000"},
                                           NumberCase{"3", 3.0, "3.000000"}));

TEST_F(FieldInputTest, EditNumberOverwritesExactlyTwelveBlanksAfterTheValue) {
  pc.console.GotoXY(1, 8);
  // The X's make overwritten blanks visible: 18 stay before the field, 8 go to the value, 12 to
  // blanks, and 22 stay, 60 in all.
  pc.console.Write(std::string(60, 'X'));
  pc.console.GotoXY(19, 8);
  keys.QueueLine("3");

  EditNumber(pc, StoreReal(Constant(1.0)), 6);

  EXPECT_EQ(RowText(8), Row(std::string(18, 'X') + "3.000000" + std::string(12, ' ') + std::string(22, 'X')));
}

TEST_F(FieldInputTest, EditTextKeepsTheRestOfALongerDefaultBeyondTheFiveBlanks) {
  pc.console.GotoXY(1, 4);
  pc.console.Write("Filename? ");
  keys.QueueLine("ab");

  EXPECT_EQ(EditText(pc, "veltrix.pov"), "ab");

  EXPECT_EQ(keys.Screens().front()[4], Row("Filename? veltrix.pov"));
  // The default fills columns 11 to 21. The answer and five blanks cover only 11 to 17, so the
  // last four characters of the default remain.
  EXPECT_EQ(RowText(4), Row("Filename? ab     .pov"));
  EXPECT_EQ(pc.console.WhereX(), 1);
  EXPECT_EQ(pc.console.WhereY(), 5);
}

TEST_F(FieldInputTest, EditTextGivesTheDefaultForAnEmptyLineAndOtherwiseTheLineAsTyped) {
  pc.console.GotoXY(11, 4);
  keys.QueueLine("");
  EXPECT_EQ(EditText(pc, "veltrix.pov"), "veltrix.pov");
  EXPECT_EQ(RowText(4), Row("          veltrix.pov"));

  pc.console.GotoXY(11, 6);
  // Both outer blanks and the capitals must come back, so the line is neither trimmed nor
  // converted.
  keys.QueueLine(" Mixed Case ");
  EXPECT_EQ(EditText(pc, "veltrix.pov"), " Mixed Case ");
}

struct LetterCase {
  platform::KeyCode key;
  std::uint8_t answer;
};
void PrintTo(const LetterCase& c, std::ostream* out) { *out << int(c.key.ascii) << '/' << int(c.key.scan); }

class EditLetterTest : public FieldInputTest, public ::testing::WithParamInterface<LetterCase> {};

TEST_P(EditLetterTest, AnswersTheUpperCaseKeyTheDefaultForReturnAndZeroForExtendedKeys) {
  pc.console.GotoXY(40, 9);
  keys.Queue(GetParam().key);
  // A marker behind the key under test: if the editor took only half of an extended key, the next
  // ReadKey would give the scan code instead of z.
  keys.Queue(Character('z'));

  EXPECT_EQ(EditLetter(pc, 'N'), GetParam().answer);

  // Screen rows are indexed from 1 but the characters of a row from 0, so column 40 is index 39.
  EXPECT_EQ(keys.Screens().front()[9][39], 'N');
  EXPECT_EQ(pc.console.WhereY(), 9);
  // The whole key was taken: an extended key's scan code does not linger.
  EXPECT_EQ(pc.keyboard.ReadKey(), 'z');
}

// Only Return selects the default. Esc is answered with its own code 27, and extended keys give 0
// whatever their scan code.
INSTANTIATE_TEST_SUITE_P(Keys, EditLetterTest,
                         ::testing::Values(LetterCase{Character('y'), 'Y'}, LetterCase{Character('Y'), 'Y'},
                                           LetterCase{Character('q'), 'Q'}, LetterCase{platform::kReturnKey, 'N'},
                                           LetterCase{platform::kEscKey, 27},
                                           LetterCase{platform::ExtendedKey(platform::kScanF1), 0},
                                           LetterCase{platform::ExtendedKey(platform::kScanLeft), 0}));

TEST_F(FieldInputTest, EditLetterWritesTheAnswerOverTheDefault) {
  pc.console.GotoXY(40, 9);
  keys.Queue(Character('y'));
  EditLetter(pc, 'N');
  EXPECT_EQ(RowText(9), Row(std::string(39, ' ') + "Y"));
  EXPECT_EQ(pc.console.WhereX(), 41);
}

TEST_F(FieldInputTest, PressAnyKeyWritesThePromptAndTakesAWholeExtendedKey) {
  pc.console.GotoXY(1, 6);
  keys.Queue(*platform::FunctionKey(10));
  keys.Queue(Character('z'));

  PressAnyKey(pc);

  EXPECT_EQ(keys.Screens().front()[6], Row("Press any key to continue . . . "));
  // The prompt is 32 characters long with its trailing blank, so the cursor waits at column 33.
  EXPECT_EQ(pc.console.WhereX(), 33);
  EXPECT_EQ(pc.keyboard.ReadKey(), 'z');
}

}  // namespace
}  // namespace veltrix
