// Parser of the key scripts: one line at a time, tokens split at whitespace,
// quoted strings kept whole, "#" outside a string ending the line.
#include "host/key_script.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

#include "host/pc_keys.h"
#include "platform/text_case.h"
#include "platform/us_layout.h"

namespace veltrix::host {
namespace {

// Turns the text of a key script into steps, and recorded keys back into such text.
// KeyScriptReader goes through the text line by line; for each step TokenReader cuts a token, and
// StepOf makes it a key step or a directive, which may draw more tokens from the same line.
// KeyScript::OfText reads everything once so that errors show at the start, then hands out steps
// one by one from a second reader. Tokens and lines are views, so the text must outlive its
// readers. TokenOfKey and ScriptTextOfKeys work in the other direction.
struct Token {
  std::string_view text;  // as written, for messages and bare keys; a part of the script's text
  bool quoted = false;
  std::string_view body;    // quoted: between the quotes, its escapes checked but not yet resolved
  std::string_view suffix;  // quoted: what follows the closing quote ("*N" or nothing)
};

// A message quotes only the start of a token, so only that much is copied.
[[noreturn]] void Fail(std::int64_t lineNumber, std::string_view token, const std::string& problem) {
  // One character more than the limit is kept, which lets Quoted see that the token was longer and
  // add the dots.
  throw KeyScriptError(lineNumber, std::string(token.substr(0, kQuotedTokenLength + 1)), problem);
}

// The carriage return counts as space so that lines ending in CR LF read like those ending in LF
// alone.
bool IsSpace(char character) { return character == ' ' || character == '\t' || character == '\r'; }
bool IsPrintable(char character) { return character >= 32 && character <= 126; }

// On entry `position` is at the opening quote; on return it is just after the suffix, at a space,
// a "#" or the end of the line.
Token QuotedToken(std::string_view line, std::size_t& position, std::int64_t lineNumber) {
  std::size_t start = position++;
  Token token;
  token.quoted = true;
  while (true) {
    if (position >= line.size()) Fail(lineNumber, line.substr(start), "unterminated string");
    char character = line[position++];
    if (character == '"') break;
    if (character == '\\') {
      if (position >= line.size()) Fail(lineNumber, line.substr(start), "unterminated string");
      // The character after a backslash is consumed here, so an escaped quote does not end the
      // string.
      character = line[position++];
      if (character != '"' && character != '\\') {
        Fail(lineNumber, line.substr(start, position - start), "unknown escape (only \\\" and \\\\)");
      }
    } else if (!IsPrintable(character)) {
      Fail(lineNumber, line.substr(start, position - start), "string holds a character that is not printable");
    }
  }
  // `position` is now past the closing quote, so both quotes are taken off: for "ab" starting at 0
  // it is 4, and the body has 4 - 0 - 2 = 2 characters.
  token.body = line.substr(start + 1, position - start - 2);
  std::size_t suffixStart = position;
  while (position < line.size() && !IsSpace(line[position]) && line[position] != '#') ++position;
  // Taken as it stands; KeyStep decides whether it is a valid repetition.
  token.suffix = line.substr(suffixStart, position - suffixStart);
  token.text = line.substr(start, position - start);
  return token;
}

// The tokens of one line, one at a time from `position` on, so that a long
// line is never held twice over as a list of tokens.
class TokenReader {
 public:
  // `position` is held by reference, so the caller's place in the line moves with each token read.
  TokenReader(std::string_view line, std::size_t& position, std::int64_t lineNumber)
      : line_(line), position_(position), lineNumber_(lineNumber) {}

  std::optional<Token> Next() {
    while (position_ < line_.size() && IsSpace(line_[position_])) ++position_;
    // The position stays at the "#", so asking again on this line gives nothing again.
    if (position_ >= line_.size() || line_[position_] == '#') return std::nullopt;
    if (line_[position_] == '"') return QuotedToken(line_, position_, lineNumber_);
    const std::size_t start = position_;
    while (position_ < line_.size() && !IsSpace(line_[position_]) && line_[position_] != '#') ++position_;
    Token token;
    token.text = line_.substr(start, position_ - start);
    return token;
  }

 private:
  std::string_view line_;
  std::size_t& position_;
  std::int64_t lineNumber_;
};

std::optional<std::uint32_t> DecimalNumber(std::string_view digits) {
  std::uint32_t value = 0;
  if (digits.empty() || digits.front() == '+') return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The number must fill the whole text and fit 32 bits: "12x" stops early and "4294967296" is out
  // of range, and both give nothing.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// `token` is the whole token as written and serves only the error message.
std::uint32_t RepetitionCount(std::string_view digits, std::int64_t lineNumber, std::string_view token) {
  std::optional<std::uint32_t> count = DecimalNumber(digits);
  if (!count || *count < 1 || *count > kMaximumRepetition) {
    Fail(lineNumber, token, "bad repetition count (1 to " + std::to_string(kMaximumRepetition) + ")");
  }
  return *count;
}

// One key without repetition: modifiers, then Alt+letter, a character or a name.
// Each prefix is tested where it stands, never by folding the rest of the
// name, so that a run of prefixes costs its length and not its square.
ScriptKey KeyOfName(std::string_view name, std::int64_t lineNumber, std::string_view token) {
  ScriptKey key;
  while (true) {
    if (name.size() > 6 && platform::StartsWithInAnyCase(name, "shift+")) {
      key.shift = true;
      name.remove_prefix(6);
    } else if (name.size() > 5 && platform::StartsWithInAnyCase(name, "caps+")) {
      key.caps = true;
      name.remove_prefix(5);
    } else {
      break;
    }
  }
  std::optional<platform::KeyCode> code;
  if (name.size() == 1) {
    code = platform::KeyOfCharacter(name.front());
  } else if (name.size() == 5 && platform::StartsWithInAnyCase(name, "alt+")) {
    code = AltKeyOfLetter(name.back());
  } else {
    code = NamedKey(name);
  }
  if (!code) Fail(lineNumber, token, "unknown key");
  key.code = *code;
  return key;
}

ScriptStep KeyStep(const Token& token, std::int64_t lineNumber) {
  ScriptStep step;
  if (token.quoted) {
    step.typedText = token.body;
    if (!token.suffix.empty()) {
      if (token.suffix.front() != '*') Fail(lineNumber, token.text, "unknown key");
      step.repetitions = RepetitionCount(token.suffix.substr(1), lineNumber, token.text);
    }
    return step;
  }
  std::string_view name = token.text;
  std::size_t star = name.rfind('*');
  if (star != std::string_view::npos && star > 0 && star + 1 < name.size()) {
    step.repetitions = RepetitionCount(name.substr(star + 1), lineNumber, token.text);
    name = name.substr(0, star);
  }
  step.keys.push_back(KeyOfName(name, lineNumber, token.text));
  return step;
}

// A lone "@" is the key of that name, and a quoted string beginning with "@" is typed as text.
bool IsDirective(const Token& token) { return !token.quoted && token.text.size() > 1 && token.text.front() == '@'; }

Token ArgumentOf(TokenReader& reader, const Token& directive, std::int64_t lineNumber, const char* what) {
  // Read from the same line, so an argument cannot stand on the next one.
  std::optional<Token> argument = reader.Next();
  if (!argument) Fail(lineNumber, directive.text, std::string("directive needs ") + what);
  return *argument;
}

// A control character (a NUL above all) would end or bend the file name.
bool HasControlCharacter(std::string_view text) {
  // Bytes with the high bit set are allowed, so names in UTF-8 pass.
  return std::any_of(text.begin(), text.end(),
                     [](char character) { return !IsPrintable(character) && !(character & 0x80); });
}

ScriptStep SnapStep(const Token& name, std::int64_t lineNumber, StepKind kind = StepKind::kSnap) {
  bool plain = !name.quoted && name.text != "." && name.text != ".." &&
               name.text.find_first_of("/\\") == std::string::npos && !HasControlCharacter(name.text);
  if (!plain) {
    Fail(lineNumber, name.text,
         kind == StepKind::kSnap ? "snap name must be a plain file name" : "recording name must be a plain file name");
  }
  // A recording's file is opened at @record; a name no file system takes is refused before the run.
  if (kind == StepKind::kRecord && name.text.size() + kRecordingExtension.size() > NAME_MAX) {
    Fail(lineNumber, name.text, "recording name too long for a file name");
  }
  ScriptStep step;
  step.kind = kind;
  step.snapName = std::string(name.text);
  return step;
}

ScriptStep WaitStep(const Token& milliseconds, std::int64_t lineNumber) {
  // A quoted number is refused; 0 is accepted.
  std::optional<std::uint32_t> value = milliseconds.quoted ? std::nullopt : DecimalNumber(milliseconds.text);
  if (!value) Fail(lineNumber, milliseconds.text, "bad number of milliseconds");
  ScriptStep step;
  step.kind = StepKind::kWait;
  step.milliseconds = *value;
  return step;
}

bool BufferFull(const ScriptStep& ahead) { return ahead.keys.size() == platform::kKeyBufferStrokes; }

// The keyboard buffer keeps the first strokes typed ahead and drops the rest,
// so only those are kept: the step stays small whatever the counts say.
ScriptStep AheadStep(TokenReader& reader, Token first, std::int64_t lineNumber) {
  ScriptStep step;
  step.kind = StepKind::kAhead;
  for (std::optional<Token> token = first; token; token = reader.Next()) {
    if (IsDirective(*token)) Fail(lineNumber, token->text, "no directive inside @ahead");
    const ScriptStep keys = KeyStep(*token, lineNumber);
    for (const ScriptKey& key : keys.keys) {
      if (key.shift || key.caps) Fail(lineNumber, token->text, "no modifiers in @ahead");
    }
    // An empty string fills nothing, however often it is repeated.
    const bool fills = RoundEnd(keys) > 0;
    for (std::uint32_t round = 0; fills && round < keys.repetitions && !BufferFull(step); ++round) {
      for (std::size_t position = 0; position < RoundEnd(keys) && !BufferFull(step);) {
        step.keys.push_back(KeyOfRound(keys, position));
      }
    }
  }
  return step;
}

// The step that `token` begins, with the tokens a directive takes after it
// (@ahead: the rest of the line).
ScriptStep StepOf(TokenReader& reader, const Token& token, std::int64_t lineNumber) {
  if (!IsDirective(token)) return KeyStep(token, lineNumber);
  const auto is = [&token](std::string_view directive) { return platform::EqualsInAnyCase(token.text, directive); };
  if (is("@snap")) return SnapStep(ArgumentOf(reader, token, lineNumber, "a name"), lineNumber);
  if (is("@wait")) return WaitStep(ArgumentOf(reader, token, lineNumber, "milliseconds"), lineNumber);
  if (is("@ahead")) return AheadStep(reader, ArgumentOf(reader, token, lineNumber, "keys"), lineNumber);
  if (is("@record")) return SnapStep(ArgumentOf(reader, token, lineNumber, "a name"), lineNumber, StepKind::kRecord);
  if (is("@stop")) {
    ScriptStep stop;
    stop.kind = StepKind::kStop;
    return stop;
  }
  Fail(lineNumber, token.text, "unknown directive");
}

// At most kQuotedTokenLength characters of the token, control characters as
// \xNN, so that a message never carries a terminal's escape sequence or a
// whole file.
std::string Quoted(const std::string& token) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string quoted;
  for (std::size_t index = 0; index < token.size() && index < kQuotedTokenLength; ++index) {
    const char character = token[index];
    if (IsPrintable(character) || (character & 0x80)) {
      quoted += character;
    } else {
      const auto byte = static_cast<unsigned char>(character);
      // The two hexadecimal digits are the high and low half of the byte: 27 becomes \x1b.
      quoted += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
    }
  }
  if (token.size() > kQuotedTokenLength) quoted += "...";
  return quoted;
}

}  // namespace

KeyScriptError::KeyScriptError(std::int64_t line, const std::string& token, const std::string& problem)
    : std::invalid_argument("line " + std::to_string(line) + ": " + problem + ": " + Quoted(token)),
      line_(line),
      token_(Quoted(token)) {}

// Loads the first line at once, since Next begins with the current line and moves on only when
// that is used up.
KeyScriptReader::KeyScriptReader(std::string_view text) : rest_(text) { NextLine(); }

bool KeyScriptReader::NextLine() {
  if (lastLine_) return false;
  const std::size_t end = rest_.find('\n');
  line_ = rest_.substr(0, end);
  // Without a further line feed the rest of the text is the last line. A text ending in a line
  // feed therefore has one more, empty line, and an empty text still has one.
  lastLine_ = end == std::string_view::npos;
  rest_.remove_prefix(lastLine_ ? rest_.size() : end + 1);
  position_ = 0;
  ++lineNumber_;
  return true;
}

std::optional<ScriptStep> KeyScriptReader::Next() {
  do {
    // A new token reader for each step is enough, because position_ remembers where the previous
    // step on this line ended.
    TokenReader tokens(line_, position_, lineNumber_);
    if (std::optional<Token> token = tokens.Next()) return StepOf(tokens, *token, lineNumber_);
  } while (NextLine());
  return std::nullopt;
}

std::vector<ScriptStep> ParseKeyScript(std::string_view text) {
  std::vector<ScriptStep> steps;
  KeyScriptReader reader(text);
  while (std::optional<ScriptStep> step = reader.Next()) steps.push_back(WithKeysListed(*std::move(step)));
  return steps;
}

std::size_t RoundEnd(const ScriptStep& step) {
  return step.typedText.empty() ? step.keys.size() : step.typedText.size();
}

ScriptKey KeyOfRound(const ScriptStep& step, std::size_t& position) {
  if (step.typedText.empty()) return step.keys[position++];
  if (step.typedText[position] == '\\') ++position;  // \" or \\ types the character after it
  return {*platform::KeyOfCharacter(step.typedText[position++])};
}

ScriptStep WithKeysListed(ScriptStep step) {
  if (step.typedText.empty()) return step;
  step.keys.reserve(step.typedText.size());
  for (std::size_t position = 0; position < RoundEnd(step);) step.keys.push_back(KeyOfRound(step, position));
  step.typedText = {};
  return step;
}

KeyScript KeyScript::OfText(std::string text) {
  KeyScript script;
  script.text_ = std::make_unique<const std::string>(std::move(text));
  KeyScriptReader check(*script.text_);
  std::optional<ScriptStep> step = check.Next();
  script.empty_ = !step;
  for (; step; step = check.Next()) script.records_ = script.records_ || step->kind == StepKind::kRecord;
  script.reader_.emplace(*script.text_);
  return script;
}

KeyScript KeyScript::OfSteps(std::vector<ScriptStep> steps) {
  KeyScript script;
  script.empty_ = steps.empty();
  script.records_ =
      std::any_of(steps.begin(), steps.end(), [](const ScriptStep& step) { return step.kind == StepKind::kRecord; });
  script.steps_ = std::move(steps);
  return script;
}

std::optional<ScriptStep> KeyScript::NextStep() {
  // A script made from text parses its next step now; one made from steps moves it out of the
  // list. Either way a script can be run through only once.
  if (reader_) return reader_->Next();
  if (nextStep_ == steps_.size()) return std::nullopt;
  return std::move(steps_[nextStep_++]);
}

std::optional<std::string> TokenOfKey(const ScriptKey& key) {
  std::optional<std::string> token = NameOfKey(key.code);
  // A key without a character may be an Alt key; its letter is found by comparing scan codes from
  // A to Z.
  if (!token && key.code.ascii == 0) {
    for (char letter = 'A'; letter <= 'Z' && !token; ++letter) {
      if (AltKeyOfLetter(letter)->scan == key.code.scan) token = std::string("Alt+") + letter;
    }
  } else if (!token && IsPrintable(static_cast<char>(key.code.ascii))) {
    const char character = static_cast<char>(key.code.ascii);
    // A quote alone would open a string; with a modifier in front it is a plain token.
    token = character == '"' && !key.shift && !key.caps ? std::string("\"\\\"\"") : std::string(1, character);
  }
  if (!token) return std::nullopt;
  return std::string(key.shift ? "Shift+" : "") + (key.caps ? "Caps+" : "") + *token;
}

// Equal neighbouring tokens are counted and written once: a, a, a, b becomes "a*3 b".
std::string ScriptTextOfKeys(const std::vector<ScriptKey>& keys) {
  std::string text;
  std::string previous;
  std::uint32_t count = 0;
  auto flush = [&text, &previous, &count] {
    // Nothing has been collected before the first key, nor at the end when no key had a token.
    if (count == 0) return;
    if (!text.empty()) text += ' ';
    text += previous;
    if (count > 1) text += "*" + std::to_string(count);
  };
  for (const ScriptKey& key : keys) {
    std::optional<std::string> token = TokenOfKey(key);
    // A key that has no token is left out and does not break the run around it.
    if (!token) continue;
    // At the highest count the parser accepts, the run is written and a new one begins with the
    // same token.
    if (*token == previous && count < kMaximumRepetition) {
      ++count;
      continue;
    }
    flush();
    previous = *token;
    count = 1;
  }
  // The last run has no different key after it to write it out.
  flush();
  return text;
}

}  // namespace veltrix::host
