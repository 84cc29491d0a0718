// Forking onto a spare thread, or not at all where none can be had.
#include "meshfile/thread_budget.h"

#include <optional>
#include <system_error>

namespace veltrix::meshfile {

namespace {

// A thread running `task`, or none where none can be had (a memory limit takes their stacks).
std::optional<JoinedThread> ThreadFor(const std::function<void()>& task) {
  try {
    return std::optional<JoinedThread>(std::in_place, task);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace

void ThreadBudget::Fork(const std::function<void()>& first, const std::function<void()>& second) {
  if (spare_.fetch_sub(1) > 0) {
    std::optional<JoinedThread> helper = ThreadFor(first);
    if (helper) {
      second();
      helper.reset();
      spare_.fetch_add(1);
      return;
    }
  }
  spare_.fetch_add(1);
  first();
  second();
}

}  // namespace veltrix::meshfile
