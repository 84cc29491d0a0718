// Fuzzes the whole program: every byte is a key of the key table or a typed
// character (bytes above the table hold Shift and Caps Lock for the next key),
// run headless in virtual time on an adapter chosen by the first byte, in a
// scratch directory without COMSPEC; every file left there must be a whole
// scene file.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_support.h"
#include "headless/headless.h"
#include "host/command_line.h"
#include "host/key_script.h"
#include "host/program_run.h"
#include "platform/us_layout.h"
#include "scene_file_check.h"
#include "shell/veltrix.h"

namespace veltrix::fuzz {
namespace {

// Enough for several exports, iterations up to a full mesh and the dialogues.
constexpr std::size_t kMostKeys = 4000;
constexpr std::uint8_t kFirstModifierByte = 0xC0;

constexpr platform::Adapter kAdapters[] = {platform::Adapter::kVga,  platform::Adapter::kEga,
                                           platform::Adapter::kCga,  platform::Adapter::kHercules,
                                           platform::Adapter::kMcga, platform::Adapter::kNone};

// The extended keys, Return, Esc, Backspace, Tab, and every printable
// character but the path separators, so that a typed file name stays in the
// scratch directory.
std::vector<platform::KeyCode> KeyTable() {
  std::vector<platform::KeyCode> keys;
  for (unsigned char scan : {platform::kScanUp, platform::kScanDown, platform::kScanLeft, platform::kScanRight,
                             platform::kScanPgUp, platform::kScanPgDn, platform::kScanHome, platform::kScanEnd,
                             platform::kScanIns, platform::kScanDel, platform::kScanF11, platform::kScanF12}) {
    keys.push_back(platform::ExtendedKey(scan));
  }
  for (unsigned char function = 0; function < 10; ++function) {
    keys.push_back(platform::ExtendedKey(static_cast<unsigned char>(platform::kScanF1 + function)));
  }
  keys.insert(keys.end(), {platform::kReturnKey, platform::kEscKey, platform::kBackspaceKey, platform::kTabKey});
  for (char character = 32; character < 127; ++character) {
    if (character != '/' && character != '\\') keys.push_back(*platform::KeyOfCharacter(character));
  }
  return keys;
}

host::KeyScript ScriptOfBytes(const std::uint8_t* data, std::size_t size) {
  static const std::vector<platform::KeyCode> keys = KeyTable();
  std::vector<host::ScriptStep> script;
  bool shift = false;
  bool caps = false;
  for (std::size_t index = 0; index < size && script.size() < kMostKeys; ++index) {
    if (data[index] >= kFirstModifierByte) {
      shift = (data[index] & 1) != 0;
      caps = (data[index] & 2) != 0;
      continue;
    }
    host::ScriptStep step;
    step.keys.push_back({keys[data[index] % keys.size()], shift, caps});
    script.push_back(step);
    shift = caps = false;
  }
  return host::KeyScript::OfSteps(std::move(script));
}

// Made once for the whole fuzzing run, removed when it ends.
const std::filesystem::path& ScratchDirectory() {
  static const std::filesystem::path scratch = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrix-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "no scratch directory");
    return std::filesystem::path(pattern);
  }();
  return scratch;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every export either wrote a complete file or left the old one alone, so
// anything in the directory is a well-formed scene file; then it is cleared.
void CheckAndClearExports() {
  for (const auto& entry : std::filesystem::directory_iterator(ScratchDirectory())) {
    Require(entry.is_regular_file(), "not a file: " + entry.path().string());
    const hardening::SceneFileCheck check = hardening::CheckSceneFile(ReadWhole(entry.path()));
    Require(check.wellFormed, entry.path().string() + ": " + check.problem);
    std::filesystem::remove(entry.path());
  }
}

void RemoveScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDirectory(), ignored);
}

// The program runs in the scratch directory; libFuzzer's own paths (corpus,
// artifacts) stay relative to where it was started.
class InScratchDirectory {
 public:
  InScratchDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(ScratchDirectory());
  }
  ~InScratchDirectory() { std::filesystem::current_path(previous_); }
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace
}  // namespace veltrix::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  veltrix::fuzz::ScratchDirectory();
  std::atexit(veltrix::fuzz::RemoveScratchDirectory);
  // The O key must not start a command processor.
  ::unsetenv("COMSPEC");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veltrix;
  if (size == 0) return 0;
  const fuzz::InScratchDirectory inside;
  host::HeadlessOptions options;
  options.pc.adapter = fuzz::kAdapters[data[0] % std::size(fuzz::kAdapters)];
  options.seed = 1;
  options.snapDirectory = fuzz::ScratchDirectory();
  const host::HeadlessResult result =
      host::RunHeadlessScript(veltrix::RunVeltrix, fuzz::ScriptOfBytes(data + 1, size - 1), options);
  fuzz::Require(result.exitCode == 0 || result.exitCode == host::kExitScriptEnded,
                "exit code " + std::to_string(result.exitCode) + ": " + result.message);
  fuzz::CheckAndClearExports();
  return 0;
}
