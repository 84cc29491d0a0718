// The host options of both programs: parsed and checked before anything runs,
// the program's own parameters passed on in order.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/capture_shape.h"
#include "host/image_scaling.h"
#include "host/program_entry.h"
#include "host/shown_mesh.h"
#include "platform/pc.h"

namespace veltrix::host {

inline constexpr int kExitBadHostOption = 2;
inline constexpr int kExitScriptEnded = 3;
inline constexpr std::size_t kMaximumHeapBytes = std::size_t{1} << 30;
inline constexpr int kMaximumScale = 16;

struct HostOptions {
  bool headless = false;
  bool help = false;
  bool helpAll = false;  // the testing options too
  bool version = false;
  std::optional<std::string> keysFile;  // "-" reads standard input
  std::filesystem::path snapDirectory = ".";
  platform::PcConfig pc;
  std::optional<std::uint32_t> seed;
  std::optional<int> scale;
  Scaling scaling = Scaling::kSharp;
  bool fullScreen = false;
  std::optional<std::filesystem::path> recordFile;      // a GIF of the whole run
  std::optional<std::filesystem::path> saveKeysFile;    // the keys read, written at the end
  std::filesystem::path captureDirectory = ".";         // of the window's capture keys
  MeshFileFormat meshFormat = MeshFileFormat::k3mf;     // of the window's mesh key
  std::optional<std::filesystem::path> filesDirectory;  // the folder the run writes into
  bool desktop = false;                                 // started from the menu: the pictures folder
  std::optional<bool> fourByThree;                      // --capture-aspect, when given
  std::optional<int> captureHeight;                     // of 4:3 captures
  bool captureAtWindowSize = false;                     // --capture-height window: the capture keys' size
  std::vector<std::string> parameters;                  // the program's own, in order

  // @snap pictures: native unless 4:3 is asked for.
  CaptureAspect ScriptAspect() const;
  // --record and @record: 4:3, as the window shows the screen, unless native is asked for.
  CaptureAspect RecordAspect() const;
  // The capture keys: 4:3, as the window shows the screen, unless native is asked for;
  // at the window's own size with --capture-height window.
  CaptureAspect KeyAspect() const;
};

// A bad host option; the message is one line for standard error.
class CommandLineError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// `arguments` without the program name. Checks values, adapter names and the
// snap directory; throws CommandLineError.
HostOptions ParseCommandLine(const std::vector<std::string>& arguments);

std::optional<platform::Adapter> AdapterOfName(std::string_view name);

// The user's options first; the testing options only with `all`.
std::string UsageText(const ProgramInfo& info, bool all = false);

}  // namespace veltrix::host
