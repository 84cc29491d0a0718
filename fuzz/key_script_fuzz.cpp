// Fuzzes the key-script parser: any text either parses into well-formed steps
// or is refused with a KeyScriptError naming a line of the text; lines are
// independent of each other, and a comment after a line changes nothing.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/key_script.h"

namespace veltrix::fuzz {
namespace {

using host::ScriptKey;
using host::ScriptStep;
using host::StepKind;

bool SameKey(const ScriptKey& a, const ScriptKey& b) {
  return a.code.ascii == b.code.ascii && a.code.scan == b.code.scan && a.shift == b.shift && a.caps == b.caps;
}

bool SameStep(const ScriptStep& a, const ScriptStep& b) {
  return a.kind == b.kind && a.repetitions == b.repetitions && a.snapName == b.snapName &&
         a.milliseconds == b.milliseconds &&
         std::equal(a.keys.begin(), a.keys.end(), b.keys.begin(), b.keys.end(), SameKey);
}

using Steps = std::vector<ScriptStep>;

bool SameScript(const Steps& a, const Steps& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameStep); }

// A key the PC can type: a printable character, Return, Esc, Backspace or Tab
// with its scan code, or an extended key (0 and a scan code).
bool IsTypableKey(const ScriptKey& key) {
  const std::uint8_t ascii = key.code.ascii;
  const bool control = ascii == 13 || ascii == 27 || ascii == 8 || ascii == 9;
  return key.code.scan != 0 && (ascii == 0 || control || (ascii >= 32 && ascii <= 126));
}

void CheckStep(const ScriptStep& step) {
  switch (step.kind) {
    case StepKind::kKeys:
      Require(step.repetitions >= 1 && step.repetitions <= host::kMaximumRepetition, "repetition out of range");
      Require(std::all_of(step.keys.begin(), step.keys.end(), IsTypableKey), "key the PC cannot type");
      break;
    case StepKind::kAhead:  // may be empty: @ahead "" types nothing, as "" does anywhere
      Require(std::all_of(step.keys.begin(), step.keys.end(),
                          [](const ScriptKey& key) { return IsTypableKey(key) && !key.shift && !key.caps; }),
              "@ahead key with a modifier or not typable");
      break;
    case StepKind::kSnap:
    case StepKind::kRecord:
      Require(!step.snapName.empty() && step.snapName != "." && step.snapName != ".." &&
                  step.snapName.find_first_of("/\\") == std::string::npos,
              "snap or recording name that is not a plain file name: " + step.snapName);
      break;
    case StepKind::kWait:
    case StepKind::kStop: break;
  }
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

std::optional<Steps> Parse(const std::string& text, int lineCount) {
  try {
    return host::ParseKeyScript(text);
  } catch (const host::KeyScriptError& error) {
    Require(error.Line() >= 1 && error.Line() <= lineCount, "error names a line outside the text");
    return std::nullopt;
  }
}

}  // namespace
}  // namespace veltrix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrix::fuzz;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = LinesOf(text);
  const std::optional<Steps> whole = Parse(text, static_cast<int>(lines.size()));
  Steps joined;
  bool everyLineParses = true;
  for (const std::string& line : lines) {
    const std::optional<Steps> alone = Parse(line, 1);
    if (!alone) {
      everyLineParses = false;
      continue;
    }
    const std::optional<Steps> commented = Parse(line + " # a comment \"", 1);
    Require(commented && SameScript(*alone, *commented), "a comment changed the line: " + line);
    joined.insert(joined.end(), alone->begin(), alone->end());
  }
  Require(whole.has_value() == everyLineParses, "the text and its lines disagree on being valid");
  if (!whole) return 0;
  Require(SameScript(*whole, joined), "the text parses unlike its lines one by one");
  for (const veltrix::host::ScriptStep& step : *whole) CheckStep(step);
  // A run reads the checked text again step by step; it must play the same steps.
  veltrix::host::KeyScript played = veltrix::host::KeyScript::OfText(text);
  Require(played.empty() == whole->empty(), "the played script disagrees on being empty");
  Steps replayed;
  while (std::optional<veltrix::host::ScriptStep> step = played.NextStep()) {
    replayed.push_back(veltrix::host::WithKeysListed(*std::move(step)));
  }
  Require(SameScript(*whole, replayed), "the played script differs from the parsed one");
  return 0;
}
