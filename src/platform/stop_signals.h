// What a stop signal (SIGTERM, SIGINT, SIGHUP) does to a program that writes
// files: the safe writer's hidden temporaries are removed before it ends.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <string>

namespace veltrix::platform {

inline constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// `signal` ends the process at once, with the status its default action
// gives, after the temporaries are removed. A signal that was ignored when
// the program started (nohup, a background job) stays ignored.
void EndOnStopSignal(int signal);

// `signal` is only noted, for a front end that must finish first (a
// headless run writing its recording): it polls StopSignalNoted at its ready
// points, finishes, then calls EndByStopSignal. A second stop signal ends
// the process at once. Ignored signals stay ignored, as above.
void NoteStopSignal(int signal);

// The stop signal noted since NoteStopSignal, or 0.
int StopSignalNoted();

// The temporaries are removed, then `signal`'s default action ends the process.
[[noreturn]] void EndByStopSignal(int signal);

// One temporary of the safe writer, removed by a stop signal until it is
// forgotten. The handler finds it in a small fixed table, without locks or
// allocation; were the table ever full, the file would be written all the
// same, only not removed by a signal.
class TemporaryRemovedOnStop {
 public:
  TemporaryRemovedOnStop() = default;
  ~TemporaryRemovedOnStop() { Forget(); }
  TemporaryRemovedOnStop(const TemporaryRemovedOnStop&) = delete;
  TemporaryRemovedOnStop& operator=(const TemporaryRemovedOnStop&) = delete;

  // Creates `name` in `directory` (openat with O_CREAT | O_EXCL added to
  // `flags`), known to the handler before it exists: the descriptor, or -1
  // with errno.
  int Create(int directory, const std::string& name, int flags, mode_t mode);
  // The file was renamed or removed, and `directory` may be closed.
  void Forget();

 private:
  int slot_ = -1;
};

}  // namespace veltrix::platform
