// The origin, scale, perspective and translation keys, their modifier factors,
// the stored steps that H applies again, and the page keys, on VGA 640x350.
#include <cmath>

#include "scenario.h"

namespace veltrix {
namespace {

// The view of 640x350 fitted at start: GetMaxX 639, GetMaxY 349.
constexpr int kOriginX = 319;
constexpr int kOriginY = 174;
constexpr double kScale = 349.0 / 4;

struct RescaleCase {
  std::string keys;  // typed after the key that leaves the help screen
  int originX;
  int originY;
  double screenScale;
  double eyeDistance;
};

void PrintTo(const RescaleCase& c, std::ostream* os) { *os << c.keys; }

class RescaleKeysTest : public ScenarioTest, public testing::WithParamInterface<RescaleCase> {};

TEST_P(RescaleKeysTest, AppliesTheStepOfTheKey) {
  const RescaleCase& c = GetParam();
  const Outcome outcome = Run("Return " + c.keys + " Esc");
  EXPECT_EQ(outcome.view.originX, c.originX) << c.keys;
  EXPECT_EQ(outcome.view.originY, c.originY) << c.keys;
  ExpectReal(outcome.view.screenScale, c.screenScale, c.keys + ": screenScale");
  ExpectReal(outcome.view.eyeDistance, c.eyeDistance, c.keys + ": eyeDistance");
}

INSTANTIATE_TEST_SUITE_P(Origin, RescaleKeysTest,
                         testing::Values(RescaleCase{"S", kOriginX + 63, kOriginY, kScale, 4},
                                         RescaleCase{"s", kOriginX + 63, kOriginY, kScale, 4},
                                         RescaleCase{"A", kOriginX - 63, kOriginY, kScale, 4},
                                         RescaleCase{"W", kOriginX, kOriginY - 34, kScale, 4},
                                         RescaleCase{"Z", kOriginX, kOriginY + 34, kScale, 4},
                                         RescaleCase{"Shift+S", kOriginX + 126, kOriginY, kScale, 4},
                                         RescaleCase{"Caps+S", kOriginX + 189, kOriginY, kScale, 4},
                                         RescaleCase{"Shift+Caps+S", kOriginX + 378, kOriginY, kScale, 4},
                                         RescaleCase{"Shift+Caps+W", kOriginX, kOriginY - 204, kScale, 4}));

INSTANTIATE_TEST_SUITE_P(ScaleAndPerspective, RescaleKeysTest,
                         testing::Values(RescaleCase{"E", kOriginX, kOriginY, kScale * 1.1, 4},
                                         RescaleCase{"Shift+E", kOriginX, kOriginY, kScale * 1.2, 4},
                                         RescaleCase{"Caps+E", kOriginX, kOriginY, kScale * 1.3, 4},
                                         RescaleCase{"Shift+Caps+E", kOriginX, kOriginY, kScale * 1.6, 4},
                                         RescaleCase{"X", kOriginX, kOriginY, kScale * 0.9, 4},
                                         RescaleCase{"Shift+Caps+X", kOriginX, kOriginY, kScale * 0.4, 4},
                                         RescaleCase{"E E", kOriginX, kOriginY, kScale * 1.1 * 1.1, 4},
                                         RescaleCase{"C", kOriginX, kOriginY, kScale, 4.4},
                                         RescaleCase{"R", kOriginX, kOriginY, kScale, 3.6},
                                         RescaleCase{"Shift+Caps+C", kOriginX, kOriginY, kScale, 6.4},
                                         // 0.4 x 4 would put the eye inside the box; it stops at 1.01 x 2.
                                         RescaleCase{"Shift+Caps+R Shift+Caps+R", kOriginX, kOriginY, kScale, 2.02}));

// H fits the view afresh and then applies the steps the last key of the group left.
INSTANTIATE_TEST_SUITE_P(StoredStepsAndReset, RescaleKeysTest,
                         testing::Values(RescaleCase{"E H", kOriginX, kOriginY, kScale * 1.1, 4},
                                         RescaleCase{"E E H", kOriginX, kOriginY, kScale * 1.1, 4},
                                         RescaleCase{"S S H", kOriginX + 63, kOriginY, kScale, 4},
                                         RescaleCase{"S E H", kOriginX, kOriginY, kScale * 1.1, 4},
                                         RescaleCase{"C H", kOriginX, kOriginY, kScale, 4.4},
                                         RescaleCase{"H", kOriginX, kOriginY, kScale, 4}));

struct MoveCase {
  std::string keys;
  double x;
  double y;
  double z;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.keys; }

class TranslationKeysTest : public ScenarioTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(TranslationKeysTest, AddsTheMoveToTheMoveTotal) {
  const MoveCase& c = GetParam();
  const Outcome outcome = Run("Return " + c.keys + " Esc");
  ExpectReal(outcome.view.moveTotal.x, c.x, c.keys + ": moveTotal.x");
  ExpectReal(outcome.view.moveTotal.y, c.y, c.keys + ": moveTotal.y");
  ExpectReal(outcome.view.moveTotal.z, c.z, c.keys + ": moveTotal.z");
}

INSTANTIATE_TEST_SUITE_P(Moves, TranslationKeysTest,
                         testing::Values(MoveCase{"T", 0, -0.4, 0}, MoveCase{"t", 0, -0.4, 0}, MoveCase{"V", 0, 0.4, 0},
                                         MoveCase{"F", -0.4, 0, 0}, MoveCase{"G", 0.4, 0, 0}, MoveCase{"Y", 0, 0, -0.8},
                                         MoveCase{"B", 0, 0, 0.8}, MoveCase{"Shift+T", 0, -0.8, 0},
                                         MoveCase{"Caps+T", 0, -1.2, 0}, MoveCase{"Shift+Caps+T", 0, -2.4, 0},
                                         MoveCase{"Shift+Caps+B", 0, 0, 4.8}, MoveCase{"T G Y", 0.4, -0.4, -0.8},
                                         MoveCase{"T G Right H", 0, 0, 0}));

// The scan codes of Up (72, H) and PgUp (73, I) do not also run those letters:
// H would undo the move, I would build the shape afresh and clear the total.
INSTANTIATE_TEST_SUITE_P(ScanCodesAreNotLetters, TranslationKeysTest,
                         testing::Values(MoveCase{"T Up", 0, -0.4, 0}, MoveCase{"T PgUp", 0, -0.4, 0}));

// Undoing the moves would leave point 0 outside the box: T (up by 2.4), then a
// half turn about x (50 steps of 2 pi/100) carries it to y = 2.4 - y0, and the
// undo would add 2.4 more. H brings point 0 to the origin instead.
TEST_F(ScenarioTest, HomeBringsPointZeroToTheOriginWhenTheUndoWouldLeaveTheBox) {
  const Outcome outcome = Run("Return Shift+Caps+T Shift+Caps+Up H Esc");
  // Point 0 of the start figure, (1, -sqrt(3)/2, -1), turned to the start orientation.
  const double h = std::sqrt(3.0) / 2;
  const double turnX = 4 * M_PI / 11;
  const double turnZ = M_PI / 7;
  const double t1 = std::cos(turnZ) + h * std::sin(turnZ);
  const double t2 = std::sin(turnZ) - h * std::cos(turnZ);
  const double x0 = t1;
  const double y0 = t2 * std::cos(turnX) + std::sin(turnX);
  const double z0 = t2 * std::sin(turnX) - std::cos(turnX);
  const double tolerance = kSoftwareReal ? 1e-9 : 1e-5;
  const auto value = [](Real r) { return ToDouble(Widen(r)); };
  EXPECT_NEAR(value(outcome.view.moveTotal.x), -x0, tolerance);
  EXPECT_NEAR(value(outcome.view.moveTotal.y), y0 - 4.8, tolerance);
  EXPECT_NEAR(value(outcome.view.moveTotal.z), z0, tolerance);
}

struct PageCase {
  std::string keys;
  int currentPage;
  double screenScale;
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.keys; }

class PageKeysTest : public ScenarioTest, public testing::WithParamInterface<PageCase> {};

// The key that stops the animation is swallowed: X would reduce the view.
TEST_P(PageKeysTest, StepsAndAnimatesTheTwoPages) {
  const Outcome outcome = Run("Return " + GetParam().keys + " Esc");
  EXPECT_EQ(outcome.currentPage, GetParam().currentPage) << GetParam().keys;
  ExpectReal(outcome.view.screenScale, GetParam().screenScale, GetParam().keys + ": screenScale");
}

INSTANTIATE_TEST_SUITE_P(Pages, PageKeysTest,
                         testing::Values(PageCase{"P", 1, kScale}, PageCase{"P P", 0, kScale},
                                         PageCase{"[ X", 0, kScale}, PageCase{"Right { X", 1, kScale}));

}  // namespace
}  // namespace veltrix
