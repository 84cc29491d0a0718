// The rotation group seen from the keyboard: which keys turn the figure by
// which angles, the modifier factors, and the keys that do nothing.
#include <cmath>

#include "scenario.h"

namespace veltrix {
namespace {

constexpr double kStep = 2 * M_PI / 100;
constexpr double kStartX = 4 * M_PI / 11;
constexpr double kStartZ = M_PI / 7;

struct TurnCase {
  std::string keys;  // typed after the key that leaves the help screen
  double turnY;
  double turnX;
  double turnZ;
  int currentPage;  // each redraw on the two pages of 640x350 flips it
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.keys; }

class RotationKeysTest : public ScenarioTest, public testing::WithParamInterface<TurnCase> {};

TEST_P(RotationKeysTest, SetsTheTurnAnglesAndRedraws) {
  const TurnCase& c = GetParam();
  const Outcome outcome = Run("Return " + c.keys + " Esc");
  EXPECT_EQ(outcome.result.exitCode, 0);
  ExpectReal(outcome.view.turnY, c.turnY, c.keys + ": turnY");
  ExpectReal(outcome.view.turnX, c.turnX, c.keys + ": turnX");
  ExpectReal(outcome.view.turnZ, c.turnZ, c.keys + ": turnZ");
  EXPECT_EQ(outcome.currentPage, c.currentPage) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(Arrows, RotationKeysTest,
                         testing::Values(TurnCase{"Right", kStep, 0, 0, 1}, TurnCase{"Left", -kStep, 0, 0, 1},
                                         TurnCase{"Up", 0, kStep, 0, 1}, TurnCase{"Down", 0, -kStep, 0, 1},
                                         TurnCase{"PgUp", 0, 0, -kStep, 1}, TurnCase{"PgDn", 0, 0, kStep, 1},
                                         TurnCase{"Alt+M", 0, -kStep, 0, 1}));

INSTANTIATE_TEST_SUITE_P(Digits, RotationKeysTest,
                         testing::Values(TurnCase{"6", kStep, 0, 0, 1}, TurnCase{"4", -kStep, 0, 0, 1},
                                         TurnCase{"8", 0, kStep, 0, 1}, TurnCase{"2", 0, -kStep, 0, 1},
                                         TurnCase{"9", 0, 0, -kStep, 1}, TurnCase{"3", 0, 0, kStep, 1}));

// Other extended keys turn again by the angles as they stand: the start orientation.
INSTANTIATE_TEST_SUITE_P(OtherExtendedKeys, RotationKeysTest,
                         testing::Values(TurnCase{"Home", 0, kStartX, kStartZ, 1},
                                         TurnCase{"F2", 0, kStartX, kStartZ, 1}, TurnCase{"Right Del", kStep, 0, 0, 0},
                                         TurnCase{"Shift+End", 0, 5 * kStartX, 5 * kStartZ, 1},
                                         TurnCase{"Caps+Home", 0, std::fmod(10 * kStartX, 2 * M_PI), 10 * kStartZ, 1}));

INSTANTIATE_TEST_SUITE_P(Modifiers, RotationKeysTest,
                         testing::Values(TurnCase{"Shift+Right", 5 * kStep, 0, 0, 1},
                                         TurnCase{"Caps+Right", 10 * kStep, 0, 0, 1},
                                         TurnCase{"Shift+Caps+Right", 50 * kStep, 0, 0, 1},
                                         TurnCase{"Shift+Caps+PgUp", 0, 0, -50 * kStep, 1},
                                         TurnCase{"Caps+8", 0, 10 * kStep, 0, 1}));

// No redraw and the start orientation untouched: these codes enter no group.
INSTANTIATE_TEST_SUITE_P(KeysThatDoNothing, RotationKeysTest,
                         testing::Values(TurnCase{"K", 0, kStartX, kStartZ, 0}, TurnCase{"M", 0, kStartX, kStartZ, 0},
                                         TurnCase{"Q", 0, kStartX, kStartZ, 0}, TurnCase{";", 0, kStartX, kStartZ, 0},
                                         TurnCase{"0", 0, kStartX, kStartZ, 0}, TurnCase{"1", 0, kStartX, kStartZ, 0},
                                         TurnCase{"5", 0, kStartX, kStartZ, 0}, TurnCase{"7", 0, kStartX, kStartZ, 0},
                                         TurnCase{"k", 0, kStartX, kStartZ, 0},
                                         TurnCase{"Tab", 0, kStartX, kStartZ, 0}));

// Repeated turns with both modifiers would grow the angles fiftyfold each time
// (to about 1e20 after twelve); they stay reduced to less than one turn.
TEST_F(ScenarioTest, RepeatedModifiedTurnsKeepTheAnglesWithinOneTurn) {
  const Outcome outcome = Run("Return Shift+Caps+Home*12 Esc");
  EXPECT_LT(std::fabs(ToDouble(Widen(outcome.view.turnX))), 2 * M_PI);
  EXPECT_LT(std::fabs(ToDouble(Widen(outcome.view.turnZ))), 2 * M_PI);
  ExpectReal(outcome.view.turnY, 0.0, "turnY");
}

}  // namespace
}  // namespace veltrix
