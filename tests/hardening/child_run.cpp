// Forked children with a watchdog: the report comes back through a pipe, and
// a child that outlives its time is killed rather than left to hang the test.
#include "child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#if defined(__SANITIZE_ADDRESS__)
#define VELTRIX_CHECK_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRIX_CHECK_LEAKS 1
#endif
#endif
#ifdef VELTRIX_CHECK_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace veltrix::hardening {
namespace {

// A pipe may take only part of the text, so the loop continues from what was written. An
// interrupted call is repeated; any other failure ends the attempt.
void WriteAll(int descriptor, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    written += static_cast<std::size_t>(count);
  }
}

[[noreturn]] void RunChild(const std::function<std::string()>& body, int descriptor) {
  int status = 0;
  std::string report;
  try {
    report = body();
  } catch (const std::exception& error) {
    // The parent cannot catch an exception thrown in the child, so its text travels as the report,
    // with exit status 1.
    report = std::string("exception: ") + error.what();
    status = 1;
  }
  // The report goes out before the leak check, which can end the process itself.
  WriteAll(descriptor, report);
  ::close(descriptor);
#ifdef VELTRIX_CHECK_LEAKS
  __lsan_do_leak_check();  // _exit skips the check that a normal exit runs
#endif
  ::_exit(status);
}

// Reads until the child closes the pipe or the deadline passes; false then.
bool ReadUntilEnd(int descriptor, std::chrono::steady_clock::time_point deadline, std::string& report) {
  char buffer[4096];
  while (true) {
    // The time left is worked out anew in each round, so a child that keeps sending small pieces
    // cannot extend its deadline.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{descriptor, POLLIN, 0};
    const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return ready < 0;
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    // Zero bytes mean that the write end is closed and the report is complete.
    if (count <= 0) return true;
    report.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe2(channel, O_CLOEXEC) != 0) return;  // not inherited by a COMSPEC child
  // After the fork both processes hold both ends. The parent must close its write end, or its
  // reads would never reach the end of the pipe.
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(channel[0]);
    // RunChild never returns, so the child cannot run on into the parent's code.
    RunChild(body, channel[1]);
  }
  ::close(channel[1]);
  channel_ = channel[0];
}

// Covers a child that was never waited for: it is killed, then reaped so that no zombie remains.
ChildProcess::~ChildProcess() {
  if (channel_ >= 0) ::close(channel_);
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

ChildOutcome ChildProcess::Wait(std::chrono::steady_clock::time_point deadline) {
  ChildOutcome outcome;
  if (pid_ <= 0) return outcome;
  outcome.ended = ReadUntilEnd(channel_, deadline, outcome.report);
  // The kill must come before waitpid, which would otherwise block on a hanging child.
  if (!outcome.ended) ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // The number may be reused once the child is reaped, so the destructor must not signal it.
  pid_ = -1;
  outcome.exited = WIFEXITED(status);
  outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return outcome;
}

ChildOutcome RunInChild(const std::function<std::string()>& body, std::chrono::seconds limit) {
  ChildProcess child(body);
  return child.Wait(std::chrono::steady_clock::now() + limit);
}

std::string Describe(const ChildOutcome& outcome) {
  // This is tested first because a child killed at its deadline also counts as ended by a signal.
  if (!outcome.ended) return "no end within its time, killed";
  if (!outcome.exited) return "killed by signal " + std::to_string(outcome.status);
  return "exited " + std::to_string(outcome.status) + (outcome.report.empty() ? "" : ": " + outcome.report);
}

}  // namespace veltrix::hardening
