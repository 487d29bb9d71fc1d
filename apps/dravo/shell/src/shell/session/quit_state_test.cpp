/*
 * Drives QuitState through quits with no real windows: begin takes literal records, window_gone
 * and cancel stand for what the windows do, and the returned steps and the remaining queue are
 * compared. Each test makes its own QuitState, so no state passes between them.
 */
#include "shell/session/quit_state.hpp"

#include <gtest/gtest.h>

namespace dravo::shell {
namespace {

TEST(QuitState, UnguardedWindowsCloseAtOnceAndTheFocusedGuardedOneIsAskedFirst) {
  QuitState q;
  // doc-2 stands behind main in the records but has the focus, so it moves to the front. Only main
  // stays queued, since the asked window has already left the queue.
  auto start = q.begin({{"main", true}, {"doc-1", false}, {"doc-2", true}, {"doc-3", false}}, "doc-2");
  EXPECT_EQ(start.close_now, (std::vector<std::string>{"doc-1", "doc-3"}));
  EXPECT_EQ(start.first, QuitStep(QuitAsk{"doc-2"}));
  EXPECT_TRUE(q.quitting());
  EXPECT_EQ(q.queue(), (std::deque<std::string>{"main"}));
  // The asked window closes: the next one is asked, then nothing is left.
  EXPECT_EQ(q.window_gone("doc-2"), QuitStep(QuitAsk{"main"}));
  EXPECT_EQ(q.window_gone("main"), QuitStep(QuitDone{}));
}

TEST(QuitState, WithoutGuardedWindowsTheQuitEndsAtOnce) {
  QuitState q;
  auto start = q.begin({{"main", false}}, std::nullopt);
  EXPECT_EQ(start.close_now, (std::vector<std::string>{"main"}));
  EXPECT_EQ(start.first, QuitStep(QuitDone{}));
}

TEST(QuitState, AFocusedWindowThatIsNotGuardedChangesNoOrder) {
  QuitState q;
  // doc-2 goes to close_now, so the search for the focused label among the guarded ones finds
  // nothing and record order stands.
  auto start = q.begin({{"main", true}, {"doc-1", true}, {"doc-2", false}}, "doc-2");
  EXPECT_EQ(start.first, QuitStep(QuitAsk{"main"}));
}

TEST(QuitState, AQueuedWindowClosedByHandLeavesTheQueueAndTheAskedOneStays) {
  QuitState q;
  (void)q.begin({{"main", true}, {"doc-1", true}, {"doc-2", true}}, "main");
  // doc-1 is erased from the queue, but main is still being asked, so no new question starts.
  EXPECT_EQ(q.window_gone("doc-1"), QuitStep(QuitNothing{}));
  EXPECT_EQ(q.current(), std::optional<std::string>("main"));
  EXPECT_EQ(q.queue(), (std::deque<std::string>{"doc-2"}));
  EXPECT_EQ(q.window_gone("main"), QuitStep(QuitAsk{"doc-2"}));
}

TEST(QuitState, OnlyTheAskedWindowCancels) {
  QuitState q;
  (void)q.begin({{"main", true}, {"doc-1", true}}, "doc-1");
  q.cancel("main");
  EXPECT_TRUE(q.quitting());
  EXPECT_EQ(q.current(), std::optional<std::string>("doc-1"));
  q.cancel("doc-1");
  EXPECT_FALSE(q.quitting());
  EXPECT_TRUE(q.queue().empty());
  EXPECT_EQ(q.current(), std::nullopt);
  // After the quit, windows come and go without a step.
  EXPECT_EQ(q.window_gone("main"), QuitStep(QuitNothing{}));
  // Quitting again asks the same window first.
  EXPECT_EQ(q.begin({{"main", true}, {"doc-1", true}}, "doc-1").first, QuitStep(QuitAsk{"doc-1"}));
}

TEST(QuitState, ANewQuitStartsOverWithFreshRecords) {
  QuitState q;
  (void)q.begin({{"main", true}, {"doc-1", true}}, std::nullopt);
  // The first quit left doc-1 queued behind main; the second begin drops both, so doc-1 is asked
  // once and nothing waits behind it.
  auto again = q.begin({{"doc-1", true}}, std::nullopt);
  EXPECT_EQ(again.first, QuitStep(QuitAsk{"doc-1"}));
  EXPECT_TRUE(q.queue().empty());
}

}  // namespace
}  // namespace dravo::shell
