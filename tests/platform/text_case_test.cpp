// Case conversion: only a to z and A to Z change, whatever the byte.
#include <gtest/gtest.h>

#include "platform/text_case.h"

namespace veltrix::platform::testing {
namespace {

// Checks the case functions on single codes, in both their byte and char forms, and then on whole
// words. The table covers letters from both ends of the alphabet and the characters next to them,
// such as the backquote before a and the brace after z, where a wrong range limit would show.
TEST(TextCaseTest, UpCaseAndLowCaseChangeOnlyTheAsciiLetters) {
  struct Case {
    std::uint8_t code;
    std::uint8_t upper;
    std::uint8_t lower;
  };
  const Case cases[] = {{'a', 'A', 'a'}, {'m', 'M', 'm'}, {'z', 'Z', 'z'}, {'A', 'A', 'a'},    {'Z', 'Z', 'z'},
                        {'`', '`', '`'}, {'{', '{', '{'}, {'@', '@', '@'}, {'[', '[', '['},    {'1', '1', '1'},
                        {0, 0, 0},       {13, 13, 13},    {27, 27, 27},    {0xC1, 0xC1, 0xC1}, {0xE1, 0xE1, 0xE1}};
  for (const Case& c : cases) {
    EXPECT_EQ(UpCase(c.code), c.upper) << "code " << int(c.code);
    EXPECT_EQ(LowCase(c.code), c.lower) << "code " << int(c.code);
    // Where char is signed, 0xC1 becomes a negative value here, and it must still come back
    // unchanged.
    EXPECT_EQ(UpCase(static_cast<char>(c.code)), static_cast<char>(c.upper)) << "code " << int(c.code);
    EXPECT_EQ(LowCase(static_cast<char>(c.code)), static_cast<char>(c.lower)) << "code " << int(c.code);
  }
}

TEST(TextCaseTest, WordsFoldLetterByLetter) {
  EXPECT_EQ(UpperCase("vga1"), "VGA1");
  EXPECT_EQ(UpperCase("Shift+Caps"), "SHIFT+CAPS");
  EXPECT_EQ(LowerCase("Holey Moley"), "holey moley");
  EXPECT_EQ(LowerCase("PgDn"), "pgdn");
  EXPECT_EQ(LowerCase("\xC9t\xC9"), "\xC9t\xC9");
  EXPECT_EQ(UpperCase(""), "");
}

}  // namespace
}  // namespace veltrix::platform::testing
