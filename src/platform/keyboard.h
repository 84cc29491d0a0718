// The BIOS keyboard: the buffer of key codes and the flag bytes 0040:0017 and
// 0040:0018.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace veltrix::platform {

// The BIOS ring buffer has 16 slots, one of which always stays empty: more strokes are dropped.
inline constexpr std::size_t kKeyBufferStrokes = 15;

class HostLink;
class Pc;

// Bits of the flag bytes.
inline constexpr std::uint8_t kRightShiftBit = 0x01;      // 0040:0017
inline constexpr std::uint8_t kLeftShiftBit = 0x02;       // 0040:0017
inline constexpr std::uint8_t kCapsLockToggleBit = 0x40;  // 0040:0017
inline constexpr std::uint8_t kCapsLockHeldBit = 0x40;    // 0040:0018

struct KeyCode {
  std::uint8_t ascii;  // 0 for an extended key
  std::uint8_t scan;
};

// The codes ReadKey gives for the control keys.
inline constexpr std::uint8_t kBackspaceCode = 8;
inline constexpr std::uint8_t kTabCode = 9;
inline constexpr std::uint8_t kReturnCode = 13;
inline constexpr std::uint8_t kEscCode = 27;
inline constexpr std::uint8_t kSpaceCode = 32;

// An extended key reads as 0, then its scan code (platform/us_layout.h names them).
inline constexpr KeyCode ExtendedKey(std::uint8_t scan) { return {0, scan}; }

class Keyboard {
 public:
  explicit Keyboard(Pc& pc) : pc_(pc) {}

  // Host side: a key stroke enters the buffer (it holds up to 15 strokes; more are dropped).
  void Type(KeyCode key);
  std::size_t BufferedStrokes() const { return buffer_.size(); }

  // Program side.
  bool KeyPressed();           // bare test, never blocks
  std::uint8_t ReadKey();      // blocks; an extended key reads as 0, then its scan code
  std::uint8_t DiscardKey();   // as ReadKey, for a flush: the host is not told of the stroke
  void WaitUntilKeyWaiting();  // blocks until a key is waiting, reads nothing

  std::uint8_t Flags17() const { return flags17_; }
  std::uint8_t Flags18() const { return flags18_; }
  void SetFlags17(std::uint8_t value) { flags17_ = value; }
  void SetFlags18(std::uint8_t value) { flags18_ = value; }
  // The Caps Lock key down or up (0040:0018), apart from its toggle.
  void SetCapsLockHeld(bool held) {
    flags18_ = static_cast<std::uint8_t>(held ? (flags18_ | kCapsLockHeldBit) : (flags18_ & ~kCapsLockHeldBit));
  }

 private:
  std::uint8_t Take(bool read);

  Pc& pc_;
  std::deque<KeyCode> buffer_;
  bool pendingScan_ = false;  // the 0 of an extended key was read, its scan code is next
  std::uint8_t scan_ = 0;
  std::uint8_t flags17_ = 0;
  std::uint8_t flags18_ = 0;
};

// After a code of 0 (an extended key) reads its scan code and returns that;
// any other code is returned as it is.
inline std::uint8_t FollowExtendedKey(Keyboard& keyboard, std::uint8_t code) {
  return code == 0 ? keyboard.ReadKey() : code;
}

// Reads one key: its code, or the scan code of an extended key.
inline std::uint8_t ReadKeyOrScan(Keyboard& keyboard) { return FollowExtendedKey(keyboard, keyboard.ReadKey()); }

}  // namespace veltrix::platform
