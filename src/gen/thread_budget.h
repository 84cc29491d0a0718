// The threads a run may use (--jobs), shared out among the tasks that split:
// a fork takes a thread while one is spare, and runs both tasks here when none is.
#pragma once

#include <atomic>
#include <functional>

namespace veltrix::gen {

class ThreadBudget {
 public:
  explicit ThreadBudget(int jobs) : spare_(jobs - 1) {}
  ThreadBudget(const ThreadBudget&) = delete;
  ThreadBudget& operator=(const ThreadBudget&) = delete;

  // `first` on a thread of its own while one is spare, `second` here; back when both are done.
  void Fork(const std::function<void()>& first, const std::function<void()>& second);

 private:
  std::atomic<int> spare_;
};

}  // namespace veltrix::gen
