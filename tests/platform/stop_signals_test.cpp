// Stop signals against the safe writer's temporaries, each in a child process:
// how the child ends, and what is left in the directory.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "child_process.h"
#include "platform/safe_file.h"
#include "platform/stop_signals.h"
#include "temporary_directory.h"

namespace veltrix::platform::testing {
namespace {

class StopSignalsTest : public TemporaryDirectoryTest {};

// A SafeFile half written when each stop signal comes: it ends the child by
// that signal and takes its temporary along; the old file stays.
TEST_F(StopSignalsTest, EachStopSignalRemovesTheTemporaryAndEndsByItself) {
  MakeFile("scene.pov", "old");
  for (const int signal : kStopSignals) {
    SCOPED_TRACE(strsignal(signal));
    const int status = InChild([&] {
      EndOnStopSignal(signal);
      SafeFile file;
      if (file.Open(PathOf("scene.pov")) != 0 || file.Write("half") != 0 || Entries().size() != 2) return 1;
      raise(signal);
      return 2;
    });
    EXPECT_EQ(status, -signal);
    EXPECT_EQ(Entries(), (std::set<std::string>{"scene.pov"}));
    EXPECT_EQ(Content("scene.pov"), "old");
  }
}

// nohup and a shell's background jobs start a program with signals ignored.
TEST_F(StopSignalsTest, ASignalIgnoredAtTheStartStaysIgnored) {
  const int status = InChild([] {
    ::signal(SIGHUP, SIG_IGN);
    EndOnStopSignal(SIGHUP);
    NoteStopSignal(SIGHUP);
    raise(SIGHUP);
    return StopSignalNoted();
  });
  EXPECT_EQ(status, 0);
}

// A front end that finishes first: the first signal is only noted, the second ends at once.
TEST_F(StopSignalsTest, ANotedSignalWaitsForTheFrontEndAndASecondEndsAtOnce) {
  const int status = InChild([&] {
    NoteStopSignal(SIGTERM);
    NoteStopSignal(SIGINT);
    TemporaryRemovedOnStop temporary;
    const int descriptor = temporary.Create(::open(Directory().c_str(), O_PATH), ".scene.pov.x", O_WRONLY, 0600);
    raise(SIGTERM);
    if (descriptor < 0 || StopSignalNoted() != SIGTERM || Entries().size() != 1) return 1;
    raise(SIGINT);
    return 2;
  });
  EXPECT_EQ(status, -SIGINT);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(StopSignalsTest, EndingByAStopSignalRemovesOnlyWhatIsNotForgotten) {
  const int status = InChild([&] {
    const int directory = ::open(Directory().c_str(), O_PATH);
    TemporaryRemovedOnStop kept;
    TemporaryRemovedOnStop removed;
    if (kept.Create(directory, "renamed", O_WRONLY, 0600) < 0) return 1;
    kept.Forget();
    if (removed.Create(directory, ".temporary", O_WRONLY, 0600) < 0) return 1;
    EndByStopSignal(SIGTERM);
  });
  EXPECT_EQ(status, -SIGTERM);
  EXPECT_EQ(Entries(), (std::set<std::string>{"renamed"}));
}

// More temporaries than the handler's table holds are still created.
TEST_F(StopSignalsTest, TemporariesBeyondTheTableAreStillCreated) {
  const int directory = ::open(Directory().c_str(), O_PATH);
  ASSERT_GE(directory, 0);
  std::vector<TemporaryRemovedOnStop> temporaries(100);
  for (std::size_t index = 0; index < temporaries.size(); ++index) {
    const int descriptor = temporaries[index].Create(directory, "t" + std::to_string(index), O_WRONLY, 0600);
    EXPECT_GE(descriptor, 0);
    ::close(descriptor);
  }
  EXPECT_EQ(temporaries[0].Create(directory, "t0", O_WRONLY, 0600), -1) << "O_EXCL";
  EXPECT_EQ(errno, EEXIST);
  temporaries.clear();
  ::close(directory);
  EXPECT_EQ(Entries().size(), 100u);
}

}  // namespace
}  // namespace veltrix::platform::testing
