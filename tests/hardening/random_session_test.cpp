// Long random sessions of the whole program on several adapters, each in a
// child process with a watchdog: the run ends with "Bye" in the view where the
// session expects it, within a bound of virtual time, and every scene file it
// wrote is there and well formed. VELTRIX_SESSION_KEYS sets the length.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "child_run.h"
#include "hardening_support.h"
#include "headless/headless.h"
#include "platform/pc.h"
#include "random_session.h"
#include "scene_file_check.h"
#include "shell/veltrix.h"

namespace veltrix::hardening {
namespace {

constexpr std::size_t kShortSessionKeys = 1500;
// No key makes the program wait long: an animation step is 350 ms.
constexpr std::uint64_t kMostVirtualMillisecondsPerKey = 1000;

struct AdapterCase {
  const char* name;
  platform::Adapter adapter;
  std::vector<std::string> dialogueAnswers;  // driver and mode, for adapters that open the dialogue
};

const std::vector<AdapterCase> kAdapters = {
    {"vga", platform::Adapter::kVga, {}},           {"ega", platform::Adapter::kEga, {}},
    {"cga", platform::Adapter::kCga, {}},           {"herc", platform::Adapter::kHercules, {}},
    {"mcga", platform::Adapter::kMcga, {"2", "3"}},  // MCGA, 320x200 with palette 3
};

std::size_t SessionKeys() {
  const char* keys = std::getenv("VELTRIX_SESSION_KEYS");
  return keys ? static_cast<std::size_t>(std::strtoul(keys, nullptr, 10)) : kShortSessionKeys;
}

struct RunReport {
  int exitCode = -1;
  std::uint64_t virtualMilliseconds = 0;
  std::string message;
  std::string finalText;
};

std::string Encode(const host::HeadlessResult& result, std::uint64_t milliseconds) {
  std::ostringstream report;
  report << result.exitCode << '\n' << milliseconds << '\n' << result.message << '\n' << result.finalText;
  return report.str();
}

RunReport Decode(const std::string& text) {
  std::istringstream lines(text);
  RunReport report;
  std::string field;
  std::getline(lines, field);
  report.exitCode = std::atoi(field.c_str());
  std::getline(lines, field);
  report.virtualMilliseconds = std::strtoull(field.c_str(), nullptr, 10);
  std::getline(lines, report.message);
  std::getline(lines, report.finalText, '\0');
  return report;
}

// In the child: the scratch directory is the current one and the O key finds no command processor.
std::string RunSession(const AdapterCase& adapter, const SessionPlan& plan, const ScratchDirectory& scratch) {
  std::filesystem::current_path(scratch.Work());
  ::unsetenv("COMSPEC");
  host::HeadlessOptions options;
  options.pc.adapter = adapter.adapter;
  options.snapDirectory = scratch.Snaps();
  options.seed = 5;
  std::uint64_t milliseconds = 0;
  const auto entry = [&milliseconds](platform::Pc& pc, const std::vector<std::string>& parameters) {
    struct ClockReading {
      platform::Pc& pc;
      std::uint64_t& milliseconds;
      ~ClockReading() { milliseconds = pc.milliseconds; }  // also when the program halts
    } reading{pc, milliseconds};
    RunVeltrix(pc, parameters);
  };
  const host::HeadlessResult result = host::RunHeadless(entry, plan.script, options);
  return Encode(result, milliseconds);
}

struct SessionRun {
  const AdapterCase* adapter;
  SessionPlan plan;
  std::unique_ptr<ScratchDirectory> scratch;
  ChildOutcome outcome;
};

void ExpectCleanEnd(const SessionRun& run) {
  const std::string where = std::string("adapter ") + run.adapter->name;
  ASSERT_TRUE(run.outcome.ended && run.outcome.exited && run.outcome.status == 0)
      << where << ": " << Describe(run.outcome);
  const RunReport report = Decode(run.outcome.report);
  EXPECT_EQ(report.exitCode, 0) << where << ": " << report.message;
  EXPECT_EQ(report.finalText, "Bye\n") << where;
  EXPECT_LE(report.virtualMilliseconds, run.plan.keys * kMostVirtualMillisecondsPerKey) << where;
  for (const std::string& snap : run.plan.viewSnaps) {
    EXPECT_TRUE(SnappedInGraphics(run.scratch->Snaps(), snap)) << where << ": not in the view at " << snap;
  }
  EXPECT_TRUE(SnappedInGraphics(run.scratch->Snaps(), "final")) << where << ": not in the view at the end";
}

void ExpectWrittenFiles(const SessionRun& run) {
  const std::string where = std::string("adapter ") + run.adapter->name;
  EXPECT_EQ(FileNamesIn(run.scratch->Work()), run.plan.writtenFiles) << where;
  for (const std::string& name : FileNamesIn(run.scratch->Work())) {
    const SceneFileCheck check = CheckSceneFile(ReadWholeFile(run.scratch->Work() / name));
    EXPECT_TRUE(check.wellFormed) << where << ", " << name << ": " << check.problem;
  }
}

TEST(RandomSession, EveryAdapterEndsCleanlyAndKeepsItsFiles) {
  const std::size_t keys = SessionKeys();
  const std::chrono::seconds limit(120 + keys / 2);  // a hang detector, far above any real run
  std::vector<SessionRun> runs;
  for (std::size_t index = 0; index < kAdapters.size(); ++index) {
    const AdapterCase& adapter = kAdapters[index];
    runs.push_back({&adapter,
                    PlanRandomSession(static_cast<std::uint32_t>(1000 + index), keys, adapter.dialogueAnswers),
                    std::make_unique<ScratchDirectory>(),
                    {}});
  }
  // All children are forked first and then waited for, so the sessions run side by side.
  std::vector<std::unique_ptr<ChildProcess>> children;
  for (const SessionRun& run : runs) {
    children.push_back(
        std::make_unique<ChildProcess>([&run] { return RunSession(*run.adapter, run.plan, *run.scratch); }));
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (std::size_t index = 0; index < runs.size(); ++index) {
    runs[index].outcome = children[index]->Wait(deadline);
    EXPECT_GT(runs[index].plan.writtenFiles.size(), 0u) << "the session should export";
    ExpectCleanEnd(runs[index]);
    ExpectWrittenFiles(runs[index]);
  }
}

}  // namespace
}  // namespace veltrix::hardening
