// Which codes of the main loop enter which key group.
#include <gtest/gtest.h>

#include <string>

#include "shell/key_groups.h"

namespace veltrix {
namespace {

// Runs all 256 byte values through three key predicates and compares each answer with a literal
// set of codes.
bool Among(int code, const std::string& codes) { return codes.find(static_cast<char>(code)) != std::string::npos; }

TEST(KeyGroupsTest, EveryCodeEntersAtMostItsOwnGroup) {
  // The zero stands in a literal of its own, or "\023" would be read as one octal escape; the
  // length 7 keeps it from ending the string.
  const std::string rotation(
      "\0"
      "234689",
      7);
  for (int code = 0; code < 256; ++code) {
    const auto key = static_cast<std::uint8_t>(code);
    EXPECT_EQ(IsRotationKey(key), Among(code, rotation)) << code;
    EXPECT_EQ(IsRescaleKey(key), Among(code, "ACERSWXZ")) << code;
    EXPECT_EQ(IsTranslationKey(key), Among(code, "BFGHTVY")) << code;
  }
}

}  // namespace
}  // namespace veltrix
