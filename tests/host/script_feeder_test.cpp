// The key-script player's capture steps: @snap, @record and @stop reach the
// front end's hooks between the keys where they stand; a hook that fails, or
// @record in a front end without recordings, ends the run with a message.
#include "host/script_feeder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/program_run.h"
#include "support/scripted_host_link.h"

namespace veltrix::host {
namespace {

struct Played {
  int exitCode;
  std::string failure;
};

// The program reads keys until the script ends; every key and hook call is logged.
Played Play(std::string_view script, std::vector<std::string>& log, ScriptRecorder recorder) {
  ScriptFeeder feeder(
      KeyScript::OfText(std::string(script)),
      [&log](const platform::Pc&, const std::string& name) { log.push_back("snap " + name); }, std::move(recorder));
  // A front end of the feeder alone: keys at waits, the run ended when they run out.
  platform::testing_support::ScriptedHostLink host;
  host.atWait = [&feeder](platform::Pc& pc) {
    if (feeder.AtWait(pc, [](unsigned) {}) == ScriptFeeder::Outcome::kUsedUp) pc.dos.Halt(0);
  };
  host.atPause = [&feeder](platform::Pc& pc, unsigned milliseconds) { feeder.AtPause(pc, milliseconds); };
  host.atPoll = [&feeder](platform::Pc& pc) { feeder.AtCheck(pc); };
  platform::Pc pc(platform::PcConfig{}, host);
  int exitCode = RunOnPc(pc,
                         [&log](platform::Pc& program, const std::vector<std::string>&) {
                           while (true)
                             log.push_back(std::string("key ") + static_cast<char>(program.keyboard.ReadKey()));
                         },
                         {});
  return {exitCode, feeder.Failure()};
}

ScriptRecorder LoggingRecorder(std::vector<std::string>& log) {
  return {[&log](const platform::Pc&, const std::string& name) { log.push_back("record " + name); },
          [&log](const platform::Pc&) { log.emplace_back("stop"); }};
}

TEST(ScriptFeederCaptures, ReachTheFrontEndBetweenTheirKeys) {
  std::vector<std::string> log;
  Played run = Play("a @record clip b @snap mid c @stop d", log, LoggingRecorder(log));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"key a", "record clip", "key b", "snap mid", "key c", "stop", "key d"}));
}

TEST(ScriptFeederCaptures, RecordWithoutRecordingsEndsTheRunAndStopDoesNothing) {
  std::vector<std::string> log;
  Played stop = Play("a @stop b", log, {});
  EXPECT_EQ(stop.exitCode, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"key a", "key b"}));

  log.clear();
  Played record = Play("a @record clip b", log, {});
  EXPECT_EQ(record.exitCode, kExitBadHostOption);
  EXPECT_NE(record.failure.find("@record"), std::string::npos) << record.failure;
  EXPECT_EQ(log, (std::vector<std::string>{"key a"}));
}

TEST(ScriptFeederCaptures, AFailingRecordingEndsTheRunWithItsMessage) {
  std::vector<std::string> log;
  ScriptRecorder failing{[](const platform::Pc&, const std::string&) {},
                         [](const platform::Pc&) { throw std::runtime_error("cannot write clip.gif: No space"); }};
  Played run = Play("a @record clip b @stop c", log, failing);
  EXPECT_EQ(run.exitCode, kExitBadHostOption);
  EXPECT_EQ(run.failure, "cannot write clip.gif: No space");
  EXPECT_EQ(log, (std::vector<std::string>{"key a", "key b"}));
}

// A string is typed from the script's text: each character once per round,
// its escapes resolved, rounds in order, an empty string skipped.
TEST(ScriptFeederStrings, TypeEveryCharacterOfEveryRound) {
  struct Case {
    std::string script;
    std::vector<std::string> keys;
  };
  std::vector<std::string> longKeys;
  std::string longString = "\"";
  for (int index = 0; index < 20000; ++index) {
    longString += index % 2 == 0 ? "\\\\" : "\\\"";
    longKeys.emplace_back(index % 2 == 0 ? "key \\" : "key \"");
  }
  longString += "\"";
  longKeys.emplace_back("key z");
  const std::vector<Case> cases = {
      {R"("a\"\\b"*2 "" c)", {"key a", "key \"", "key \\", "key b", "key a", "key \"", "key \\", "key b", "key c"}},
      {R"(x "" ""*5 "y" @snap s "\""*3)", {"key x", "key y", "snap s", "key \"", "key \"", "key \""}},
      {longString + " z", longKeys},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    EXPECT_EQ(Play(c.script, log, {}).exitCode, 0);
    EXPECT_EQ(log, c.keys) << c.script.substr(0, 40);
  }
}

}  // namespace
}  // namespace veltrix::host
