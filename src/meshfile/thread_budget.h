// The threads a run may use (--jobs), shared out among the tasks that split:
// a fork takes a thread while one is spare, and runs both tasks here when none is.
#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

namespace veltrix::meshfile {

// A thread joined when it goes, as std::jthread, which not every standard
// library of the cross check has yet.
class JoinedThread {
 public:
  template <typename Task, typename... Arguments>
  explicit JoinedThread(Task&& task, Arguments&&... arguments)
      : thread_(std::forward<Task>(task), std::forward<Arguments>(arguments)...) {}
  JoinedThread(JoinedThread&&) noexcept = default;
  JoinedThread& operator=(JoinedThread&&) = delete;
  JoinedThread(const JoinedThread&) = delete;
  JoinedThread& operator=(const JoinedThread&) = delete;
  ~JoinedThread() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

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

}  // namespace veltrix::meshfile
