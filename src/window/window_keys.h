// The PC keyboard of the window: SDL key events as BIOS key codes, the BIOS
// flag bytes following the real modifier keys, SDL's mouse as gestures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "host/pointer_gestures.h"
#include "platform/keyboard.h"

namespace veltrix::host {

// The stroke a key press gives with the modifiers held (SDL's KMOD_ bits), or
// nothing for keys that type nothing on a PC (Shift alone, keypad 5 ...).
std::optional<platform::KeyCode> PcKeyOfSdlKey(SDL_Keycode key, std::uint16_t modifiers);

// 0040:0017 with its Shift bits (right: bit 0, left: bit 1) and the Caps Lock
// toggle (bit 6) taken from the modifiers; the other bits kept.
std::uint8_t Flags17OfModifiers(std::uint8_t flags17, std::uint16_t modifiers);

// Alt with Return switches full screen; the program never sees it.
bool IsFullScreenToggle(SDL_Keycode key, std::uint16_t modifiers);

// The window's capture keys, never seen by the program either.
enum class CaptureKey { kNone, kScreenshot, kRecording, kMesh, kSession };
// Ctrl+F5 writes a screenshot, Ctrl+F6 starts or stops a recording, Ctrl+F7
// writes the figure on the screen as a mesh file, Ctrl+F8 saves the keys the program read.
CaptureKey CaptureKeyOf(SDL_Keycode key, std::uint16_t modifiers);

// The gesture of an SDL mouse button (SDL_BUTTON_LEFT ...); none for the others.
std::optional<PointerButton> PointerButtonOfSdl(std::uint8_t button);
// Wheel notches away from the user, whichever way the system scrolls.
int WheelNotchesOfSdl(const SDL_MouseWheelEvent& wheel);

}  // namespace veltrix::host
