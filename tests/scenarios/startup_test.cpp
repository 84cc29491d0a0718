// Start-up and exit: the out-of-memory halt, "Bye", the Caps Lock toggle, the
// mouse resets, Space during the first display, and the restart key I.
#include <cmath>

#include "scenario.h"
#include "shell/veltrix.h"

namespace veltrix {
namespace {

constexpr std::uint8_t kCapsLockToggle = 0x40;  // bit 6 of 0040:0017
constexpr std::uint8_t kCapsLockHeld = 0x40;    // bit 6 of 0040:0018

using StartupTest = ScenarioTest;

TEST_F(StartupTest, EscAsTheFirstKeyEndsWithByeAndExitCodeZero) {
  const Outcome outcome = Run("Return Esc");
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(outcome.result.finalText, "Bye\n");
  EXPECT_EQ(outcome.mouseResets, 2);
  EXPECT_TRUE(outcome.cursorDefined);
}

// The entry the two programs hand to their front end.
TEST_F(StartupTest, TheProgramsEntryRunsTheSameWay) {
  host::HeadlessOptions options;
  options.snapDirectory = Directory();
  const host::HeadlessResult result = host::RunHeadless(RunVeltrix, "@snap help Return Esc", options);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.finalText, "Bye\n");
  EXPECT_EQ(SnapText("help")[0], Row("          Veltrix - A 3-D Fractal Generation and Manipulation Program"));
}

TEST_F(StartupTest, TooSmallAHeapHaltsWithTheInitHeapLineBeforeAnyGraphics) {
  host::HeadlessOptions options;
  options.pc.heapBytes = 1000;
  const Outcome outcome = Run("Return Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(outcome.result.finalText,
            "Not enough memory to execute. Halting execution in Procedure InitHeap.  Sorry.\n");
  EXPECT_FALSE(outcome.graphicsInitialised);
  EXPECT_EQ(outcome.mouseResets, 2);
}

// Room for the triangle table (65008 bytes) but not for the point table after it.
TEST_F(StartupTest, HeapWithRoomForOneTableHaltsTheSameWay) {
  host::HeadlessOptions options;
  options.pc.heapBytes = 100000;
  const Outcome outcome = Run("Return Esc", options);
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(outcome.result.finalText,
            "Not enough memory to execute. Halting execution in Procedure InitHeap.  Sorry.\n");
  EXPECT_FALSE(outcome.graphicsInitialised);
}

TEST_F(StartupTest, WithoutAMouseDriverTheCursorIsNotSentButBothResetsAre) {
  const Outcome outcome = Run("Return Esc", {}, [](platform::Pc& pc) { pc.mouse.SetInstalled(false); });
  EXPECT_FALSE(outcome.cursorDefined);
  EXPECT_EQ(outcome.mouseResets, 2);
}

struct CapsCase {
  bool toggleAtStart;
  bool heldAtStart;
  bool toggleAtEnd;
};

void PrintTo(const CapsCase& c, std::ostream* os) { *os << "toggle " << c.toggleAtStart << ", held " << c.heldAtStart; }

class CapsLockTest : public ScenarioTest, public testing::WithParamInterface<CapsCase> {};

TEST_P(CapsLockTest, TheToggleAtTheEndIsWhetherCapsLockWasHeldAtStart) {
  const CapsCase& c = GetParam();
  const Outcome outcome = Run("Return Caps+E Esc", {}, [&c](platform::Pc& pc) {
    if (c.toggleAtStart) pc.keyboard.SetFlags17(pc.keyboard.Flags17() | kCapsLockToggle);
    if (c.heldAtStart) pc.keyboard.SetFlags18(pc.keyboard.Flags18() | kCapsLockHeld);
  });
  EXPECT_EQ((outcome.flags17 & kCapsLockToggle) != 0, c.toggleAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Toggle, CapsLockTest,
                         testing::Values(CapsCase{false, false, false}, CapsCase{true, false, false},
                                         CapsCase{false, true, true}, CapsCase{true, true, true}));

// Cut short before the start orientation: the turn angles are still those of InitView.
TEST_F(StartupTest, SpaceDuringTheFirstDisplayOpensTheOptionsScreenFirst) {
  const Outcome outcome = Run("@ahead Space\n@snap options Esc Esc");
  EXPECT_EQ(outcome.result.exitCode, 0);
  const std::vector<std::string> screen = SnapText("options");
  EXPECT_EQ(screen[0], Row("Change Parameters and Options"));
  EXPECT_EQ(screen[24], Row("Type a letter to change options or <Esc> to exit"));
  for (const Real angle : {outcome.view.turnX, outcome.view.turnY, outcome.view.turnZ}) {
    ExpectReal(angle, M_PI / 20, "turn angle");
  }
}

// T, then I: the move total starts again with the shape, so H moves nothing
// and the fitted view shows the same picture.
TEST_F(StartupTest, HRightAfterIChangesNothingOnTheScreen) {
  const Outcome outcome = Run("Return T I @snap restarted H @snap reset Esc");
  EXPECT_EQ(outcome.result.exitCode, 0);
  EXPECT_EQ(SnapSize("restarted"), std::make_pair(640, 350));
  EXPECT_EQ(SnapBytes("restarted"), SnapBytes("reset"));
  ExpectReal(outcome.view.moveTotal.y, 0.0, "moveTotal.y");
}

// I builds the figure afresh in the start orientation, after any turn.
TEST_F(StartupTest, RestartShowsTheFirstPictureAgain) {
  const Outcome outcome = Run("Return @snap first Right*3 I @snap restarted Esc");
  EXPECT_EQ(SnapBytes("first"), SnapBytes("restarted"));
  ExpectReal(outcome.view.turnX, 4 * M_PI / 11, "turnX");
}

}  // namespace
}  // namespace veltrix
