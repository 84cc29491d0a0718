// A test host for the platform: it types queued strokes when the program waits
// for a key, and counts every call the PC makes of it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/pc.h"

namespace veltrix::platform::testing {

inline KeyCode Character(char character) { return {static_cast<std::uint8_t>(character), 0}; }

class ScriptedHost : public HostLink {
 public:
  void Queue(KeyCode key) { queued_.push_back(key); }
  void QueueText(std::string_view text) {
    for (char character : text) Queue(Character(character));
  }
  // The next `count` waits return without typing anything.
  void ReturnEmptyHanded(int count) { emptyWaits_ = count; }
  // Strokes that arrive at the next bare test, as type-ahead does.
  void TypeAtNextPoll(KeyCode key) { aheadAtPoll_.push_back(key); }

  void WaitForKey(Pc& pc) override {
    ++waits;
    if (emptyWaits_ > 0) {
      --emptyWaits_;
      return;
    }
    if (queued_.empty()) pc.dos.Halt(kOutOfKeys);
    pc.keyboard.Type(queued_.front());
    queued_.pop_front();
  }
  void Pause(Pc&, unsigned milliseconds) override { pauses.push_back(milliseconds); }
  void Poll(Pc& pc) override {
    ++polls;
    for (KeyCode key : aheadAtPoll_) pc.keyboard.Type(key);
    aheadAtPoll_.clear();
  }

  static constexpr int kOutOfKeys = 3;
  int waits = 0;
  int polls = 0;
  std::vector<unsigned> pauses;

 private:
  std::deque<KeyCode> queued_;
  std::vector<KeyCode> aheadAtPoll_;
  int emptyWaits_ = 0;
};

// A fresh PC on a scripted host.
struct Machine {
  ScriptedHost host;
  Pc pc{PcConfig{}, host};
};

}  // namespace veltrix::platform::testing
