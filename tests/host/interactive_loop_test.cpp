// The interactive loop that the window and the page share: the script's keys
// first and the user's only after it, one hand-over, waits that sleep in the
// front end's events until a key comes, pauses that keep the screen live, and
// a frame given to the front end while the program computes.
#include "host/interactive_loop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/program_run.h"
#include "platform/keys.h"

namespace veltrix::host {
namespace {

// A front end on a clock of its own: the user's keys arrive at given times,
// every call of the loop is logged.
class FakeFrontEnd final : public InteractiveLoop {
 public:
  struct UserKey {
    std::uint64_t at;
    char character;
  };

  FakeFrontEnd(std::string_view script, std::deque<UserKey> userKeys)
      : InteractiveLoop(KeyScript::OfText(std::string(script)),
                        [this](const platform::Pc&, const std::string& name) { log.push_back("snap " + name); }),
        userKeys_(std::move(userKeys)) {}

  std::vector<std::string> log;
  std::uint64_t clock = 0;
  int shows = 0;
  int idles = 0;

 private:
  std::uint64_t Now() override { return clock; }

  void TakeEvents(platform::Pc& pc) override {
    while (!userKeys_.empty() && userKeys_.front().at <= clock) {
      const char character = userKeys_.front().character;
      userKeys_.pop_front();
      if (Scripting()) {
        log.push_back(std::string("ignored ") + character);
        continue;
      }
      pc.keyboard.Type(platform::KeyCode{static_cast<std::uint8_t>(character), 0x1E});
      return;
    }
  }

  void Show(const platform::Pc&) override { ++shows; }

  // Sleeps until the next key arrives, or the time given; a loop that never
  // ends fails the test instead of hanging it.
  void Idle(const platform::Pc&, std::uint64_t milliseconds) override {
    if (clock > kGiveUpMilliseconds) throw std::runtime_error("the loop never ended");
    ++idles;
    std::uint64_t wake = milliseconds == kUntilAnEvent ? clock + 1000 : clock + milliseconds;
    if (!userKeys_.empty() && userKeys_.front().at < wake) wake = std::max(clock, userKeys_.front().at);
    clock = wake;
  }

  void StartKeyboard(platform::Pc& pc) override {
    log.emplace_back("keyboard");
    pc.keyboard.SetCapsLockHeld(false);
  }

  void AtReadyPoint(const platform::Pc&) override { log.emplace_back("ready"); }

  void WhileWaiting(const platform::Pc&, bool first) override {
    if (first) log.emplace_back("waiting");
  }

  static constexpr std::uint64_t kGiveUpMilliseconds = 60000;
  std::deque<UserKey> userKeys_;
};

// The program reads `reads` keys, logging each, and ends.
int ReadKeys(FakeFrontEnd& frontEnd, platform::Pc& pc, int reads) {
  return RunOnPc(pc,
                 [&frontEnd, reads](platform::Pc& program, const std::vector<std::string>&) {
                   for (int read = 0; read < reads; ++read) {
                     frontEnd.log.push_back(std::string("key ") + static_cast<char>(program.keyboard.ReadKey()));
                   }
                 },
                 {});
}

TEST(InteractiveLoop, PlaysTheScriptThenHandsTheKeyboardOverOnce) {
  FakeFrontEnd frontEnd("a @wait 100 @snap s b", {{50, 'x'}, {5000, 'c'}});
  platform::Pc pc(platform::PcConfig{}, frontEnd);
  EXPECT_EQ(ReadKeys(frontEnd, pc, 3), 0);
  // x comes while the script plays and types nothing; c only after the hand-over.
  const std::vector<std::string> expected{"ready", "key a", "ready",    "ignored x", "snap s",
                                          "key b", "ready", "keyboard", "waiting",   "key c"};
  EXPECT_EQ(frontEnd.log, expected);
}

TEST(InteractiveLoop, AWaitSleepsInTheEventsUntilAKeyAndCountsItsTime) {
  FakeFrontEnd frontEnd("", {{2500, 'q'}});
  platform::Pc pc(platform::PcConfig{}, frontEnd);
  EXPECT_EQ(ReadKeys(frontEnd, pc, 1), 0);
  EXPECT_EQ(frontEnd.log, (std::vector<std::string>{"ready", "waiting", "key q"}));
  // Asleep twice for a second, then until the key: three rounds, each with the screen shown.
  EXPECT_EQ(frontEnd.idles, 3);
  EXPECT_EQ(frontEnd.shows, 3);
  EXPECT_EQ(pc.milliseconds, 2500U);
}

TEST(InteractiveLoop, APauseKeepsTheScreenLiveForItsLengthAndCountsIt) {
  FakeFrontEnd frontEnd("", {});
  platform::Pc pc(platform::PcConfig{}, frontEnd);
  frontEnd.Pause(pc, 350);
  EXPECT_EQ(frontEnd.log, (std::vector<std::string>{"ready"}));
  EXPECT_EQ(frontEnd.clock, 350U);
  EXPECT_EQ(pc.milliseconds, 350U);
  EXPECT_EQ(frontEnd.shows, 2);  // before the sleep and at its end
}

TEST(InteractiveLoop, ABareKeyTestGivesTheFrontEndAFrameOnlyWhenOneIsDue) {
  FakeFrontEnd frontEnd("", {});
  platform::Pc pc(platform::PcConfig{}, frontEnd);
  frontEnd.clock = 100;
  frontEnd.Poll(pc);
  EXPECT_EQ(frontEnd.shows, 1);
  frontEnd.clock += 5;
  frontEnd.Poll(pc);
  EXPECT_EQ(frontEnd.shows, 1);  // within a frame's time of the last
  frontEnd.clock += 20;
  frontEnd.Poll(pc);
  EXPECT_EQ(frontEnd.shows, 2);
}

TEST(InteractiveLoop, TheScriptsAheadKeysAreTypedAtAKeyTest) {
  FakeFrontEnd frontEnd("@ahead a b", {});
  platform::Pc pc(platform::PcConfig{}, frontEnd);
  frontEnd.Poll(pc);
  EXPECT_EQ(pc.keyboard.BufferedStrokes(), 2U);
}

}  // namespace
}  // namespace veltrix::host
