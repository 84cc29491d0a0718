// Gestures as keys: whole steps of a drag relative to the picture's width,
// the rest kept within a drag, the wheel, and the bounded queue.
#include "host/pointer_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/pc_keys.h"

namespace veltrix::host {
namespace {

struct Motion {
  int dx;
  int dy;
};

struct GestureCase {
  const char* what;
  PointerButton button;
  bool shift;
  int pictureWidth;
  std::vector<Motion> motions;
  std::vector<std::string> keys;  // as key scripts name them
};

void PrintTo(const GestureCase& gesture, std::ostream* out) { *out << gesture.what; }

std::string NameOf(platform::KeyCode key) {
  if (std::optional<std::string> name = NameOfKey(key)) return *name;
  return std::string(1, static_cast<char>(key.ascii));
}

std::vector<std::string> TakeAll(PointerGestures& gestures) {
  std::vector<std::string> keys;
  while (std::optional<platform::KeyCode> key = gestures.NextKey()) keys.push_back(NameOf(*key));
  return keys;
}

class DragTest : public testing::TestWithParam<GestureCase> {};

TEST_P(DragTest, GivesTheKeysOfItsWholeSteps) {
  const GestureCase& gesture = GetParam();
  PointerGestures gestures;
  gestures.Press(gesture.button, gesture.shift);
  for (const Motion& motion : gesture.motions) gestures.Move(motion.dx, motion.dy, gesture.pictureWidth);
  gestures.Release(gesture.button);
  EXPECT_EQ(TakeAll(gestures), gesture.keys);
}

// At 640 pixels a turn key is 12.8 pixels, a move key 64 across and 48 down.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    testing::Values(
        GestureCase{"left right", PointerButton::kLeft, false, 640, {{26, 0}}, {"Right", "Right"}},
        GestureCase{"left short", PointerButton::kLeft, false, 640, {{12, -12}}, {}},
        GestureCase{"left parts add up", PointerButton::kLeft, false, 640, {{7, 0}, {7, 0}}, {"Right"}},
        GestureCase{"left up and back", PointerButton::kLeft, false, 640, {{0, -13}, {0, 13}}, {"Up", "Down"}},
        GestureCase{"left diagonal", PointerButton::kLeft, false, 640, {{-13, 13}}, {"Left", "Down"}},
        GestureCase{"wider window, longer steps", PointerButton::kLeft, false, 1280, {{26, 0}}, {"Right"}},
        GestureCase{"right rolls", PointerButton::kRight, false, 640, {{13, 40}, {-13, 0}}, {"PgDn", "PgUp"}},
        GestureCase{"shift left rolls", PointerButton::kLeft, true, 640, {{-13, 0}}, {"PgUp"}},
        GestureCase{
            "middle moves", PointerButton::kMiddle, false, 640, {{64, 0}, {-64, 48}, {0, -48}}, {"s", "a", "z", "w"}},
        GestureCase{"middle short", PointerButton::kMiddle, false, 640, {{63, 47}}, {}}));

TEST(PointerGestures, MotionWithoutAButtonIsNoGesture) {
  PointerGestures gestures;
  gestures.Move(500, 500, 640);
  gestures.Press(PointerButton::kLeft, false);
  gestures.Release(PointerButton::kLeft);
  gestures.Move(500, 500, 640);
  EXPECT_EQ(gestures.WaitingKeys(), 0u);
}

// A second button during a drag neither starts another nor ends the first.
TEST(PointerGestures, TheFirstButtonLeadsTheDrag) {
  PointerGestures gestures;
  gestures.Press(PointerButton::kLeft, false);
  gestures.Press(PointerButton::kMiddle, false);
  gestures.Release(PointerButton::kMiddle);
  gestures.Move(13, 0, 640);
  EXPECT_EQ(TakeAll(gestures), std::vector<std::string>{"Right"});
}

// The rest of one drag is not carried into the next.
TEST(PointerGestures, ANewDragStartsFromNothing) {
  PointerGestures gestures;
  gestures.Press(PointerButton::kLeft, false);
  gestures.Move(12, 0, 640);
  gestures.Release(PointerButton::kLeft);
  gestures.Press(PointerButton::kLeft, false);
  gestures.Move(1, 0, 640);
  EXPECT_EQ(gestures.WaitingKeys(), 0u);
}

TEST(PointerGestures, TheWheelEnlargesAwayAndReducesTowards) {
  PointerGestures gestures;
  gestures.Wheel(2);
  gestures.Wheel(-1);
  gestures.Wheel(0);
  EXPECT_EQ(TakeAll(gestures), (std::vector<std::string>{"e", "e", "x"}));
}

// At 640 pixels a zoom key is 64 pixels of spread; the rest waits for the next motion.
TEST(PointerGestures, APinchEnlargesSpreadAndReducesClosed) {
  PointerGestures gestures;
  gestures.Press(PointerButton::kLeft, false);
  gestures.Release(PointerButton::kLeft);
  gestures.Pinch(100, 640);
  gestures.Pinch(28, 640);
  gestures.Pinch(-63, 640);
  gestures.Pinch(-120, 640);
  EXPECT_EQ(TakeAll(gestures), (std::vector<std::string>{"e", "e", "x", "x"}));
}

// However far a drag goes while the program draws, at most a whole turn waits.
TEST(PointerGestures, AtMostAWholeTurnWaits) {
  PointerGestures gestures;
  gestures.Press(PointerButton::kLeft, false);
  gestures.Move(640 * 10, 0, 640);
  EXPECT_EQ(gestures.WaitingKeys(), kMostWaitingGestureKeys);
  gestures.NextKey();
  gestures.Move(13, 0, 640);
  EXPECT_EQ(gestures.WaitingKeys(), kMostWaitingGestureKeys);
}

}  // namespace
}  // namespace veltrix::host
