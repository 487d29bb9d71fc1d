#include "shell/work/pools.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace dravo::shell {
namespace {

using namespace std::chrono_literals;

TEST(SerialQueue, RunsJobsOneAtATimeInOrder) {
  TaskPool pool(4);
  auto queue = SerialQueue::make(pool);
  std::mutex m;
  std::vector<int> order;
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::promise<void> done;
  for (int i = 0; i < 200; ++i) {
    queue->submit([&, i] {
      if (inside.fetch_add(1) != 0) overlapped = true;
      {
        std::lock_guard lock(m);
        order.push_back(i);
      }
      inside.fetch_sub(1);
      if (i == 199) done.set_value();
    });
  }
  ASSERT_EQ(done.get_future().wait_for(60s), std::future_status::ready);
  EXPECT_FALSE(overlapped);
  std::vector<int> expected(200);
  for (int i = 0; i < 200; ++i) expected[i] = i;
  EXPECT_EQ(order, expected);
}

TEST(SerialQueue, OtherQueuesRunWhileOneIsBusy) {
  TaskPool pool(2);
  auto slow = SerialQueue::make(pool);
  auto fast = SerialQueue::make(pool);
  std::promise<void> release;
  auto released = release.get_future().share();
  std::promise<void> fast_ran;
  slow->submit([released] { released.wait(); });
  fast->submit([&] { fast_ran.set_value(); });
  EXPECT_EQ(fast_ran.get_future().wait_for(60s), std::future_status::ready);
  release.set_value();
}

TEST(SerialQueue, DroppedQueueStillRunsItsJobs) {
  TaskPool pool(1);
  std::promise<void> ran;
  {
    auto queue = SerialQueue::make(pool);
    queue->submit([] {});
    queue->submit([&] { ran.set_value(); });
  }
  EXPECT_EQ(ran.get_future().wait_for(60s), std::future_status::ready);
}

TEST(BlockingPool, GrowsWhileJobsBlock) {
  BlockingPool pool(8, 200ms);
  std::promise<void> release;
  auto released = release.get_future().share();
  std::atomic<int> started{0};
  std::promise<void> all_started;
  for (int i = 0; i < 4; ++i)
    pool.submit([&, released] {
      if (started.fetch_add(1) == 3) all_started.set_value();
      released.wait();
    });
  // Four blocked jobs at once: only possible on four threads.
  EXPECT_EQ(all_started.get_future().wait_for(60s), std::future_status::ready);
  EXPECT_EQ(pool.threads(), 4u);
  release.set_value();
}

TEST(BlockingPool, JobsBeyondTheLimitWaitTheirTurn) {
  BlockingPool pool(1, 50ms);
  std::atomic<int> count{0};
  std::promise<void> done;
  for (int i = 0; i < 10; ++i)
    pool.submit([&] {
      if (count.fetch_add(1) == 9) done.set_value();
    });
  EXPECT_EQ(done.get_future().wait_for(60s), std::future_status::ready);
  EXPECT_LE(pool.threads(), 1u);
}

TEST(TaskPool, DestructorRunsQueuedJobs) {
  std::atomic<int> count{0};
  {
    TaskPool pool(2);
    for (int i = 0; i < 50; ++i) pool.submit([&] { count.fetch_add(1); });
  }
  EXPECT_EQ(count.load(), 50);
}

}  // namespace
}  // namespace dravo::shell
