// Typed numbers of the set-up dialogue, and the names it shows for drivers.
#include <gtest/gtest.h>

#include <string>

#include "gfxsetup/graphics_setup.h"

namespace veltrix {
namespace {

// Feeds ReadIntegerAnswer a table of typed strings, each paired with the integer it must return,
// and holds AdapterName against the wording expected for each driver number. Text that is not one
// whole decimal number, or that lies outside -32768 to 32767, gives 0, so the result alone cannot
// tell a typed 0 from a rejected answer.
struct AnswerCase {
  std::string answer;
  int value;
};

class ReadIntegerAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(ReadIntegerAnswerTest, ReadsADecimalIntegerOrGivesZero) {
  // The answer is printed in quotes so that blanks, which decide cases such as "4 ", stay visible
  // in a failure.
  EXPECT_EQ(ReadIntegerAnswer(GetParam().answer), GetParam().value) << '"' << GetParam().answer << '"';
}

// Blanks may lead but not follow: "   7" gives 7, while "4 " gives 0.
INSTANTIATE_TEST_SUITE_P(Answers, ReadIntegerAnswerTest,
                         testing::Values(AnswerCase{"9", 9}, AnswerCase{"   7", 7}, AnswerCase{"12", 12},
                                         AnswerCase{"0", 0}, AnswerCase{"-2", -2}, AnswerCase{"+3", 3},
                                         AnswerCase{"007", 7}, AnswerCase{"32767", 32767}, AnswerCase{"-32768", -32768},
                                         // Not numbers: each gives 0.
                                         AnswerCase{"abc", 0}, AnswerCase{"", 0}, AnswerCase{"   ", 0},
                                         AnswerCase{"3x", 0}, AnswerCase{"1 2", 0}, AnswerCase{"4 ", 0},
                                         AnswerCase{"-", 0}, AnswerCase{"+-5", 0}, AnswerCase{"32768", 0},
                                         AnswerCase{"-32769", 0}, AnswerCase{"99999999999", 0}));

TEST(AdapterNameTest, NamesEveryDriverNumberOfTheDialogue) {
  // The position in the array is the driver number, so the order of the names is part of the
  // check.
  const char* const names[] = {"Use default graphics driver and mode",
                               "CGA",
                               "MCGA",
                               "EGA",
                               "EGA64 (EGA card with 64K of memory)",
                               "EGAmono",
                               "IBM8514",
                               "HercMono (Hercules Monochrome)",
                               "AT&T400",
                               "VGA",
                               "PC3270"};
  for (int driver = 0; driver <= 10; ++driver) EXPECT_EQ(AdapterName(driver), names[driver]) << driver;
  // Of the numbers outside 0 to 10 tried here, -2 has a text of its own, while -1 and 11, the
  // direct neighbours of the range, give an empty string.
  EXPECT_EQ(AdapterName(-2), "No Graphics Adapter detected");
  EXPECT_EQ(AdapterName(-1), "");
  EXPECT_EQ(AdapterName(11), "");
}

}  // namespace
}  // namespace veltrix
