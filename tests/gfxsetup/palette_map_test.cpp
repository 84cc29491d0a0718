// Which palette table each driver and mode gets.
#include <gtest/gtest.h>

#include "gfxsetup/graphics_setup.h"

namespace veltrix {
namespace {

// Checks that SelectPaletteMap answers a driver and mode number with the right one of two 16-entry
// tables. The tables differ at index 6 (20 against 6) and from index 8 on (56 to 63 against 16 to
// 23), so a wrong choice shows up in a comparison of whole tables.
const PaletteMap kHigh = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
const PaletteMap kLow = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};

struct PaletteCase {
  int driver;
  int mode;
  bool low;
};

class SelectPaletteMapTest : public testing::TestWithParam<PaletteCase> {};

TEST_P(SelectPaletteMapTest, GivesTheTableOfTheDriverAndMode) {
  const PaletteCase& c = GetParam();
  EXPECT_EQ(SelectPaletteMap(c.driver, c.mode), c.low ? kLow : kHigh) << c.driver << "/" << c.mode;
}

// For drivers 3, 4, 5 and 9 the mode decides: 9 with mode 0 takes the low table, 9 with mode 1 the
// high one. Numbers that stand for no particular driver, 0, -2 and 11, take the high table.
INSTANTIATE_TEST_SUITE_P(Drivers, SelectPaletteMapTest,
                         testing::Values(PaletteCase{1, 4, true}, PaletteCase{1, 0, true}, PaletteCase{2, 5, true},
                                         PaletteCase{6, 0, true}, PaletteCase{7, 0, true}, PaletteCase{8, 3, true},
                                         PaletteCase{10, 0, true}, PaletteCase{9, 0, true}, PaletteCase{9, 1, false},
                                         PaletteCase{9, 2, false}, PaletteCase{3, 0, true}, PaletteCase{3, 1, false},
                                         PaletteCase{4, 0, true}, PaletteCase{4, 1, false}, PaletteCase{5, 0, true},
                                         PaletteCase{5, 3, false}, PaletteCase{0, 0, false}, PaletteCase{-2, 0, false},
                                         PaletteCase{11, 0, false}));

}  // namespace
}  // namespace veltrix
