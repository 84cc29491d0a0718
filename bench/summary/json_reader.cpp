// Recursive descent over the JSON grammar; strings keep their escapes decoded
// for the characters a benchmark name can hold.
#include "json_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace veltrix::bench {

namespace {

// Works through the text in one forward pass, choosing each branch from the next character or word
// at position_. ParseJson makes a Parser for a single Document call, which reads one value and
// then insists that only blanks follow. Value hands nested data to Object and Array, which call
// Value again for their contents, and leaves strings to Text and numbers to Number. Every failure
// throws from Fail with the current offset, so a caller gets a whole tree or an exception.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value();
    SkipBlanks();
    if (position_ != text_.size()) Fail("text after the document");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& problem) const {
    throw std::runtime_error("JSON: " + problem + " at offset " + std::to_string(position_));
  }

  void SkipBlanks() {
    while (position_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[position_]))) ++position_;
  }

  char Peek() {
    SkipBlanks();
    if (position_ >= text_.size()) Fail("unexpected end");
    return text_[position_];
  }

  void Expect(char wanted) {
    if (Peek() != wanted) Fail(std::string("expected '") + wanted + "'");
    ++position_;
  }

  bool Accept(std::string_view word) {
    SkipBlanks();
    // substr shortens itself near the end of the text, so a cut-off "tru" compares unequal instead
    // of reading past the end.
    if (text_.substr(position_, word.size()) != word) return false;
    position_ += word.size();
    return true;
  }

  JsonValue Value() {
    const char first = Peek();
    if (first == '{') return Object();
    if (first == '[') return Array();
    JsonValue value;
    if (first == '"') {
      value.kind = JsonValue::Kind::kText;
      value.text = Text();
    } else if (Accept("true")) {
      value.kind = JsonValue::Kind::kBoolean;
      value.boolean = true;
    } else if (Accept("false")) {
      value.kind = JsonValue::Kind::kBoolean;
    } else if (Accept("null")) {
      value.kind = JsonValue::Kind::kNull;
    } else {
      // Whatever matched nothing above is tried as a number, so a stray character ends as
      // "expected a value" from Number.
      value.kind = JsonValue::Kind::kNumber;
      value.number = Number();
    }
    return value;
  }

  JsonValue Object() {
    JsonValue value;
    value.kind = JsonValue::Kind::kObject;
    Expect('{');
    if (Peek() == '}') {
      ++position_;
      return value;
    }
    do {
      if (Peek() != '"') Fail("expected a member name");
      std::string name = Text();
      Expect(':');
      // A repeated member name overwrites the earlier value; the last one wins.
      value.members[name] = Value();
    } while (Peek() == ',' && ++position_);
    Expect('}');
    return value;
  }

  JsonValue Array() {
    JsonValue value;
    value.kind = JsonValue::Kind::kArray;
    Expect('[');
    if (Peek() == ']') {
      ++position_;
      return value;
    }
    do {
      value.items.push_back(Value());
    } while (Peek() == ',' && ++position_);
    Expect(']');
    return value;
  }

  std::string Text() {
    Expect('"');
    std::string text;
    // Reads text_ directly rather than through Peek, which would swallow blanks inside the string.
    while (position_ < text_.size() && text_[position_] != '"') {
      char c = text_[position_++];
      if (c == '\\') {
        if (position_ >= text_.size()) Fail("unfinished escape");
        c = Unescaped(text_[position_++]);
      }
      text += c;
    }
    if (position_ >= text_.size()) Fail("unfinished string");
    ++position_;
    return text;
  }

  // Benchmark output escapes only quotes, backslashes and control characters;
  // a \u escape is kept as a question mark, which no figure needs.
  char Unescaped(char code) {
    switch (code) {
      case 'n': return '\n';
      case 't': return '\t';
      case 'r': return '\r';
      case 'b': return '\b';
      case 'f': return '\f';
      case 'u': position_ = std::min(position_ + 4, text_.size()); return '?';
      default: return code;
    }
  }

  double Number() {
    // strtod needs terminated text, which a string_view does not promise, so a short piece is
    // copied. For "12.5," it stops at the comma and position_ advances by 4.
    const std::string rest(text_.substr(position_, 64));
    char* end = nullptr;
    const double number = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) Fail("expected a value");
    position_ += static_cast<std::size_t>(end - rest.c_str());
    return number;
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& name) const {
  // One shared null value serves all absent names, so the returned reference stays valid and
  // lookups can be chained without checks.
  static const JsonValue kMissing;
  const auto found = members.find(name);
  return found == members.end() ? kMissing : found->second;
}

JsonValue ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace veltrix::bench
