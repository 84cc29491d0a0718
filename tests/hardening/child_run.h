// Runs a piece of a test in a child process: its own working directory,
// environment and resource limits, and a watchdog that ends it if it hangs.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace veltrix::hardening {

struct ChildOutcome {
  bool ended = false;   // false: the watchdog stopped it
  bool exited = false;  // ended by _exit, not by a signal
  int status = 0;       // the exit status, or the signal that ended it
  std::string report;   // what the body returned
};

// A body run in a forked child, which returns a report for the parent and
// leaves with _exit after a leak check when built with a sanitizer. Fork from
// the test's only thread: a child forked beside other threads cannot tell
// their memory from leaks.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<std::string()>& body);
  ~ChildProcess();  // a child still running is killed
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  ChildOutcome Wait(std::chrono::steady_clock::time_point deadline);

 private:
  int pid_ = -1;
  int channel_ = -1;  // the read end of the report's pipe
};

ChildOutcome RunInChild(const std::function<std::string()>& body, std::chrono::seconds limit);

// "exited 0", "killed by signal 6", "no end within 600 s", for messages.
std::string Describe(const ChildOutcome& outcome);

}  // namespace veltrix::hardening
