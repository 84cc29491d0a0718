// Entry of the web page's programs: page.js passes the settings of the
// address (--adapter, --seed, --keys with the script it wrote, the mode),
// checked again here, the run goes as in the window, and its end is reported
// to the page.
#include <filesystem>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/key_script.h"
#include "host/program_run.h"
#include "host/script_file.h"
#include "shell/veltrix.h"
#include "web/page_arguments.h"
#include "web/page_bridge.h"
#include "web/web_host.h"

namespace {

// Where L writes and where the page looks for files to offer.
constexpr const char* kWorkDirectory = "/veltrix";

veltrix::host::KeyScript ScriptOf(const veltrix::host::HostOptions& options) {
  if (!options.keysFile) return {};
  try {
    return veltrix::host::KeyScript::OfText(veltrix::host::ReadScriptFile(*options.keysFile));
  } catch (const veltrix::host::KeyScriptError& error) {
    throw veltrix::host::CommandLineError(std::string("key script in the address, ") + error.what());
  }
}

int Run(const veltrix::host::HostOptions& options) {
  std::filesystem::create_directories(kWorkDirectory);
  std::filesystem::current_path(kWorkDirectory);
  veltrix::web::WebHost host(ScriptOf(options), kWorkDirectory);
  veltrix::platform::Pc pc(options.pc, host);
  // The seed in force goes into the page's links, so that a shared link shows the same colours.
  const std::uint32_t seed = options.seed.value_or(pc.dos.RandomSeed());
  pc.dos.SetFixedSeed(seed);
  veltrix::web::ReportSeed(seed);
  int exitCode = veltrix::host::RunOnPc(pc, veltrix::RunVeltrix, options.parameters);
  host.Finish(pc);
  veltrix::host::HeadlessResult result = veltrix::host::FinishRun(pc, exitCode, host.ScriptFailure());
  veltrix::web::ReportEnd(result.exitCode, result.finalText, result.message);
  return result.exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(veltrix::web::PageOptions(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const veltrix::host::CommandLineError& error) {
    veltrix::web::ReportEnd(veltrix::host::kExitBadHostOption, "", error.what());
    return veltrix::host::kExitBadHostOption;
  }
}
