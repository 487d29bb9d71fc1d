#pragma once
// A main thread for tests: posted jobs run when the test pumps.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include <ostream>

#include "shell/command/answer.hpp"
#include "shell/work/pools.hpp"

namespace dravo::shell {
inline void PrintTo(const Answer& a, std::ostream* os) { *os << (a.ok ? "ok " : "err ") << a.json; }
}  // namespace dravo::shell

namespace dravo::shell::testing {

class TestMain final : public MainThread {
 public:
  void post(Job job) override {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  // Runs posted jobs until `done` holds; false after a minute without it.
  bool pump_until(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_until(lock, deadline, [&] { return !jobs_.empty(); })) return false;
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
    }
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
};

}  // namespace dravo::shell::testing
