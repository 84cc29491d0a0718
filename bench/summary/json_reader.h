// A small reader of JSON text, enough for Google Benchmark's output files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace veltrix::bench {

struct JsonValue {
  enum class Kind { kNull, kBoolean, kNumber, kText, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  std::map<std::string, JsonValue> members;

  // The member of that name, or null when there is none.
  const JsonValue& operator[](const std::string& name) const;
};

// Throws std::runtime_error naming the offset of the first malformed character.
JsonValue ParseJson(std::string_view text);

}  // namespace veltrix::bench
