// The mouse driver reset at start and at every way out, and the cursor shape.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "platform/dos.h"
#include "shell/mouse_reset.h"

namespace veltrix {
namespace {

// Screen mask rows 0..15, then cursor mask rows 0..15, as the driver receives them.
constexpr std::array<std::uint16_t, 32> kArrowCursor = {
    0xFFFF, 0x8FFF, 0x8FFF, 0x87FF, 0x83FF, 0x81FF, 0x80FF, 0x807F, 0x803F, 0x801F, 0x800F,
    0x801F, 0x807F, 0x887F, 0xDC3F, 0xFC3F, 0x0000, 0x0000, 0x2000, 0x3000, 0x3800, 0x3C00,
    0x3E00, 0x3F00, 0x3F80, 0x3FC0, 0x3FE0, 0x3E00, 0x3300, 0x2300, 0x0180, 0x0180,
};

TEST(MouseDriverResetTest, ResetsAndDefinesTheArrowWhenADriverIsInstalled) {
  platform::Mouse mouse;
  {
    const MouseDriverReset reset(mouse);
    EXPECT_TRUE(reset.MousePresent());
    EXPECT_EQ(mouse.ResetCount(), 1);
    EXPECT_TRUE(mouse.CursorDefined());
    EXPECT_EQ(mouse.CursorMasks(), kArrowCursor);
  }
  EXPECT_EQ(mouse.ResetCount(), 2);
}

TEST(MouseDriverResetTest, WithoutADriverSkipsTheCursorButStillResetsAtTheEnd) {
  platform::Mouse mouse;
  mouse.SetInstalled(false);
  {
    const MouseDriverReset reset(mouse);
    EXPECT_FALSE(reset.MousePresent());
    EXPECT_FALSE(mouse.CursorDefined());
  }
  EXPECT_EQ(mouse.ResetCount(), 2);
}

TEST(MouseDriverResetTest, ResetsAgainWhenTheRunIsLeftByAHalt) {
  platform::Mouse mouse;
  const auto run = [&mouse] {
    const MouseDriverReset reset(mouse);
    throw platform::ProgramHalt{0};
  };
  EXPECT_THROW(run(), platform::ProgramHalt);
  EXPECT_EQ(mouse.ResetCount(), 2);
}

}  // namespace
}  // namespace veltrix
