// A test host that types prepared keys one at a time, each when the program
// waits for a key, and keeps the text screen as it stood before every key.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"
#include "platform/us_layout.h"

namespace veltrix::testing {

using TextScreen = std::array<std::string, platform::kTextRows + 1>;  // rows 1..25; 0 unused

inline platform::KeyCode Letter(char character) { return {static_cast<std::uint8_t>(character), 0}; }

class KeyFeeder : public platform::HostLink {
 public:
  // The characters of the text, then Return: one line typed at ReadLn.
  void TypeLine(std::string_view text) {
    for (char character : text) keys_.push_back(Letter(character));
    keys_.push_back(platform::kReturnKey);
  }
  void Press(platform::KeyCode key) { keys_.push_back(key); }

  // Every screen seen while the program waited; a test past its last key halts the run.
  const std::vector<TextScreen>& Screens() const { return screens_; }
  bool AllTyped() const { return keys_.empty(); }

  void WaitForKey(platform::Pc& pc) override {
    screens_.push_back(Capture(pc.console));
    if (keys_.empty()) pc.dos.Halt(3);
    pc.keyboard.Type(keys_.front());
    keys_.pop_front();
  }
  void Pause(platform::Pc&, unsigned) override {}
  void Poll(platform::Pc&) override {}

  static TextScreen Capture(const platform::Console& console) {
    TextScreen screen;
    for (int row = 1; row <= platform::kTextRows; ++row) screen[row] = console.RowText(row);
    return screen;
  }

 private:
  std::deque<platform::KeyCode> keys_;
  std::vector<TextScreen> screens_;
};

// A row as the screen holds it: the text, blanks to column 80.
inline std::string Row(std::string_view text) {
  std::string row(text);
  row.resize(platform::kTextColumns, ' ');
  return row;
}

}  // namespace veltrix::testing
