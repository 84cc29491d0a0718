// The US layout: the keys at the ends of each row of the main block, every
// printable character on exactly one key, and the function keys.
#include "platform/us_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace veltrix::platform {
namespace {

// Checks the US layout tables from both directions. Sample keys are looked up by character and
// must give the right scan code and shifted partner; then the rows themselves are walked to show
// that no printable character is missing or sits on two keys. Function keys are checked apart,
// since they carry no character.
TEST(UsLayout, TheKeysAtTheEndsOfEachRowTypeTheirCharacters) {
  struct Case {
    char plain;
    char shifted;
    int scan;
  };
  for (const Case& c :
       {Case{'1', '!', 2}, Case{'=', '+', 13}, Case{'q', 'Q', 16}, Case{']', '}', 27}, Case{'a', 'A', 30},
        Case{'`', '~', 41}, Case{'\\', '|', 43}, Case{'/', '?', 53}, Case{' ', ' ', 57}}) {
    SCOPED_TRACE(c.plain);
    for (char character : {c.plain, c.shifted}) {
      std::optional<KeyCode> key = KeyOfCharacter(character);
      ASSERT_TRUE(key.has_value());
      EXPECT_EQ(key->ascii, character);
      EXPECT_EQ(key->scan, c.scan);
    }
    EXPECT_EQ(ShiftedCharacter(c.plain), c.shifted);
  }
}

TEST(UsLayout, EveryPrintableCharacterIsTypedByOneKey) {
  std::map<char, std::set<int>> scansOfCharacter;
  for (const KeyRow& row : kMainBlockRows) {
    ASSERT_EQ(row.plain.size(), row.shifted.size()) << row.plain;
    for (std::size_t position = 0; position < row.plain.size(); ++position) {
      // Scan codes run on along a row: '=' stands 11 places after '1', so 2 + 11 = 13. The set
      // folds the space, which is the same plain and shifted, into one key.
      scansOfCharacter[row.plain[position]].insert(row.firstScan + static_cast<int>(position));
      scansOfCharacter[row.shifted[position]].insert(row.firstScan + static_cast<int>(position));
    }
  }
  // Must come before the loop, whose operator[] would add an empty entry for a missing character
  // and so change the size.
  EXPECT_EQ(scansOfCharacter.size(), 95u) << "the characters 32 to 126 and no others";
  for (int code = 32; code <= 126; ++code) {
    EXPECT_EQ(scansOfCharacter[static_cast<char>(code)].size(), 1u) << static_cast<char>(code);
  }
  EXPECT_FALSE(KeyOfCharacter('\t').has_value());
  EXPECT_FALSE(KeyOfCharacter('\x7f').has_value());
}

TEST(UsLayout, FunctionKeysAreExtendedKeysOfTheirScanCodes) {
  struct Case {
    int number;
    int scan;
  };
  // F1 to F10 follow 58 + number, but F11 and F12 don't continue at 69; they jump to 133 and 134.
  for (const Case& c : {Case{1, 59}, Case{2, 60}, Case{10, 68}, Case{11, 133}, Case{12, 134}}) {
    std::optional<KeyCode> key = FunctionKey(c.number);
    ASSERT_TRUE(key.has_value()) << c.number;
    EXPECT_EQ(key->ascii, 0) << c.number;
    EXPECT_EQ(key->scan, c.scan) << c.number;
  }
  EXPECT_FALSE(FunctionKey(0).has_value());
  EXPECT_FALSE(FunctionKey(13).has_value());
}

}  // namespace
}  // namespace veltrix::platform
