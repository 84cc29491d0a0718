// Parser of the key scripts: one line at a time, tokens split at whitespace,
// quoted strings kept whole, "#" outside a string ending the line.
#include "host/key_script.h"

#include <charconv>
#include <optional>

#include "host/pc_keys.h"
#include "platform/text_case.h"

namespace veltrix::host {
namespace {

struct Token {
  std::string text;  // as written, for messages and bare keys
  bool quoted = false;
  std::string characters;  // quoted: the string with its escapes resolved
  std::string suffix;      // quoted: what follows the closing quote ("*N" or nothing)
};

bool IsSpace(char character) { return character == ' ' || character == '\t' || character == '\r'; }
bool IsPrintable(char character) { return character >= 32 && character <= 126; }

Token QuotedToken(std::string_view line, std::size_t& position, int lineNumber) {
  std::size_t start = position++;
  Token token;
  token.quoted = true;
  while (true) {
    if (position >= line.size())
      throw KeyScriptError(lineNumber, std::string(line.substr(start)), "unterminated string");
    char character = line[position++];
    if (character == '"') break;
    if (character == '\\') {
      if (position >= line.size())
        throw KeyScriptError(lineNumber, std::string(line.substr(start)), "unterminated string");
      character = line[position++];
      if (character != '"' && character != '\\') {
        throw KeyScriptError(lineNumber, std::string(line.substr(start, position - start)),
                             "unknown escape (only \\\" and \\\\)");
      }
    } else if (!IsPrintable(character)) {
      throw KeyScriptError(lineNumber, std::string(line.substr(start, position - start)),
                           "string holds a character that is not printable");
    }
    token.characters += character;
  }
  std::size_t suffixStart = position;
  while (position < line.size() && !IsSpace(line[position]) && line[position] != '#') ++position;
  token.suffix = line.substr(suffixStart, position - suffixStart);
  token.text = line.substr(start, position - start);
  return token;
}

std::vector<Token> TokensOfLine(std::string_view line, int lineNumber) {
  std::vector<Token> tokens;
  std::size_t position = 0;
  while (true) {
    while (position < line.size() && IsSpace(line[position])) ++position;
    if (position >= line.size() || line[position] == '#') return tokens;
    if (line[position] == '"') {
      tokens.push_back(QuotedToken(line, position, lineNumber));
      continue;
    }
    std::size_t start = position;
    while (position < line.size() && !IsSpace(line[position]) && line[position] != '#') ++position;
    Token token;
    token.text = line.substr(start, position - start);
    tokens.push_back(token);
  }
}

std::optional<std::uint32_t> DecimalNumber(std::string_view digits) {
  std::uint32_t value = 0;
  if (digits.empty() || digits.front() == '+') return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::uint32_t RepetitionCount(std::string_view digits, int lineNumber, const std::string& token) {
  std::optional<std::uint32_t> count = DecimalNumber(digits);
  if (!count || *count < 1 || *count > kMaximumRepetition) {
    throw KeyScriptError(lineNumber, token, "bad repetition count (1 to " + std::to_string(kMaximumRepetition) + ")");
  }
  return *count;
}

// One key without repetition: modifiers, then Alt+letter, a character or a name.
ScriptKey KeyOfName(std::string_view name, int lineNumber, const std::string& token) {
  ScriptKey key;
  while (true) {
    std::string lower = platform::LowerCase(name);
    if (lower.size() > 6 && lower.starts_with("shift+")) {
      key.shift = true;
      name.remove_prefix(6);
    } else if (lower.size() > 5 && lower.starts_with("caps+")) {
      key.caps = true;
      name.remove_prefix(5);
    } else {
      break;
    }
  }
  std::optional<platform::KeyCode> code;
  if (name.size() == 1) {
    code = KeyOfCharacter(name.front());
  } else if (name.size() == 5 && platform::LowerCase(name.substr(0, 4)) == "alt+") {
    code = AltKeyOfLetter(name.back());
  } else {
    code = NamedKey(name);
  }
  if (!code) throw KeyScriptError(lineNumber, token, "unknown key");
  key.code = *code;
  return key;
}

ScriptStep KeyStep(const Token& token, int lineNumber) {
  ScriptStep step;
  if (token.quoted) {
    for (char character : token.characters) step.keys.push_back({*KeyOfCharacter(character)});
    if (!token.suffix.empty()) {
      if (token.suffix.front() != '*') throw KeyScriptError(lineNumber, token.text, "unknown key");
      step.repetitions = RepetitionCount(std::string_view(token.suffix).substr(1), lineNumber, token.text);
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

bool IsDirective(const Token& token) { return !token.quoted && token.text.size() > 1 && token.text.front() == '@'; }

const Token& ArgumentOf(const std::vector<Token>& tokens, std::size_t index, int lineNumber, const char* what) {
  if (index + 1 >= tokens.size()) {
    throw KeyScriptError(lineNumber, tokens[index].text, std::string("directive needs ") + what);
  }
  return tokens[index + 1];
}

ScriptStep SnapStep(const Token& name, int lineNumber) {
  bool plain =
      !name.quoted && name.text != "." && name.text != ".." && name.text.find_first_of("/\\") == std::string::npos;
  if (!plain) throw KeyScriptError(lineNumber, name.text, "snap name must be a plain file name");
  ScriptStep step;
  step.kind = StepKind::kSnap;
  step.snapName = name.text;
  return step;
}

ScriptStep WaitStep(const Token& milliseconds, int lineNumber) {
  std::optional<std::uint32_t> value = milliseconds.quoted ? std::nullopt : DecimalNumber(milliseconds.text);
  if (!value) throw KeyScriptError(lineNumber, milliseconds.text, "bad number of milliseconds");
  ScriptStep step;
  step.kind = StepKind::kWait;
  step.milliseconds = *value;
  return step;
}

ScriptStep AheadStep(const std::vector<Token>& tokens, std::size_t first, int lineNumber) {
  ScriptStep step;
  step.kind = StepKind::kAhead;
  for (std::size_t index = first; index < tokens.size(); ++index) {
    if (IsDirective(tokens[index])) throw KeyScriptError(lineNumber, tokens[index].text, "no directive inside @ahead");
    ScriptStep keys = KeyStep(tokens[index], lineNumber);
    for (std::uint32_t round = 0; round < keys.repetitions; ++round) {
      for (const ScriptKey& key : keys.keys) {
        if (key.shift || key.caps) throw KeyScriptError(lineNumber, tokens[index].text, "no modifiers in @ahead");
        step.keys.push_back(key);
      }
    }
  }
  return step;
}

// Appends the steps of one line; returns after the last token.
void ParseLine(std::string_view line, int lineNumber, KeyScript& script) {
  std::vector<Token> tokens = TokensOfLine(line, lineNumber);
  for (std::size_t index = 0; index < tokens.size(); ++index) {
    const Token& token = tokens[index];
    if (!IsDirective(token)) {
      script.push_back(KeyStep(token, lineNumber));
      continue;
    }
    std::string directive = platform::LowerCase(token.text);
    if (directive == "@snap") {
      script.push_back(SnapStep(ArgumentOf(tokens, index, lineNumber, "a name"), lineNumber));
      ++index;
    } else if (directive == "@wait") {
      script.push_back(WaitStep(ArgumentOf(tokens, index, lineNumber, "milliseconds"), lineNumber));
      ++index;
    } else if (directive == "@ahead") {
      ArgumentOf(tokens, index, lineNumber, "keys");
      script.push_back(AheadStep(tokens, index + 1, lineNumber));
      return;
    } else {
      throw KeyScriptError(lineNumber, token.text, "unknown directive");
    }
  }
}

}  // namespace

KeyScriptError::KeyScriptError(int line, const std::string& token, const std::string& problem)
    : std::invalid_argument("line " + std::to_string(line) + ": " + problem + ": " + token),
      line_(line),
      token_(token) {}

KeyScript ParseKeyScript(std::string_view text) {
  KeyScript script;
  int lineNumber = 1;
  while (true) {
    std::size_t end = text.find('\n');
    ParseLine(text.substr(0, end), lineNumber, script);
    if (end == std::string_view::npos) return script;
    text.remove_prefix(end + 1);
    ++lineNumber;
  }
}

std::optional<std::string> TokenOfKey(const ScriptKey& key) {
  std::optional<std::string> token = NameOfKey(key.code);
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

std::string ScriptTextOfKeys(const std::vector<ScriptKey>& keys) {
  std::string text;
  std::string previous;
  std::uint32_t count = 0;
  auto flush = [&text, &previous, &count] {
    if (count == 0) return;
    if (!text.empty()) text += ' ';
    text += previous;
    if (count > 1) text += "*" + std::to_string(count);
  };
  for (const ScriptKey& key : keys) {
    std::optional<std::string> token = TokenOfKey(key);
    if (!token) continue;
    if (*token == previous && count < kMaximumRepetition) {
      ++count;
      continue;
    }
    flush();
    previous = *token;
    count = 1;
  }
  flush();
  return text;
}

}  // namespace veltrix::host
