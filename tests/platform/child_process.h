// A piece of a platform test run in a forked child, perhaps as an ordinary
// user, its result coming back as the exit status.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace veltrix::platform::testing {

// The user a root test runs as where the permissions of files must hold.
inline constexpr uid_t kOrdinaryUser = 65534;

inline bool IsRoot() { return geteuid() == 0; }

// `body` in a child process, as an ordinary user when `ordinary` and the test
// runs as root; its result comes back as the exit status, -signal when killed.
inline int InChild(const std::function<int()>& body, bool ordinary = false) {
  const pid_t child = fork();
  if (child == 0) {
    if (ordinary && IsRoot() &&
        (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) {
      _exit(255);
    }
    _exit(body() & 0xff);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1000;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace veltrix::platform::testing
