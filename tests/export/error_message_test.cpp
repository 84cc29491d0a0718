// The words for DOS and run-time error numbers, and the default for the rest.
#include "export/file_error.h"

#include <gtest/gtest.h>

namespace veltrix {
namespace {

// One row of the table: an error number and the exact text ErrorMessage has to give for it.
struct MessageCase {
  int number;
  const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MessageCase. A failing row is then reported by its error number instead of a dump of the
// struct's bytes.
void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.number; }

class ErrorMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(ErrorMessageTest, GivesTheTableTextOrTheNumberedDefault) {
  EXPECT_EQ(ErrorMessage(GetParam().number), GetParam().text);
}

// Numbers with their own text stand beside numbers that have none, such as 17 and 18 or 160 and
// 161, so a default that spreads or a text that slips to a neighbour shows up. The rows for -3 and
// -1 expect an empty text, which is not the default, while 0 does get the default. The row for
// -32768, the lowest 16-bit integer, checks that the sign and all digits reach the text.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ErrorMessageTest,
    ::testing::Values(MessageCase{-4, "equal current data File name"}, MessageCase{-3, ""},
                      MessageCase{-2, "Error reading data File"}, MessageCase{-1, ""},
                      MessageCase{-5, "Error result #-5"}, MessageCase{0, "Error result #0"},
                      MessageCase{1, "Invalid Dos Function code"}, MessageCase{2, "File not found or invalid filename"},
                      MessageCase{3, "Path not found"}, MessageCase{4, "too many open Files"},
                      MessageCase{5, "File access denied"}, MessageCase{7, "Error result #7"},
                      MessageCase{8, "not enough memory"}, MessageCase{12, "Invalid File access code"},
                      MessageCase{15, "Invalid drive number"}, MessageCase{17, "Cannot rename across drives"},
                      MessageCase{18, "Error result #18"}, MessageCase{100, "Disk read error"},
                      MessageCase{101, "Disk Write error"}, MessageCase{104, "File not open For input"},
                      MessageCase{106, "Invalid numeric Format"}, MessageCase{150, "Disk is Write protected"},
                      MessageCase{151, "Error result #151"}, MessageCase{159, "Out of Paper"},
                      MessageCase{160, "Error writing to Printer"}, MessageCase{161, "Error result #161"},
                      MessageCase{200, "division by zero"}, MessageCase{207, "Invalid floating point operation"},
                      MessageCase{216, "General Protection fault"}, MessageCase{217, "Error result #217"},
                      MessageCase{1000, "Record too large"}, MessageCase{1005, "Memory overflow"},
                      MessageCase{1006, "Error result #1006"}, MessageCase{-32768, "Error result #-32768"}));

}  // namespace
}  // namespace veltrix
