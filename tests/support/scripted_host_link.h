// The front end of the tests and benchmarks: it types the keys a test gives
// at the moments it names, and counts and keeps what the PC asks of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace veltrix::platform::testing_support {

using TextScreen = std::array<std::string, kTextRows + 1>;  // rows 1..25; 0 unused

// A row as the screen holds it: the text, then blanks to column 80.
inline std::string Row(std::string_view text) {
  std::string row(text);
  row.resize(kTextColumns, ' ');
  return row;
}

// A stroke of the character alone, without the scan code of a key.
inline KeyCode Character(char character) { return {static_cast<std::uint8_t>(character), 0}; }

class ScriptedHostLink final : public HostLink {
 public:
  // The exit code when the program waits for a key and none is left to type.
  static constexpr int kOutOfKeys = 3;

  // Typed one at each wait for a key, in order.
  void Queue(KeyCode key) { queued_.push_back(key); }
  void QueueText(std::string_view text);
  // The characters of the text, then Return: one line typed at ReadLn.
  void QueueLine(std::string_view text);
  // The next `count` waits return without typing anything.
  void ReturnEmptyHanded(int count) { emptyWaits_ = count; }
  // Typed at the next bare test of the keyboard, as type-ahead is.
  void TypeAtNextPoll(KeyCode key) { aheadAtPoll_.push_back(key); }
  // Typed during the given pause, counted from 1 over the host's life.
  void TypeAtPause(KeyCode key, std::size_t pause) { atPauses_.push_back({key, pause}); }
  bool AllTyped() const { return queued_.empty() && aheadAtPoll_.empty() && atPauses_.empty(); }

  // The text screen as it stood at every wait, before its key was typed.
  const std::vector<TextScreen>& Screens() const { return screens_; }

  // What a test watches, or its own source of keys: run at each call before
  // the keys above. A key it types at a wait is the one typed there.
  std::function<void(Pc& pc)> atWait;
  std::function<void(Pc& pc, unsigned milliseconds)> atPause;
  std::function<void(Pc& pc)> atPoll;

  int waits = 0;
  int polls = 0;
  std::vector<unsigned> pauses;

  void WaitForKey(Pc& pc) override;
  void Pause(Pc& pc, unsigned milliseconds) override;
  void Poll(Pc& pc) override;

 private:
  struct KeyAtPause {
    KeyCode key;
    std::size_t pause;
  };

  std::deque<KeyCode> queued_;
  std::vector<KeyCode> aheadAtPoll_;
  std::deque<KeyAtPause> atPauses_;
  int emptyWaits_ = 0;
  std::vector<TextScreen> screens_;
};

}  // namespace veltrix::platform::testing_support
