// The text console: text mode, cursor moves, wrap at column 80, scroll at row
// 25, clearing to the line end, line input with echo, and Delay.
#include <gtest/gtest.h>

#include <string>

#include "machine.h"
#include "platform/us_layout.h"

namespace veltrix::platform::testing {
namespace {

// The text placed from `column` on a blank row.
std::string RowWithTextAt(int column, std::string_view text) {
  // Columns count from 1, so column 1 adds no blanks. A column of 0 would become a huge size in
  // the cast.
  return Row(std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text));
}

// Every test gets its own machine and scripted host. Output tests write and then inspect cells,
// rows and cursor; input tests queue all keys, Return included, before ReadLn, which runs until it
// meets Return.
class ConsoleTest : public ::testing::Test {
 protected:
  Machine machine;
  // These references are bound to parts of machine, so they have to be declared after it.
  Console& console = machine.pc.console;
  ScriptedHostLink& host = machine.host;

  void ExpectCursor(int column, int row) {
    EXPECT_EQ(console.WhereX(), column);
    EXPECT_EQ(console.WhereY(), row);
  }
};

TEST_F(ConsoleTest, TextModeClearsTheScreenHomesTheCursorAndShowsText) {
  console.Write("some text");
  console.GotoXY(30, 12);
  // Text, cursor and display kind are all disturbed first, so that the checks below cannot pass on
  // the state of a new machine.
  machine.pc.display = DisplayKind::kGraphics;
  console.TextMode(3);
  EXPECT_EQ(machine.pc.display, DisplayKind::kText);
  ExpectCursor(1, 1);
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      ASSERT_EQ(console.Cell(column, row).character, ' ');
      ASSERT_EQ(console.Cell(column, row).attribute, 0x07) << "light grey on black";
    }
  }
}

TEST_F(ConsoleTest, WriteLeavesTheCursorAfterTheTextAndUsesTheDefaultColours) {
  console.GotoXY(3, 2);
  console.Write("Veltrix");
  ExpectCursor(10, 2);
  EXPECT_EQ(console.RowText(2), RowWithTextAt(3, "Veltrix"));
  EXPECT_EQ(console.Cell(3, 2).attribute, 0x07);
}

TEST_F(ConsoleTest, TextPastColumn80ContinuesOnTheNextRow) {
  console.GotoXY(75, 3);
  console.Write("abcdefgh");
  // Columns 75 to 80 hold six characters; the other two go to columns 1 and 2 of row 4, leaving
  // the cursor at 3.
  EXPECT_EQ(console.RowText(3), RowWithTextAt(75, "abcdef"));
  EXPECT_EQ(console.RowText(4), Row("gh"));
  ExpectCursor(3, 4);
}

TEST_F(ConsoleTest, TheCharacterInColumn80MovesTheCursorToTheNextRowAtOnce) {
  console.GotoXY(78, 7);
  console.Write("xyz");
  ExpectCursor(1, 8);
  // The wrap has already moved to row 8, so this line end goes on to row 9 and leaves row 8 empty.
  console.WriteLn();
  ExpectCursor(1, 9);
}

TEST_F(ConsoleTest, WriteLnEndsTheLineAndTheScreenScrollsAtRow25) {
  for (int line = 1; line <= 25; ++line) console.WriteLn("line " + std::to_string(line));
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(console.RowText(row), Row("line " + std::to_string(row + 1)));
  EXPECT_EQ(console.RowText(25), Row(""));
  ExpectCursor(1, 25);
}

TEST_F(ConsoleTest, TheLastCellOfTheScreenScrollsItUp) {
  console.GotoXY(1, 1);
  console.Write("top");
  console.GotoXY(1, 25);
  console.Write("bottom");
  console.GotoXY(80, 25);
  // Filling column 80 wraps at once, and below row 25 that means a scroll, so the x is found in
  // row 24 beside the text written there.
  console.Write("x");
  EXPECT_EQ(console.RowText(1), Row(""));
  EXPECT_EQ(console.RowText(24), Row("bottom").substr(0, 79) + "x");
  EXPECT_EQ(console.RowText(25), Row(""));
  ExpectCursor(1, 25);
}

TEST_F(ConsoleTest, ControlCodesMoveTheCursorInsteadOfBeingShown) {
  console.GotoXY(5, 5);
  // The return and line feed lead to column 1 of row 6. The backspace after d only moves the
  // cursor back, and X then overwrites the d; the bell moves nothing.
  console.Write("ab\r\ncd\bX\a");
  EXPECT_EQ(console.RowText(5), RowWithTextAt(5, "ab"));
  EXPECT_EQ(console.RowText(6), Row("cX"));
  ExpectCursor(3, 6);
}

TEST_F(ConsoleTest, ClrEolBlanksFromTheCursorToColumn80Only) {
  const std::string full(kTextColumns, '#');
  for (int row = 4; row <= 6; ++row) {
    console.GotoXY(1, row);
    // Only 79 characters, because one in column 80 would move the cursor on to the next row.
    console.Write(full.substr(0, 79));
  }
  console.GotoXY(10, 5);
  console.ClrEol();
  EXPECT_EQ(console.RowText(5), Row(std::string(9, '#')));
  EXPECT_EQ(console.RowText(4), Row(std::string(79, '#')));
  EXPECT_EQ(console.RowText(6), Row(std::string(79, '#')));
  ExpectCursor(10, 5);
}

TEST_F(ConsoleTest, GotoXYIgnoresPositionsOffTheScreen) {
  struct Case {
    int column;
    int row;
  };
  for (const Case& c : {Case{0, 5}, Case{81, 5}, Case{5, 0}, Case{5, 26}, Case{-1, -1}, Case{100, 100}}) {
    // Set again before each case, so that an ignored move can be told from one clamped to the
    // nearest edge.
    console.GotoXY(7, 9);
    console.GotoXY(c.column, c.row);
    ExpectCursor(7, 9);
  }
  console.GotoXY(80, 25);
  ExpectCursor(80, 25);
  console.GotoXY(1, 1);
  ExpectCursor(1, 1);
}

TEST_F(ConsoleTest, CellsOffTheScreenAreRefused) {
  // Reading outside the screen throws, unlike GotoXY, which leaves the cursor where it was.
  EXPECT_THROW(console.Cell(81, 1), std::out_of_range);
  EXPECT_THROW(console.Cell(1, 0), std::out_of_range);
  EXPECT_THROW(console.RowText(26), std::out_of_range);
}

TEST_F(ConsoleTest, TextWrittenInGraphicsModeWaitsInTheTextBuffer) {
  machine.pc.display = DisplayKind::kGraphics;
  console.SetDirectVideo(false);
  console.Write("hidden");
  EXPECT_FALSE(console.DirectVideo());
  EXPECT_EQ(machine.pc.display, DisplayKind::kGraphics);
  EXPECT_EQ(console.RowText(1), Row("hidden"));
}

TEST_F(ConsoleTest, ReadLnEchoesFromTheCursorAndBackspaceErases) {
  console.GotoXY(5, 10);
  host.QueueText("abc");
  host.Queue(kBackspaceKey);
  host.QueueText("d");
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), "abd");
  EXPECT_EQ(console.RowText(10), RowWithTextAt(5, "abd"));
  ExpectCursor(1, 11);
}

TEST_F(ConsoleTest, ReadLnTypesOverTheTextAlreadyThere) {
  console.GotoXY(12, 3);
  console.Write("1.000000");
  console.GotoXY(12, 3);
  host.QueueText("3");
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), "3");
  // ReadLn clears nothing before it echoes: the 3 replaces only the 1, and the old decimals stay
  // on the screen though they are not in the result.
  EXPECT_EQ(console.RowText(3), RowWithTextAt(12, "3.000000"));
}

TEST_F(ConsoleTest, BackspaceOnAnEmptyLineLeavesThePromptAlone) {
  console.Write("> ");
  // More backspaces than typed characters: erasing stops where the input began, so the prompt
  // before it survives.
  host.Queue(kBackspaceKey);
  host.Queue(kBackspaceKey);
  host.QueueText("a");
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), "a");
  EXPECT_EQ(console.RowText(1), Row("> a"));
}

TEST_F(ConsoleTest, ReadLnReturnsAnEmptyLineForReturnAlone) {
  console.GotoXY(20, 4);
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), "");
  ExpectCursor(1, 5);
}

TEST_F(ConsoleTest, ReadLnIgnoresExtendedKeysWithBothCodesAndOtherControlKeys) {
  host.QueueText("a");
  // An extended key arrives as two codes. If only the first were dropped, the second would enter
  // the line as a semicolon.
  host.Queue(ExtendedKey(kScanF1));  // scan 59 is the code of ';'
  host.Queue(kEscKey);
  host.Queue(kTabKey);
  host.Queue(KeyCode{127, kScanBackspace});  // Ctrl+Backspace
  host.QueueText("b");
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), "ab");
  EXPECT_EQ(console.RowText(1), Row("ab"));
  EXPECT_FALSE(machine.pc.keyboard.KeyPressed()) << "no scan code is left behind";
}

TEST_F(ConsoleTest, ReadLnKeepsAtMost255Characters) {
  host.QueueText(std::string(300, 'x'));
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), std::string(255, 'x'));
  // 255 characters from column 1 fill three rows of 80 and 15 columns of the fourth. The other 45
  // are neither kept nor echoed, and Return still ends the line.
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(console.RowText(row), std::string(80, 'x'));
  EXPECT_EQ(console.RowText(4), Row(std::string(15, 'x')));
  ExpectCursor(1, 5);
}

TEST_F(ConsoleTest, BackspaceStepsBackOverTheWrap) {
  console.GotoXY(79, 3);
  // a and b fill columns 79 and 80 and c lands in row 4. The two backspaces remove c and then b,
  // which takes the cursor back to column 80 of row 3.
  host.QueueText("abc");
  host.Queue(kBackspaceKey);
  host.Queue(kBackspaceKey);
  host.QueueText("Z");
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), "aZ");
  EXPECT_EQ(console.RowText(3), RowWithTextAt(79, "aZ"));
  EXPECT_EQ(console.RowText(4), Row(""));
  ExpectCursor(1, 5);  // Z in column 80 wrapped the line again before Return
}

TEST_F(ConsoleTest, ReturnOnRow25ScrollsTheLineUp) {
  console.GotoXY(1, 25);
  console.Write("Name? ");
  host.QueueText("hi");
  host.Queue(kReturnKey);
  EXPECT_EQ(console.ReadLn(), "hi");
  // The prompt and the typed text move up together, because Return on the bottom row scrolls the
  // whole screen.
  EXPECT_EQ(console.RowText(24), Row("Name? hi"));
  EXPECT_EQ(console.RowText(25), Row(""));
  ExpectCursor(1, 25);
}

TEST_F(ConsoleTest, ReadLnWaitsForEveryKeyThroughTheHost) {
  host.QueueText("ok");
  host.Queue(kReturnKey);
  console.ReadLn();
  // One wait for each of the two letters and one for Return, although all three keys were queued
  // beforehand.
  EXPECT_EQ(host.waits, 3);
}

TEST_F(ConsoleTest, DelayPausesThroughTheHost) {
  console.Delay(250);
  console.Delay(0);
  // A delay of 0 is passed on too, so the host sees every call.
  EXPECT_EQ(host.pauses, (std::vector<unsigned>{250, 0}));
  EXPECT_EQ(machine.pc.milliseconds, 0u) << "the clock is the host's to advance";
}

}  // namespace
}  // namespace veltrix::platform::testing
