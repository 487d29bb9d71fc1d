/*
 * Runs jobs on worker threads that sleep on a condition variable until a job or the stop flag
 * arrives. Serial queues have no thread of their own: they borrow one from the task pool while
 * they have jobs. Jobs run with the mutexes released, so a job may submit further ones.
 */
#include "shell/work/pools.hpp"

namespace dravo::shell {

TaskPool::TaskPool(std::size_t threads) {
  // Without a thread, submitted jobs would never run.
  if (threads == 0) threads = 1;
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

TaskPool::~TaskPool() {
  {
    // Setting the flag under the mutex keeps a worker from missing the wake-up between its check
    // and its sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void TaskPool::submit(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void TaskPool::work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      // Reached with an empty queue only when stopping, so queued jobs finish first.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

BlockingPool::BlockingPool(std::size_t max_threads, std::chrono::milliseconds idle)
    : max_threads_(max_threads == 0 ? 1 : max_threads), idle_(idle) {}

BlockingPool::~BlockingPool() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  gone_.wait(lock, [&] { return live_threads_ == 0; });
}

void BlockingPool::submit(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  // The queue already includes the new job: two idle threads and three jobs call for another
  // thread.
  if (idle_threads_ >= jobs_.size() || live_threads_ >= max_threads_) {
    wake_.notify_one();
    return;
  }
  ++live_threads_;
  // Detached: the destructor waits for the count to reach zero instead.
  std::thread([this] { work(); }).detach();
}

std::size_t BlockingPool::threads() const {
  std::lock_guard lock(mutex_);
  return live_threads_;
}

void BlockingPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_threads_;
    bool woke = wake_.wait_for(lock, idle_, [&] { return stopping_ || !jobs_.empty(); });
    --idle_threads_;
    if (jobs_.empty()) {
      if (stopping_ || !woke) break;
      continue;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    // Frees the job's captures before the mutex is taken again, so their destructors may call
    // `submit`.
    job = nullptr;
    lock.lock();
  }
  // Notifying under the mutex keeps the destructor from finishing during the call.
  if (--live_threads_ == 0) gone_.notify_all();
}

std::shared_ptr<SerialQueue> SerialQueue::make(TaskPool& pool) {
  return std::shared_ptr<SerialQueue>(new SerialQueue(pool));
}

void SerialQueue::submit(Job job) {
  std::lock_guard lock(mutex_);
  jobs_.push_back(std::move(job));
  if (running_) return;
  running_ = true;
  // The captured pointer keeps the queue alive until it is drained; `running_` allows one drain at
  // a time, which preserves the order.
  pool_.submit([self = shared_from_this()] { self->drain(); });
}

void SerialQueue::drain() {
  for (;;) {
    Job job;
    {
      std::lock_guard lock(mutex_);
      if (jobs_.empty()) {
        // Cleared under the same lock as the empty check, so a job submitted next starts a new
        // drain.
        running_ = false;
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace dravo::shell
