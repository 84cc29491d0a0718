// The command line of both programs: host options checked before anything
// runs, then one run headless or in the window, and its text and exit code.
#include "native/front_end.h"

#include <cstring>
#include <iostream>
#include <new>

#include "headless/headless.h"
#include "host/command_line.h"
#include "host/program_run.h"
#include "host/script_file.h"
#include "native/files_folder.h"
#include "platform/standard_output.h"
#include "platform/stop_signals.h"
#include "window/window_host.h"

namespace veltrix::host {
namespace {

KeyScript ReadKeyScript(const std::string& file) {
  try {
    return KeyScript::OfText(ReadScriptFile(file));
  } catch (const KeyScriptError& error) {
    throw CommandLineError("key script " + (file == "-" ? std::string("on standard input") : file) + ", " +
                           error.what());
  }
}

HeadlessResult Run(const HostOptions& options, KeyScript script, const ProgramEntry& entry, const ProgramInfo& info) {
  HeadlessOptions run{options.pc,         options.parameters,     options.snapDirectory,
                      options.seed,       options.ScriptAspect(), options.RecordAspect(),
                      options.recordFile, options.saveKeysFile};
  // The window takes SIGINT and SIGTERM as its close (SDL's quit event, set up
  // only for signals left at their default), which ends the run cleanly.
  platform::EndOnStopSignal(SIGHUP);
  if (options.headless) {
    // A run that records or saves its keys finishes first and writes them.
    const bool keepsSomething = options.recordFile || options.saveKeysFile || script.Records();
    for (const int signal : platform::kStopSignals) {
      keepsSomething ? platform::NoteStopSignal(signal) : platform::EndOnStopSignal(signal);
    }
    return RunHeadlessScript(entry, std::move(script), run);
  }
  WindowSettings window{options.scale, options.fullScreen, options.scaling};
  return RunWindow(
      entry, std::move(script),
      WindowOptions{run, window, info.name, options.captureDirectory, options.KeyAspect(), options.meshFormat});
}

// Standard output that did not arrive is an error, as in the core utilities.
int Finished(const ProgramInfo& info, int exitCode) {
  const int error = platform::FlushStandardOutput();
  if (error == 0) return exitCode;
  std::cerr << info.name << ": cannot write standard output: " << std::strerror(error) << '\n';
  return kExitBadHostOption;
}

std::string VersionText(const std::string& name, const std::string& label) {
  return name + " " + label + " (Veltrix " VELTRIX_VERSION ")\n";
}

int RunChecked(int argc, char** argv, const ProgramInfo& info, const ProgramEntry& entry) {
  HostOptions options;
  KeyScript script;
  try {
    options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << UsageText(info, options.helpAll);
      return Finished(info, 0);
    }
    if (options.version) {
      std::cout << VersionText(info.name, info.version);
      return Finished(info, 0);
    }
    if (options.keysFile) script = ReadKeyScript(*options.keysFile);
    EnterFilesFolder(options);
  } catch (const CommandLineError& error) {
    std::cerr << info.name << ": " << error.what() << '\n';
    return kExitBadHostOption;
  }
  HeadlessResult result = Run(options, std::move(script), entry, info);
  std::cout << result.finalText;
  if (!result.message.empty()) std::cerr << info.name << ": " << result.message << '\n';
  return Finished(info, result.exitCode);
}

}  // namespace

int RunFrontEnd(int argc, char** argv, const ProgramInfo& info, const ProgramEntry& entry) {
  try {
    return RunChecked(argc, argv, info, entry);
  } catch (const std::bad_alloc&) {
    std::cerr << info.name << ": out of memory\n";
    return kExitBadHostOption;
  }
}

}  // namespace veltrix::host
