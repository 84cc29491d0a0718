// The BIOS keyboard: the buffer of key codes and the flag bytes 0040:0017 and
// 0040:0018.
#pragma once

#include <cstdint>
#include <deque>

namespace veltrix::platform {

class HostLink;
class Pc;

// Bits of the flag bytes.
inline constexpr std::uint8_t kRightShiftBit = 0x01;  // 0040:0017
inline constexpr std::uint8_t kLeftShiftBit = 0x02;   // 0040:0017
inline constexpr std::uint8_t kCapsLockToggleBit = 0x40;  // 0040:0017
inline constexpr std::uint8_t kCapsLockHeldBit = 0x40;    // 0040:0018

struct KeyCode {
  std::uint8_t ascii;  // 0 for an extended key
  std::uint8_t scan;
};

class Keyboard {
 public:
  explicit Keyboard(Pc& pc) : pc_(pc) {}

  // Host side: a key stroke enters the buffer (it holds up to 15 strokes; more are dropped).
  void Type(KeyCode key);
  std::size_t BufferedStrokes() const { return buffer_.size(); }

  // Program side.
  bool KeyPressed();         // bare test, never blocks
  std::uint8_t ReadKey();    // blocks; an extended key reads as 0, then its scan code
  void WaitUntilKeyWaiting();  // blocks until a key is waiting, reads nothing

  std::uint8_t Flags17() const { return flags17_; }
  std::uint8_t Flags18() const { return flags18_; }
  void SetFlags17(std::uint8_t value) { flags17_ = value; }
  void SetFlags18(std::uint8_t value) { flags18_ = value; }

 private:
  Pc& pc_;
  std::deque<KeyCode> buffer_;
  bool pendingScan_ = false;  // the 0 of an extended key was read, its scan code is next
  std::uint8_t scan_ = 0;
  std::uint8_t flags17_ = 0;
  std::uint8_t flags18_ = 0;
};

// a to z become A to Z; every other code is unchanged.
std::uint8_t UpCase(std::uint8_t code);

}  // namespace veltrix::platform
