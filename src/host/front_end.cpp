// The command line of both programs: host options checked before anything
// runs, then one run headless or in the window, and its text and exit code.
#include "host/front_end.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "host/command_line.h"
#include "host/program_run.h"
#include "host/window_host.h"

namespace veltrix::host {
namespace {

// Returns the script's bytes unparsed. An empty file yields an empty string, since the check below
// looks at the input stream and not at the failed insertion into `text`.
std::string ReadScriptText(const std::string& file) {
  if (file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  std::error_code error;
  std::ifstream input;
  // A directory is left unopened, because some platforms let a stream open one; it then fails the
  // is_open check like a missing file.
  if (!std::filesystem::is_directory(file, error)) input.open(file, std::ios::binary);
  std::ostringstream text;
  text << input.rdbuf();
  if (!input.is_open() || input.bad()) throw CommandLineError("cannot read key script " + file);
  return text.str();
}

KeyScript ReadKeyScript(const std::string& file) {
  std::string text = ReadScriptText(file);
  try {
    return ParseKeyScript(text);
  } catch (const KeyScriptError& error) {
    // Rethrown as CommandLineError so that the single catch in RunFrontEnd also turns a script's
    // syntax error into kExitBadHostOption.
    throw CommandLineError("key script " + (file == "-" ? std::string("on standard input") : file) + ", " + error.what());
  }
}

// Both modes share the same run options; the scale goes to the window alone.
HeadlessResult Run(const HostOptions& options, KeyScript script, const ProgramEntry& entry) {
  HeadlessOptions run{options.pc, options.parameters, options.snapDirectory, options.seed};
  if (options.headless) return RunHeadlessScript(entry, std::move(script), run);
  return RunWindow(entry, std::move(script), WindowOptions{run, options.scale});
}

}  // namespace

int RunFrontEnd(int argc, char** argv, const ProgramInfo& info, const ProgramEntry& entry) {
  HostOptions options;
  KeyScript script;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // Help wins over version when both are given, and either returns before the key script is
    // read.
    if (options.help) {
      std::cout << UsageText(info);
      return 0;
    }
    if (options.version) {
      std::cout << info.name << ' ' << info.version << '\n';
      return 0;
    }
    // Without a keys file the script stays default-constructed.
    if (options.keysFile) script = ReadKeyScript(*options.keysFile);
  } catch (const CommandLineError& error) {
    std::cerr << info.name << ": " << error.what() << '\n';
    return kExitBadHostOption;
  }
  HeadlessResult result = Run(options, std::move(script), entry);
  // Flushed first so that the program's text precedes the message when both streams share a
  // terminal.
  std::cout << result.finalText << std::flush;
  if (!result.message.empty()) std::cerr << info.name << ": " << result.message << '\n';
  return result.exitCode;
}

}  // namespace veltrix::host
