// The stop signals' handlers and the table of temporaries they remove: the
// only state a signal handler may read, so plain atomics and fixed arrays.
#include "platform/stop_signals.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace veltrix::platform {

namespace {

constexpr int kSlots = 32;

enum SlotState : int {
  kFree,
  kFilling,  // its creator holds the stop signals until the file exists or not
  kLive,
  kRemoving,  // by a handler, which then ends the process
};

struct Slot {
  std::atomic<int> state{kFree};
  int directory = -1;
  char name[NAME_MAX + 1] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the table");

// The signal handlers' state, the one exception to no mutable globals.
Slot temporaries[kSlots];
std::atomic<int> notedSignal{0};

// Async-signal-safe: atomics and unlinkat only.
void RemoveTemporaries() {
  for (Slot& slot : temporaries) {
    int state = slot.state.load(std::memory_order_acquire);
    while (state == kFilling) state = slot.state.load(std::memory_order_acquire);
    if (state == kLive && slot.state.compare_exchange_strong(state, kRemoving, std::memory_order_acq_rel)) {
      ::unlinkat(slot.directory, slot.name, 0);
    }
  }
}

// The raised signal waits while the handler runs and ends the process as it returns.
extern "C" void EndAtOnce(int signal) {
  RemoveTemporaries();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

extern "C" void NoteFirst(int signal) {
  const int savedErrno = errno;
  int none = 0;
  if (!notedSignal.compare_exchange_strong(none, signal)) EndAtOnce(signal);
  errno = savedErrno;
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

void Install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) return;
  action.sa_handler = handler;
  action.sa_mask = StopSignalSet();
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

// The stop signals wait in this thread while a slot is being filled, so that
// a handler never runs on the thread it would wait for.
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    const sigset_t stop = StopSignalSet();
    pthread_sigmask(SIG_BLOCK, &stop, &saved_);
  }
  ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

int TakeSlot() {
  for (int slot = 0; slot < kSlots; ++slot) {
    int state = kFree;
    if (temporaries[slot].state.compare_exchange_strong(state, kFilling, std::memory_order_acq_rel)) return slot;
  }
  return -1;
}

}  // namespace

void EndOnStopSignal(int signal) { Install(signal, EndAtOnce); }

void NoteStopSignal(int signal) { Install(signal, NoteFirst); }

int StopSignalNoted() { return notedSignal.load(); }

void EndByStopSignal(int signal) {
  RemoveTemporaries();
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  std::_Exit(128 + signal);  // only where the signal cannot end the process
}

int TemporaryRemovedOnStop::Create(int directory, const std::string& name, int flags, mode_t mode) {
  Forget();
  StopSignalsHeld held;
  slot_ = name.size() < sizeof temporaries[0].name ? TakeSlot() : -1;
  if (slot_ >= 0) {
    temporaries[slot_].directory = directory;
    std::memcpy(temporaries[slot_].name, name.c_str(), name.size() + 1);
  }
  const int descriptor = ::openat(directory, name.c_str(), flags | O_CREAT | O_EXCL, mode);
  const int error = errno;
  if (slot_ >= 0) temporaries[slot_].state.store(descriptor >= 0 ? kLive : kFree, std::memory_order_release);
  if (descriptor < 0) slot_ = -1;
  errno = error;
  return descriptor;
}

void TemporaryRemovedOnStop::Forget() {
  if (slot_ < 0) return;
  int live = kLive;
  // Taken by a handler on another thread: it still needs the directory, and
  // ends the process when it is done.
  while (!temporaries[slot_].state.compare_exchange_strong(live, kFree, std::memory_order_acq_rel)) {
    live = kLive;
    ::pause();
  }
  slot_ = -1;
}

}  // namespace veltrix::platform
