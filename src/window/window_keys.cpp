// SDL keys as the toolkit-neutral keys of the shared key table.
#include "window/window_keys.h"

#include <array>

#include "host/key_table.h"

namespace veltrix::host {
namespace {

// Translates SDL key codes, modifier bits and mouse events into the host's own terms, keeping no
// state. A key press becomes a HostKey and its modifiers a HeldModifiers, and the shared key table
// makes the PC stroke from both. The full-screen and capture tests stand apart from that path, so
// a caller must ask them first, or Ctrl+F5 would also be looked up as a stroke.
struct SdlMapping {
  SDL_Keycode sdl;
  HostKey key;
};

// The size must equal the number of rows: a spare row would be zeroed and match SDLK_UNKNOWN,
// which is 0.
constexpr std::array<SdlMapping, 31> kSdlKeys{{
    {SDLK_RETURN, {KeyKind::kReturn}},
    {SDLK_KP_ENTER, {KeyKind::kKeypadEnter}},
    {SDLK_ESCAPE, {KeyKind::kEsc}},
    {SDLK_BACKSPACE, {KeyKind::kBackspace}},
    {SDLK_TAB, {KeyKind::kTab}},
    {SDLK_UP, {KeyKind::kUp}},
    {SDLK_DOWN, {KeyKind::kDown}},
    {SDLK_LEFT, {KeyKind::kLeft}},
    {SDLK_RIGHT, {KeyKind::kRight}},
    {SDLK_PAGEUP, {KeyKind::kPgUp}},
    {SDLK_PAGEDOWN, {KeyKind::kPgDn}},
    {SDLK_HOME, {KeyKind::kHome}},
    {SDLK_END, {KeyKind::kEnd}},
    {SDLK_INSERT, {KeyKind::kIns}},
    {SDLK_DELETE, {KeyKind::kDel}},
    {SDLK_KP_DIVIDE, {KeyKind::kKeypadDivide}},
    {SDLK_KP_MULTIPLY, {KeyKind::kKeypadMultiply}},
    {SDLK_KP_MINUS, {KeyKind::kKeypadMinus}},
    {SDLK_KP_PLUS, {KeyKind::kKeypadPlus}},
    {SDLK_KP_PERIOD, {KeyKind::kKeypadPeriod}},
    {SDLK_KP_0, {KeyKind::kKeypadDigit, '0'}},
    {SDLK_KP_1, {KeyKind::kKeypadDigit, '1'}},
    {SDLK_KP_2, {KeyKind::kKeypadDigit, '2'}},
    {SDLK_KP_3, {KeyKind::kKeypadDigit, '3'}},
    {SDLK_KP_4, {KeyKind::kKeypadDigit, '4'}},
    {SDLK_KP_5, {KeyKind::kKeypadDigit, '5'}},
    {SDLK_KP_6, {KeyKind::kKeypadDigit, '6'}},
    {SDLK_KP_7, {KeyKind::kKeypadDigit, '7'}},
    {SDLK_KP_8, {KeyKind::kKeypadDigit, '8'}},
    {SDLK_KP_9, {KeyKind::kKeypadDigit, '9'}},
    {SDLK_F11, {KeyKind::kFunction, 0, 11}},
}};

std::optional<HostKey> HostKeyOfSdlKey(SDL_Keycode key) {
  // SDL numbers F1 to F10 in sequence, so SDLK_F3 gives 2 + 1 = 3.
  if (key >= SDLK_F1 && key <= SDLK_F10) return HostKey{KeyKind::kFunction, 0, static_cast<int>(key - SDLK_F1) + 1};
  if (key == SDLK_F12) return HostKey{KeyKind::kFunction, 0, 12};
  for (const SdlMapping& entry : kSdlKeys) {
    if (entry.sdl == key) return entry.key;
  }
  // SDL names the keys of the main block by the character they type unshifted.
  if (key >= 32 && key <= 126) return HostKey{KeyKind::kCharacter, static_cast<char>(key)};
  // Keys pressed for themselves, such as Shift, and letters beyond ASCII end here without a
  // stroke.
  return std::nullopt;
}

// The shifts stay apart, while either Alt key counts as Alt. The lock bits tell whether a lock is
// on, not whether its key is down.
HeldModifiers HeldOfSdl(std::uint16_t modifiers) {
  HeldModifiers held;
  held.leftShift = (modifiers & KMOD_LSHIFT) != 0;
  held.rightShift = (modifiers & KMOD_RSHIFT) != 0;
  held.capsLock = (modifiers & KMOD_CAPS) != 0;
  held.numLock = (modifiers & KMOD_NUM) != 0;
  held.alt = (modifiers & KMOD_ALT) != 0;
  return held;
}

}  // namespace

// The modifiers go along because SDL reports Shift+A with the same key code as A.
std::optional<platform::KeyCode> PcKeyOfSdlKey(SDL_Keycode key, std::uint16_t modifiers) {
  std::optional<HostKey> hostKey = HostKeyOfSdlKey(key);
  if (!hostKey) return std::nullopt;
  return StrokeOfKey(*hostKey, HeldOfSdl(modifiers));
}

std::uint8_t Flags17OfModifiers(std::uint8_t flags17, std::uint16_t modifiers) {
  return Flags17OfHeld(flags17, HeldOfSdl(modifiers));
}

// Only the Alt bit is tested, so Shift or a lock that is on does not prevent the switch.
bool IsFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers) {
  return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

// Without Ctrl, F5 to F8 are no capture keys and remain the program's.
CaptureKey CaptureKeyOf(SDL_Keycode key, std::uint16_t modifiers) {
  if ((modifiers & KMOD_CTRL) == 0) return CaptureKey::kNone;
  if (key == SDLK_F5) return CaptureKey::kScreenshot;
  if (key == SDLK_F6) return CaptureKey::kRecording;
  if (key == SDLK_F7) return CaptureKey::kMesh;
  if (key == SDLK_F8) return CaptureKey::kSession;
  return CaptureKey::kNone;
}

// Other buttons, such as the side ones, give nothing, and the window host then ignores the event.
std::optional<PointerButton> PointerButtonOfSdl(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return PointerButton::kLeft;
    case SDL_BUTTON_MIDDLE: return PointerButton::kMiddle;
    case SDL_BUTTON_RIGHT: return PointerButton::kRight;
    default: return std::nullopt;
  }
}

// A flipped wheel reports its movement negated, so a y of -1 there becomes 1 notch.
int WheelNotchesOfSdl(const SDL_MouseWheelEvent& wheel) {
  return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
}

}  // namespace veltrix::host
