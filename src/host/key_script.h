// The key-script language of the headless runs and of --keys: keys, strings,
// repetition, modifiers held, and the @snap, @wait, @ahead, @record and @stop directives.
#pragma once

#include <cstdint>
#include <memory>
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
// @record NAME writes NAME followed by this.
inline constexpr std::string_view kRecordingExtension = ".gif";

struct ScriptKey {
  platform::KeyCode code;
  bool shift = false;  // left Shift held while the key is handled
  bool caps = false;   // the Caps Lock key held while the key is handled
};

enum class StepKind { kKeys, kSnap, kWait, kAhead, kRecord, kStop };

struct ScriptStep {
  StepKind kind = StepKind::kKeys;
  std::vector<ScriptKey> keys;  // kKeys: typed one per ready point, `repetitions` times over; kAhead: all at once
  // kKeys of a quoted string as a script is read (not as ParseKeyScript gives
  // it): the characters between the quotes as written, \" and \\ unresolved,
  // a view of the script's text, so that a long string costs no list of keys.
  std::string_view typedText;
  std::uint32_t repetitions = 1;
  std::string snapName;            // kSnap, kRecord: the file's name without .png or .gif
  std::uint32_t milliseconds = 0;  // kWait
};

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

// The steps of a script text one at a time, in order, a quoted string's keys
// in `typedText`; throws KeyScriptError at the first malformed line. `text`
// must outlive the reader and its steps.
class KeyScriptReader {
 public:
  explicit KeyScriptReader(std::string_view text);
  std::optional<ScriptStep> Next();

 private:
  bool NextLine();

  std::string_view line_;  // the current line, without its end
  std::string_view rest_;  // the text after it
  bool lastLine_ = false;
  std::size_t position_ = 0;     // in line_
  std::int64_t lineNumber_ = 0;  // of line_
};

// Every step of a script at once, every key listed in `keys`.
std::vector<ScriptStep> ParseKeyScript(std::string_view text);

// One round of a kKeys or kAhead step's keys, listed or in `typedText`, one at
// a time: `position` runs from 0 to RoundEnd(step), and KeyOfRound gives the
// key there and moves `position` past it.
std::size_t RoundEnd(const ScriptStep& step);
ScriptKey KeyOfRound(const ScriptStep& step, std::size_t& position);
// `step` with the keys of its `typedText` listed in `keys` instead.
ScriptStep WithKeysListed(ScriptStep step);

// A checked script as it plays: the text is checked whole when the script is
// made, then read again a step at a time, so that a run holds the text and one
// step, never the list of all of them (a script of single keys would take
// many times its size).
class KeyScript {
 public:
  KeyScript() = default;  // types nothing
  // Throws KeyScriptError for a malformed line anywhere in `text`.
  static KeyScript OfText(std::string text);
  // Steps made by a program rather than written.
  static KeyScript OfSteps(std::vector<ScriptStep> steps);

  bool empty() const { return empty_; }
  // Whether a step starts a recording (@record).
  bool Records() const { return records_; }
  // The next step, a string's keys in `typedText` while the script lives;
  // nothing once all are read.
  std::optional<ScriptStep> NextStep();

 private:
  // On the heap so that the reader's views stay valid while the script moves.
  std::unique_ptr<const std::string> text_;
  std::optional<KeyScriptReader> reader_;
  std::vector<ScriptStep> steps_;
  std::size_t nextStep_ = 0;
  bool empty_ = true;
  bool records_ = false;
};

// The token that types `key` with its modifiers; nothing for a stroke that no
// token types (Shift with Tab, which reads as an extended key).
std::optional<std::string> TokenOfKey(const ScriptKey& key);
// Keys as a script that types them again: one token each, separated by
// blanks, a run of one key as KEY*N; keys without a token are left out.
std::string ScriptTextOfKeys(const std::vector<ScriptKey>& keys);

}  // namespace veltrix::host
