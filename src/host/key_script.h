// The key-script language of the headless runs and of --keys: keys, strings,
// repetition, modifiers held, and the @snap, @wait and @ahead directives.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace veltrix::host {

inline constexpr std::uint32_t kMaximumRepetition = 99999;
// The longest part of a bad token that an error message repeats.
inline constexpr std::size_t kQuotedTokenLength = 60;

struct ScriptKey {
  platform::KeyCode code;
  bool shift = false;  // left Shift held while the key is handled
  bool caps = false;   // the Caps Lock key held while the key is handled
};

enum class StepKind { kKeys, kSnap, kWait, kAhead };

struct ScriptStep {
  StepKind kind = StepKind::kKeys;
  std::vector<ScriptKey> keys;  // kKeys: typed one per ready point, `repetitions` times over; kAhead: all at once
  std::uint32_t repetitions = 1;
  std::string snapName;            // kSnap
  std::uint32_t milliseconds = 0;  // kWait
};

using KeyScript = std::vector<ScriptStep>;

// A malformed script; the message names the line and the token, the token
// cut to kQuotedTokenLength characters and its control characters as \xNN.
class KeyScriptError : public std::invalid_argument {
 public:
  KeyScriptError(std::int64_t line, const std::string& token, const std::string& problem);
  std::int64_t Line() const { return line_; }
  const std::string& Token() const { return token_; }  // as quoted in the message

 private:
  std::int64_t line_;
  std::string token_;
};

KeyScript ParseKeyScript(std::string_view text);

// The token that types `key` with its modifiers; nothing for a stroke that no
// token types (Shift with Tab, which reads as an extended key).
std::optional<std::string> TokenOfKey(const ScriptKey& key);
// Keys as a script that types them again: one token each, separated by
// blanks, a run of one key as KEY*N; keys without a token are left out.
std::string ScriptTextOfKeys(const std::vector<ScriptKey>& keys);

}  // namespace veltrix::host
