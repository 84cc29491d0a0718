// Forking onto a spare thread, or not at all where none can be had.
#include "gen/thread_budget.h"

#include <optional>
#include <system_error>
#include <thread>

namespace veltrix::gen {

namespace {

// A thread running `task`, or none where none can be had (a memory limit takes their stacks).
std::optional<std::jthread> ThreadFor(const std::function<void()>& task) {
  try {
    return std::jthread(task);
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

}  // namespace

void ThreadBudget::Fork(const std::function<void()>& first, const std::function<void()>& second) {
  std::optional<std::jthread> helper;
  if (spare_.fetch_sub(1) > 0) helper = ThreadFor(first);
  if (!helper) {
    spare_.fetch_add(1);
    first();
    second();
    return;
  }
  second();
  helper->join();
  spare_.fetch_add(1);
}

}  // namespace veltrix::gen
