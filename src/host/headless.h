// One headless run of a program on a fresh emulated PC, driven by a key script
// in virtual time; used by the command line and by the scenario tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/capture_shape.h"
#include "host/front_end.h"
#include "platform/pc.h"

namespace veltrix::host {

struct HeadlessOptions {
  platform::PcConfig pc;
  std::vector<std::string> parameters;  // the program's own parameters (MAN, VGA2, ...)
  std::filesystem::path snapDirectory = ".";
  std::optional<std::uint32_t> seed;                // random colours; time of day when absent
  CaptureAspect captureAspect;                      // of @snap pictures and recordings
  std::optional<std::filesystem::path> recordFile;  // a GIF of the whole run
};

struct HeadlessResult {
  int exitCode = 0;       // the program's, or 3 when the script ended while it waited
  std::string finalText;  // what the program left on the text screen, as printed to stdout
  std::string message;    // the host's own message (script ended at a prompt, ...)
};

// Throws std::invalid_argument naming the line and token of a malformed script.
HeadlessResult RunHeadless(const ProgramEntry& entry, std::string_view script, const HeadlessOptions& options);

}  // namespace veltrix::host
