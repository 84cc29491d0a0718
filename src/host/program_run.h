// One run of the program on a PC that a front end has built, shared by every
// front end, and what a run is given and leaves behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/capture_shape.h"
#include "host/program_entry.h"
#include "platform/pc.h"

namespace veltrix::host {

struct HeadlessOptions {
  platform::PcConfig pc;
  std::vector<std::string> parameters;  // the program's own parameters (MAN, VGA2, ...)
  std::filesystem::path snapDirectory = ".";
  std::optional<std::uint32_t> seed;                  // random colours; time of day when absent
  CaptureAspect captureAspect;                        // of @snap pictures
  CaptureAspect recordAspect;                         // of --record and @record (4:3 from the command line)
  std::optional<std::filesystem::path> recordFile;    // a GIF of the whole run
  std::optional<std::filesystem::path> saveKeysFile;  // the keys the program read, as a key script
};

struct HeadlessResult {
  int exitCode = 0;       // the program's, or 3 when the script ended while it waited
  std::string finalText;  // what the program left on the text screen, as printed to stdout
  std::string message;    // the host's own message (script ended at a prompt, ...)
};

// The program's exit code: 0 when the entry returns, else the code it halted with.
int RunOnPc(platform::Pc& pc, const ProgramEntry& entry, const std::vector<std::string>& parameters);

// The exit code, with the text left on the screen when the display shows text.
HeadlessResult FinishRun(platform::Pc& pc, int exitCode, std::string message);

}  // namespace veltrix::host
