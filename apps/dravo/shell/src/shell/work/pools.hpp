#pragma once
// The shell's threads: a fixed pool for tasks, an elastic pool for blocking
// steps (dialogs, whole-file reads and writes, the secret service), FIFO
// queues that run one window's jobs in order on the task pool, and the
// hand-over of results to the main thread. Nothing here ever waits on the
// main thread, so the main thread may wait for nothing here either.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace dravo::shell {

using Job = std::function<void()>;

// Runs jobs on the thread that owns the event loop (the GTK main loop, or
// the command mode's reader). `post` may be called from any thread.
class MainThread {
 public:
  virtual ~MainThread() = default;
  virtual void post(Job job) = 0;
};

// A fixed number of threads taking jobs in order of submission.
class TaskPool {
 public:
  explicit TaskPool(std::size_t threads);
  ~TaskPool();  // runs the jobs already queued, then joins
  TaskPool(const TaskPool&) = delete;
  TaskPool& operator=(const TaskPool&) = delete;
  void submit(Job job);

 private:
  void work();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Starts a thread whenever no idle one is waiting, up to `max_threads`;
// threads idle for `idle` end.
class BlockingPool {
 public:
  explicit BlockingPool(std::size_t max_threads, std::chrono::milliseconds idle = std::chrono::seconds(10));
  ~BlockingPool();  // runs the jobs already queued, then joins
  BlockingPool(const BlockingPool&) = delete;
  BlockingPool& operator=(const BlockingPool&) = delete;
  void submit(Job job);
  std::size_t threads() const;

 private:
  void work();
  const std::size_t max_threads_;
  const std::chrono::milliseconds idle_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable gone_;
  std::deque<Job> jobs_;
  std::size_t idle_threads_ = 0;
  std::size_t live_threads_ = 0;
  bool stopping_ = false;
};

// Jobs run one at a time, in the order they were queued, on the task pool.
// The queue may be dropped while jobs are pending: they still run.
class SerialQueue : public std::enable_shared_from_this<SerialQueue> {
 public:
  static std::shared_ptr<SerialQueue> make(TaskPool& pool);
  void submit(Job job);

 private:
  explicit SerialQueue(TaskPool& pool) : pool_(pool) {}
  void drain();
  TaskPool& pool_;
  std::mutex mutex_;
  std::deque<Job> jobs_;
  bool running_ = false;
};

}  // namespace dravo::shell
