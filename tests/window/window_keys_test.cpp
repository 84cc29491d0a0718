// The window's keyboard: SDL keys with their modifiers as PC strokes, the flag
// byte following the real modifiers, and the 4:3 area of the window.
#include "window/window_keys.h"

#include <gtest/gtest.h>

#include "window/sdl_window.h"

namespace veltrix::host {
namespace {

// Checks the functions that translate SDL keys and modifier masks for the emulated PC keyboard,
// and the one that places the picture in the window. A table drives the stroke checks: each row
// gives a key and its modifiers, and the character and scan code that must come back. The
// remaining tests call the flag byte, full screen, capture key and area functions directly, with
// no window opened and no state shared between them.
struct WindowKeyCase {
  SDL_Keycode key;
  std::uint16_t modifiers;
  int ascii;
  int scan;
};

class WindowKey : public testing::TestWithParam<WindowKeyCase> {};

TEST_P(WindowKey, GivesOneStrokeOfThePcKeyboard) {
  const WindowKeyCase& expected = GetParam();
  std::optional<platform::KeyCode> code = PcKeyOfSdlKey(expected.key, expected.modifiers);
  // Stops the case here when the key gives no stroke, because the lines below dereference the
  // optional.
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(code->ascii, expected.ascii);
  EXPECT_EQ(code->scan, expected.scan);
}

// Shift and Caps Lock cancel each other on letters, so both together give 'e', while Caps Lock
// leaves digits alone: '2' stays '2'. ASCII 0 marks a stroke known only by its scan code, as with
// arrows, function keys, Alt with a letter and Shift with Tab. The scan codes jump from 68 at F10
// to 133 at F11, so they can't be computed as one run. On the keypad Num Lock changes the
// character but not the scan code: key 8 gives '8' or 0, both with 72.
INSTANTIATE_TEST_SUITE_P(
    Keys, WindowKey,
    testing::Values(WindowKeyCase{SDLK_e, KMOD_NONE, 'e', 18}, WindowKeyCase{SDLK_e, KMOD_LSHIFT, 'E', 18},
                    WindowKeyCase{SDLK_e, KMOD_CAPS, 'E', 18}, WindowKeyCase{SDLK_e, KMOD_CAPS | KMOD_RSHIFT, 'e', 18},
                    WindowKeyCase{SDLK_2, KMOD_NONE, '2', 3}, WindowKeyCase{SDLK_2, KMOD_LSHIFT, '@', 3},
                    WindowKeyCase{SDLK_2, KMOD_CAPS, '2', 3}, WindowKeyCase{SDLK_LEFTBRACKET, KMOD_NONE, '[', 26},
                    WindowKeyCase{SDLK_LEFTBRACKET, KMOD_RSHIFT, '{', 26},
                    WindowKeyCase{SDLK_SEMICOLON, KMOD_NONE, ';', 39}, WindowKeyCase{SDLK_SPACE, KMOD_NONE, ' ', 57},
                    WindowKeyCase{SDLK_RETURN, KMOD_NONE, 13, 28}, WindowKeyCase{SDLK_KP_ENTER, KMOD_NONE, 13, 28},
                    WindowKeyCase{SDLK_ESCAPE, KMOD_NONE, 27, 1}, WindowKeyCase{SDLK_BACKSPACE, KMOD_NONE, 8, 14},
                    WindowKeyCase{SDLK_TAB, KMOD_NONE, 9, 15}, WindowKeyCase{SDLK_TAB, KMOD_LSHIFT, 0, 15},
                    WindowKeyCase{SDLK_UP, KMOD_NONE, 0, 72}, WindowKeyCase{SDLK_LEFT, KMOD_LSHIFT, 0, 75},
                    WindowKeyCase{SDLK_RIGHT, KMOD_NONE, 0, 77}, WindowKeyCase{SDLK_DOWN, KMOD_CAPS, 0, 80},
                    WindowKeyCase{SDLK_PAGEUP, KMOD_NONE, 0, 73}, WindowKeyCase{SDLK_PAGEDOWN, KMOD_NONE, 0, 81},
                    WindowKeyCase{SDLK_HOME, KMOD_NONE, 0, 71}, WindowKeyCase{SDLK_END, KMOD_NONE, 0, 79},
                    WindowKeyCase{SDLK_INSERT, KMOD_NONE, 0, 82}, WindowKeyCase{SDLK_DELETE, KMOD_NONE, 0, 83},
                    WindowKeyCase{SDLK_F1, KMOD_NONE, 0, 59}, WindowKeyCase{SDLK_F10, KMOD_NONE, 0, 68},
                    WindowKeyCase{SDLK_F11, KMOD_NONE, 0, 133}, WindowKeyCase{SDLK_F12, KMOD_NONE, 0, 134},
                    WindowKeyCase{SDLK_x, KMOD_LALT, 0, 45}, WindowKeyCase{SDLK_m, KMOD_RALT | KMOD_LSHIFT, 0, 50},
                    WindowKeyCase{SDLK_KP_8, KMOD_NUM, '8', 72}, WindowKeyCase{SDLK_KP_8, KMOD_NONE, 0, 72},
                    WindowKeyCase{SDLK_KP_2, KMOD_NONE, 0, 80}, WindowKeyCase{SDLK_KP_9, KMOD_NONE, 0, 73},
                    WindowKeyCase{SDLK_KP_3, KMOD_NUM, '3', 81}, WindowKeyCase{SDLK_KP_0, KMOD_NONE, 0, 82},
                    WindowKeyCase{SDLK_KP_PERIOD, KMOD_NONE, 0, 83}, WindowKeyCase{SDLK_KP_5, KMOD_NUM, '5', 76}));

TEST(WindowKeys, SomeKeysTypeNothing) {
  EXPECT_FALSE(PcKeyOfSdlKey(SDLK_LSHIFT, KMOD_LSHIFT));
  EXPECT_FALSE(PcKeyOfSdlKey(SDLK_CAPSLOCK, KMOD_CAPS));
  // Unlike the other keypad digits tested, 5 has no stroke at all without Num Lock; with it the
  // table above expects '5' and scan code 76.
  EXPECT_FALSE(PcKeyOfSdlKey(SDLK_KP_5, KMOD_NONE));
}

TEST(WindowKeys, FlagByteFollowsShiftKeysAndCapsLockToggle) {
  EXPECT_EQ(Flags17OfModifiers(0x00, KMOD_RSHIFT), 0x01);
  EXPECT_EQ(Flags17OfModifiers(0x00, KMOD_LSHIFT), 0x02);
  // The bits add up: 0x01 for right Shift, 0x02 for left Shift and 0x40 for Caps Lock make 0x43.
  EXPECT_EQ(Flags17OfModifiers(0x00, KMOD_LSHIFT | KMOD_RSHIFT | KMOD_CAPS), 0x43);
  // Bits whose modifier is no longer active are cleared, so the old byte can be passed back in on
  // each change.
  EXPECT_EQ(Flags17OfModifiers(0x43, KMOD_NONE), 0x00);
  EXPECT_EQ(Flags17OfModifiers(0x10, KMOD_CAPS), 0x50);  // other bits are kept
}

// Both parts are needed: Return alone and Alt with another key remain ordinary strokes.
TEST(WindowKeys, AltReturnSwitchesFullScreen) {
  EXPECT_TRUE(IsFullScreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullScreenToggle(SDLK_x, KMOD_LALT));
}

// With Ctrl, F5 to F8 are the capture keys, F7 the mesh file; without it they reach the program.
TEST(WindowKeys, CtrlWithF5ToF8CapturesAndNothingElseDoes) {
  EXPECT_EQ(CaptureKeyOf(SDLK_F5, KMOD_LCTRL), CaptureKey::kScreenshot);
  EXPECT_EQ(CaptureKeyOf(SDLK_F6, KMOD_RCTRL), CaptureKey::kRecording);
  EXPECT_EQ(CaptureKeyOf(SDLK_F7, KMOD_LCTRL), CaptureKey::kMesh);
  EXPECT_EQ(CaptureKeyOf(SDLK_F8, KMOD_LCTRL), CaptureKey::kSession);
  EXPECT_EQ(CaptureKeyOf(SDLK_F7, KMOD_NONE), CaptureKey::kNone);
  // F9 lies just past the capture range, so Ctrl alone is not enough.
  EXPECT_EQ(CaptureKeyOf(SDLK_F9, KMOD_LCTRL), CaptureKey::kNone);
}

TEST(WindowArea, IsTheLargestCentredFourByThreeRectangle) {
  struct Case {
    int width, height;
    SDL_Rect area;
  };
  // In 1920x1080 the height is the limit: 1080 * 4 / 3 = 1440 wide, and half of the spare 480
  // gives x = 240. In 800x1000 the width is the limit: 800 * 3 / 4 = 600 high, and half of the
  // spare 400 gives y = 200.
  for (const Case& c : {Case{640, 480, {0, 0, 640, 480}}, Case{1920, 1080, {240, 0, 1440, 1080}},
                        Case{800, 1000, {0, 200, 800, 600}}, Case{1280, 960, {0, 0, 1280, 960}}}) {
    SDL_Rect area = FourByThreeArea(c.width, c.height);
    EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
    EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
    EXPECT_EQ(area.w, c.area.w) << c.width << "x" << c.height;
    EXPECT_EQ(area.h, c.area.h) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace veltrix::host
