// The BIOS keyboard: codes of plain and extended keys, the 15-stroke buffer,
// which calls wait and which only test, the flag bytes and upper-casing.
#include <gtest/gtest.h>

#include <vector>

#include "machine.h"
#include "platform/us_layout.h"

namespace veltrix::platform::testing {
namespace {

// Types strokes into the emulated keyboard, directly or through a scripted host link, and compares
// the bytes that ReadKey hands out. A plain key gives one byte and an extended key two, a zero and
// then its scan code, so strokes and reads are counted separately. The host's poll and wait
// counters show whether a call merely looked for input or blocked for it. Each test has its own
// Machine, so buffer, flags and counters start fresh.
struct StrokeCase {
  const char* name;
  KeyCode stroke;
  std::vector<std::uint8_t> codes;  // what ReadKey returns, in order
};

class KeyCodeTest : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(KeyCodeTest, ReadKeyGivesTheAsciiCodeOrZeroThenTheScanCode) {
  Machine machine;
  machine.pc.keyboard.Type(GetParam().stroke);
  std::vector<std::uint8_t> codes;
  // Reads exactly as many codes as expected: one ReadKey more would find no stroke and wait on a
  // host with nothing queued.
  for (std::size_t index = 0; index < GetParam().codes.size(); ++index) codes.push_back(machine.pc.keyboard.ReadKey());
  EXPECT_EQ(codes, GetParam().codes);
  EXPECT_FALSE(machine.pc.keyboard.KeyPressed()) << "the stroke is used up";
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores. AltM takes the scan code of the letter m, 50, and makes an extended key of it,
// which reads as 0 and then 50.
INSTANTIATE_TEST_SUITE_P(Strokes, KeyCodeTest,
                         ::testing::Values(StrokeCase{"LowerA", *KeyOfCharacter('a'), {'a'}},
                                           StrokeCase{"Return", kReturnKey, {13}}, StrokeCase{"Esc", kEscKey, {27}},
                                           StrokeCase{"UpArrow", ExtendedKey(kScanUp), {0, 72}},
                                           StrokeCase{"F1", ExtendedKey(kScanF1), {0, 59}},
                                           StrokeCase{"AltM", ExtendedKey(KeyOfCharacter('m')->scan), {0, 50}}),
                         [](const ::testing::TestParamInfo<StrokeCase>& test_case) { return test_case.param.name; });

TEST(KeyboardTest, TheScanCodeOfAnExtendedKeyCountsAsWaiting) {
  Machine machine;
  machine.pc.keyboard.Type(ExtendedKey(kScanPgUp));
  ASSERT_EQ(machine.pc.keyboard.ReadKey(), 0);
  // The first read took the stroke out of the buffer but left its scan code pending, so the buffer
  // is empty while KeyPressed still has to say yes.
  EXPECT_EQ(machine.pc.keyboard.BufferedStrokes(), 0u);
  EXPECT_TRUE(machine.pc.keyboard.KeyPressed());
  machine.pc.keyboard.WaitUntilKeyWaiting();
  EXPECT_EQ(machine.pc.keyboard.ReadKey(), 73);
  EXPECT_EQ(machine.host.waits, 0) << "no wait while the scan code was pending";
}

TEST(KeyboardTest, StrokesAreReadInTheOrderTyped) {
  Machine machine;
  machine.pc.keyboard.Type(Character('x'));
  machine.pc.keyboard.Type(ExtendedKey(kScanUp));
  machine.pc.keyboard.Type(Character('y'));
  std::vector<std::uint8_t> codes;
  // Three strokes make four reads, since the arrow key gives two codes.
  for (int index = 0; index < 4; ++index) codes.push_back(machine.pc.keyboard.ReadKey());
  EXPECT_EQ(codes, (std::vector<std::uint8_t>{'x', 0, 72, 'y'}));
}

TEST(KeyboardTest, TheBufferKeepsFifteenStrokesAndDropsTheRest) {
  Machine machine;
  for (char letter = 'a'; letter <= 'q'; ++letter) machine.pc.keyboard.Type(Character(letter));  // 17 strokes
  EXPECT_EQ(machine.pc.keyboard.BufferedStrokes(), 15u);
  std::string read;
  while (machine.pc.keyboard.KeyPressed()) read += static_cast<char>(machine.pc.keyboard.ReadKey());
  // The oldest strokes stay: a to o are fifteen, while p and q came to a full buffer and were
  // lost.
  EXPECT_EQ(read, "abcdefghijklmno");
}

TEST(KeyboardTest, KeyPressedPollsTheHostAndNeverWaits) {
  Machine machine;
  EXPECT_FALSE(machine.pc.keyboard.KeyPressed());
  EXPECT_FALSE(machine.pc.keyboard.KeyPressed());
  // With nothing buffered, each of the two calls asked the host once.
  EXPECT_EQ(machine.host.polls, 2);
  EXPECT_EQ(machine.host.waits, 0);
}

TEST(KeyboardTest, KeyPressedSeesStrokesTheHostTypesAtThePoll) {
  Machine machine;
  machine.host.TypeAtNextPoll(Character(' '));
  // The space arrives only during the poll, so KeyPressed must look at the buffer after polling,
  // not before.
  EXPECT_TRUE(machine.pc.keyboard.KeyPressed());
  EXPECT_EQ(machine.pc.keyboard.ReadKey(), ' ');
  EXPECT_EQ(machine.host.waits, 0);
}

TEST(KeyboardTest, ReadKeyWaitsThroughTheHostUntilItTypes) {
  Machine machine;
  machine.host.ReturnEmptyHanded(2);
  machine.host.Queue(Character('k'));
  EXPECT_EQ(machine.pc.keyboard.ReadKey(), 'k');
  // Two waits come back empty and the third types k, which makes 2 + 1 = 3.
  EXPECT_EQ(machine.host.waits, 3) << "a wait that typed nothing is repeated";
}

TEST(KeyboardTest, ReadKeyDoesNotWaitWhenAStrokeIsBuffered) {
  Machine machine;
  machine.pc.keyboard.Type(Character('k'));
  EXPECT_EQ(machine.pc.keyboard.ReadKey(), 'k');
  EXPECT_EQ(machine.host.waits, 0);
}

TEST(KeyboardTest, WaitUntilKeyWaitingLeavesTheStrokeInTheBuffer) {
  Machine machine;
  machine.host.Queue(ExtendedKey(kScanF1));
  machine.pc.keyboard.WaitUntilKeyWaiting();
  EXPECT_EQ(machine.host.waits, 1);
  EXPECT_EQ(machine.pc.keyboard.BufferedStrokes(), 1u);
  EXPECT_EQ(machine.pc.keyboard.ReadKey(), 0);
  EXPECT_EQ(machine.pc.keyboard.ReadKey(), 59);
  // Still one wait: the stroke that WaitUntilKeyWaiting left in the buffer supplied both the 0 and
  // the 59.
  EXPECT_EQ(machine.host.waits, 1);
}

TEST(KeyboardTest, AHostThatEndsTheProgramStopsTheWait) {
  Machine machine;
  // Nothing is queued, so the host ends the program by an exception, which must pass out of
  // ReadKey instead of being taken for one more empty wait.
  EXPECT_THROW(machine.pc.keyboard.ReadKey(), ProgramHalt);
}

TEST(KeyboardTest, FlagBytesStartClearAndAreKeptApartFromTheStrokes) {
  Machine machine;
  EXPECT_EQ(machine.pc.keyboard.Flags17(), 0);
  EXPECT_EQ(machine.pc.keyboard.Flags18(), 0);
  machine.pc.keyboard.SetFlags17(kLeftShiftBit | kCapsLockToggleBit);
  machine.pc.keyboard.SetFlags18(kCapsLockHeldBit);
  machine.pc.keyboard.Type(Character('a'));
  machine.pc.keyboard.ReadKey();
  // 0x02 for the left shift and 0x40 for the Caps Lock toggle make 0x42; typing and reading a
  // stroke in between left both bytes alone.
  EXPECT_EQ(machine.pc.keyboard.Flags17(), 0x42);
  EXPECT_EQ(machine.pc.keyboard.Flags18(), 0x40);
}

}  // namespace
}  // namespace veltrix::platform::testing
