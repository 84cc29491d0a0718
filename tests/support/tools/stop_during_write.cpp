// Sends a stop signal to a program while its safe writer holds a hidden
// temporary: the program is stopped the moment a hidden file appears in the
// directory, the signal sent, and the program let go on.
//   stop_during_write SIGNAL DIRECTORY PROGRAM [ARGUMENTS...]
// Prints "caught" when the temporary was still there at the stop, else
// "missed"; then "signal N" or "exit N" for how the program ended.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

constexpr auto kLongest = std::chrono::seconds(60);

// As an interactive shell starts it: the stop signals at their defaults, none blocked.
pid_t Start(char** command) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, signal);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  pid_t child = -1;
  if (posix_spawnp(&child, command[0], nullptr, &attributes, command, environ) != 0) child = -1;
  posix_spawnattr_destroy(&attributes);
  return child;
}

// The name of the first hidden file created, or empty when the program ended first.
std::string FirstHiddenFile(int events, pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + kLongest;
  alignas(inotify_event) char buffer[4096];
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{events, POLLIN, 0};
    if (::poll(&ready, 1, 20) > 0) {
      const ssize_t length = ::read(events, buffer, sizeof buffer);
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && event->name[0] == '.') return event->name;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    int status = 0;
    if (::waitpid(child, &status, WNOHANG | WNOWAIT) == child) return "";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: stop_during_write SIGNAL DIRECTORY PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const int signal = std::atoi(argv[1]);
  const std::string directory = argv[2];
  const int events = inotify_init1(IN_CLOEXEC);
  if (events < 0 || inotify_add_watch(events, directory.c_str(), IN_CREATE) < 0) {
    std::perror("inotify");
    return 2;
  }
  const pid_t child = Start(argv + 3);
  if (child < 0) {
    std::perror(argv[3]);
    return 2;
  }
  const std::string hidden = FirstHiddenFile(events, child);
  int status = 0;
  bool caught = false;
  if (!hidden.empty() && ::kill(child, SIGSTOP) == 0 && ::waitpid(child, &status, WUNTRACED) == child &&
      WIFSTOPPED(status)) {
    caught = ::access((directory + "/" + hidden).c_str(), F_OK) == 0;
  }
  ::kill(child, signal);
  ::kill(child, SIGCONT);
  while (::waitpid(child, &status, 0) == child && !WIFEXITED(status) && !WIFSIGNALED(status)) {
  }
  std::printf("%s\n", caught ? "caught" : "missed");
  if (WIFSIGNALED(status)) {
    std::printf("signal %d\n", WTERMSIG(status));
  } else {
    std::printf("exit %d\n", WEXITSTATUS(status));
  }
  return 0;
}
