// The page types what the window types: each DOM key code, under every mix of
// Shift, Caps Lock, Num Lock and Alt, against the SDL key of the same key.
#include "web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/key_table.h"
#include "host/pc_keys.h"
#include "platform/us_layout.h"
#include "window/window_keys.h"

namespace veltrix::web {
namespace {

// Follows a key to its PC stroke along two paths and requires the same outcome: a DOM code through
// HostKeyOfDomCode and StrokeOfKey, and an SDL key through PcKeyOfSdlKey. EveryKey pairs the two
// names of each key for that comparison. The remaining tests pass on codes alone or whole events
// with code, typed key and Alt, to settle which of them decides. StrokeOfEvent and ExpectCharacter
// carry such an event to a stroke and check it.
struct SameKey {
  std::string code;
  SDL_Keycode sdl;
};

std::vector<SameKey> EveryKey() {
  std::vector<SameKey> keys;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    // SDL numbers letter keys by their lower-case ASCII character, while DOM codes spell them in
    // upper case: 'a' pairs with "KeyA".
    keys.push_back({std::string("Key") + static_cast<char>(letter - 'a' + 'A'), static_cast<SDL_Keycode>(letter)});
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    keys.push_back({std::string("Digit") + digit, static_cast<SDL_Keycode>(digit)});
  }
  // Listed one by one because SDL places keypad 0 after keypad 9, so the codes cannot be counted
  // up from SDLK_KP_0.
  const SDL_Keycode keypad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
  for (int digit = 0; digit <= 9; ++digit) keys.push_back({"Numpad" + std::to_string(digit), keypad[digit]});
  const SDL_Keycode function[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4,  SDLK_F5,  SDLK_F6,
                                  SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
  // Function keys count from 1 and the array from 0, so F12 is function[11].
  for (int number = 1; number <= 12; ++number) keys.push_back({"F" + std::to_string(number), function[number - 1]});
  std::vector<SameKey> named{
      {"Enter", SDLK_RETURN},
      {"NumpadEnter", SDLK_KP_ENTER},
      {"Escape", SDLK_ESCAPE},
      {"Backspace", SDLK_BACKSPACE},
      {"Tab", SDLK_TAB},
      {"ArrowUp", SDLK_UP},
      {"ArrowDown", SDLK_DOWN},
      {"ArrowLeft", SDLK_LEFT},
      {"ArrowRight", SDLK_RIGHT},
      {"PageUp", SDLK_PAGEUP},
      {"PageDown", SDLK_PAGEDOWN},
      {"Home", SDLK_HOME},
      {"End", SDLK_END},
      {"Insert", SDLK_INSERT},
      {"Delete", SDLK_DELETE},
      {"NumpadDivide", SDLK_KP_DIVIDE},
      {"NumpadMultiply", SDLK_KP_MULTIPLY},
      {"NumpadSubtract", SDLK_KP_MINUS},
      {"NumpadAdd", SDLK_KP_PLUS},
      {"NumpadDecimal", SDLK_KP_PERIOD},
      {"Space", SDLK_SPACE},
      {"Minus", SDLK_MINUS},
      {"Equal", SDLK_EQUALS},
      {"BracketLeft", SDLK_LEFTBRACKET},
      {"BracketRight", SDLK_RIGHTBRACKET},
      {"Backslash", SDLK_BACKSLASH},
      {"Semicolon", SDLK_SEMICOLON},
      {"Quote", SDLK_QUOTE},
      {"Backquote", SDLK_BACKQUOTE},
      {"Comma", SDLK_COMMA},
      {"Period", SDLK_PERIOD},
      {"Slash", SDLK_SLASH},
  };
  keys.insert(keys.end(), named.begin(), named.end());
  return keys;
}

TEST(DomKeys, EveryKeyTypesTheWindowsStrokeUnderEveryModifier) {
  const std::uint16_t modifierBits[] = {KMOD_LSHIFT, KMOD_RSHIFT, KMOD_CAPS, KMOD_NUM, KMOD_LALT};
  for (const SameKey& key : EveryKey()) {
    std::optional<host::HostKey> hostKey = HostKeyOfDomCode(key.code);
    // Stops the test here, since hostKey is dereferenced below.
    ASSERT_TRUE(hostKey.has_value()) << key.code;
    // Each of the 32 values is one subset of the five modifiers, bit n standing for
    // modifierBits[n]: mix 5 is left Shift with Caps Lock.
    for (unsigned mix = 0; mix < 32; ++mix) {
      std::uint16_t modifiers = 0;
      host::HeldModifiers held;
      for (int bit = 0; bit < 5; ++bit) {
        if ((mix & (1u << bit)) != 0) modifiers |= modifierBits[bit];
      }
      // Both forms of the modifiers come from the same word, so a difference in the strokes can
      // only lie in the two translations.
      held.leftShift = (modifiers & KMOD_LSHIFT) != 0;
      held.rightShift = (modifiers & KMOD_RSHIFT) != 0;
      held.capsLock = (modifiers & KMOD_CAPS) != 0;
      held.numLock = (modifiers & KMOD_NUM) != 0;
      held.alt = (modifiers & KMOD_ALT) != 0;
      std::optional<platform::KeyCode> page = host::StrokeOfKey(*hostKey, held);
      std::optional<platform::KeyCode> window = host::PcKeyOfSdlKey(key.sdl, modifiers);
      // Some mixes may give no stroke; then both paths must agree on that. Past this check and the
      // next line, both values can be dereferenced.
      ASSERT_EQ(page.has_value(), window.has_value()) << key.code << " mix " << mix;
      if (!page) continue;
      EXPECT_EQ(page->ascii, window->ascii) << key.code << " mix " << mix;
      EXPECT_EQ(page->scan, window->scan) << key.code << " mix " << mix;
      EXPECT_EQ(host::Flags17OfHeld(0x10, held), host::Flags17OfModifiers(0x10, modifiers));
    }
  }
}

TEST(DomKeys, KeysThatAreNoPcKeyTypeNothing) {
  // Besides real keys without a stroke, the list has near misses of the accepted patterns: a
  // prefix alone, a letter too many or in lower case, and numbers just outside F1 to F12.
  for (const char* code :
       {"ShiftLeft", "ShiftRight", "CapsLock", "AltLeft", "ControlLeft", "MetaLeft", "NumLock", "Key", "KeyAB", "Keya",
        "Digit", "Digit10", "Numpad", "F13", "F0", "", "IntlBackslash", "AudioVolumeUp"}) {
    EXPECT_FALSE(HostKeyOfDomCode(code).has_value()) << code;
  }
}

// Alt is used twice: it helps choose the key from the event, and as a held modifier it shapes the
// stroke. An event that names no key gives no stroke.
std::optional<platform::KeyCode> StrokeOfEvent(std::string_view code, std::string_view key, bool shift = false,
                                               bool alt = false) {
  host::HeldModifiers held;
  held.leftShift = shift;
  held.alt = alt;
  std::optional<host::HostKey> hostKey = HostKeyOfDomEvent(code, key, alt);
  if (!hostKey) return std::nullopt;
  return host::StrokeOfKey(*hostKey, held);
}

void ExpectCharacter(std::optional<platform::KeyCode> stroke, char character) {
  ASSERT_TRUE(stroke.has_value()) << character;
  EXPECT_EQ(stroke->ascii, static_cast<std::uint8_t>(character));
  // The scan code must be that of the PC key that types the character, not of the key pressed: "."
  // typed on the Comma key has to arrive as the PC's period key. The character must be one
  // KeyOfCharacter knows, as its result is dereferenced.
  EXPECT_EQ(stroke->scan, platform::KeyOfCharacter(character)->scan) << character;
}

// French and German keyboards type "0.75", "q", "y" and "[" where their keys say.
TEST(DomKeys, CharactersComeFromWhatTheLayoutTyped) {
  ExpectCharacter(StrokeOfEvent("Digit0", "0", true), '0');  // AZERTY: Shift for the digits
  ExpectCharacter(StrokeOfEvent("Comma", ".", true), '.');
  ExpectCharacter(StrokeOfEvent("Digit7", "7", true), '7');
  ExpectCharacter(StrokeOfEvent("KeyA", "q"), 'q');
  ExpectCharacter(StrokeOfEvent("KeyQ", "A", true), 'A');
  ExpectCharacter(StrokeOfEvent("KeyZ", "y"), 'y');  // QWERTZ
  // By place this key would give 8; the typed character takes precedence even with no modifier
  // reported.
  ExpectCharacter(StrokeOfEvent("Digit8", "[", false, false), '[');
  ExpectCharacter(StrokeOfEvent("Period", "."), '.');
  ExpectCharacter(StrokeOfEvent("Space", " "), ' ');
}

TEST(DomKeys, AltWithALetterIsTheAltKeyOfWhatWasTyped) {
  std::optional<platform::KeyCode> stroke = StrokeOfEvent("KeyA", "q", false, true);
  ASSERT_TRUE(stroke.has_value());
  // An Alt stroke carries no character, only a scan code. That code belongs to the typed q,
  // although the key sits where a US keyboard has A.
  EXPECT_EQ(stroke->ascii, 0);
  EXPECT_EQ(stroke->scan, host::AltKeyOfLetter('q')->scan);
  // A Mac's Option key types a character off ASCII: the key's place counts.
  stroke = StrokeOfEvent("KeyX", "\xe2\x89\x88", false, true);
  ASSERT_TRUE(stroke.has_value());
  EXPECT_EQ(stroke->scan, host::AltKeyOfLetter('x')->scan);
}

TEST(DomKeys, TheKeypadAndTheNamedKeysGoByPlace) {
  // The typed "1" alone would suggest the digit row; the code keeps it a keypad digit.
  std::optional<host::HostKey> keypad = HostKeyOfDomEvent("Numpad1", "1", false);
  ASSERT_TRUE(keypad.has_value());
  EXPECT_EQ(keypad->kind, host::KeyKind::kKeypadDigit);
  std::optional<host::HostKey> enter = HostKeyOfDomEvent("Enter", "Enter", false);
  ASSERT_TRUE(enter.has_value());
  EXPECT_EQ(enter->kind, host::KeyKind::kReturn);
}

// Phone keyboards often send no `code`: the key's name or character says it.
TEST(DomKeys, AnEventWithoutACodeGoesByItsKey) {
  for (const auto& [name, kind] :
       {std::pair{"Enter", host::KeyKind::kReturn}, std::pair{"Backspace", host::KeyKind::kBackspace},
        std::pair{"ArrowLeft", host::KeyKind::kLeft}, std::pair{"Escape", host::KeyKind::kEsc},
        std::pair{"F1", host::KeyKind::kFunction}}) {
    std::optional<host::HostKey> key = HostKeyOfDomEvent("", name, false);
    ASSERT_TRUE(key.has_value()) << name;
    EXPECT_EQ(key->kind, kind) << name;
  }
  // A single character is enough without a code, and it gives the same stroke as the PC's own 7
  // key.
  ExpectCharacter(StrokeOfEvent("", "7"), '7');
  // Names in the style of codes do not count when they arrive as the key: "KeyA" is neither a
  // character nor a named key.
  for (const char* name : {"", "Unidentified", "Shift", "KeyA", "Digit1", "Process"}) {
    EXPECT_FALSE(HostKeyOfDomEvent("", name, false).has_value()) << name;
  }
}

TEST(DomKeys, ACharacterThePcCannotTypeTypesNothing) {
  // The key's place would offer a 2, but without Alt a typed character outside the PC's set must
  // not fall back to it, or the user would get a character they did not type.
  EXPECT_FALSE(HostKeyOfDomEvent("Digit2", "\xc3\xa9", false).has_value());     // é on AZERTY
  EXPECT_FALSE(HostKeyOfDomEvent("Semicolon", "\xc3\xb6", false).has_value());  // ö on QWERTZ
}

}  // namespace
}  // namespace veltrix::web
