// Closing and quitting over windows that are labels only: what was asked
// of each window is written down in order.

#include "shell/windows/close_flow.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell/command/test_main.hpp"

namespace dravo::shell {
namespace {

class Windows final : public WindowLayer {
 public:
  std::vector<std::string> window_labels() const override { return labels; }
  bool window_exists(std::string_view label) const override {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
  }
  void bring_to_front(const std::string& label) override { log.push_back("front " + label); }
  void emit(const std::string& label, std::string_view event) override {
    log.push_back(std::string(event) + " " + label);
  }
  std::expected<void, std::string> open_document_window(const std::string& label,
                                                        const std::optional<std::string>&) override {
    labels.push_back(label);
    log.push_back("open " + label);
    return {};
  }
  void request_close(const std::string& label) override { log.push_back("close " + label); }
  void destroy_window(const std::string& label) override {
    log.push_back("destroy " + label);
    gone(label);
  }
  void exit_program() override { log.push_back("exit"); }
  // The window went away: the layer forgets it, then the flow hears of it.
  void gone(const std::string& label) {
    std::erase(labels, label);
    if (flow) flow->window_destroyed(label);
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> labels;
  std::vector<std::string> log;
  CloseFlow* flow = nullptr;
};

using Log = std::vector<std::string>;

class Closing : public ::testing::Test {
 protected:
  Closing() {
    docs_.mark_ready();
    layer_.flow = &flow_;
  }
  // Open windows; the listed ones hold a close guard.
  void windows(std::vector<std::string> labels, std::vector<std::string> guarded) {
    layer_.labels = std::move(labels);
    for (const auto& l : layer_.labels) (void)docs_.session_for_label(l);
    for (const auto& l : guarded) docs_.session_for_label(l)->set_close_guard(true);
  }

  testing::TestMain main_;
  TaskPool tasks_{1};
  Docs docs_;
  Windows layer_;
  DocumentWindows windows_{docs_, &layer_, main_, tasks_};
  CloseFlow flow_{docs_, layer_, windows_, [this](const std::string& l) { return docs_.window_destroyed(l); }};
};

TEST_F(Closing, AGuardedWindowStaysAndItsPageIsAsked) {
  windows({"main", "doc-1"}, {"doc-1"});
  EXPECT_TRUE(flow_.close_requested("main"));
  EXPECT_FALSE(flow_.close_requested("doc-1"));
  // A window without a session has no guard.
  EXPECT_TRUE(flow_.close_requested("audience"));
  EXPECT_EQ(layer_.take(), (Log{"corvane://close-requested doc-1"}));
  docs_.session_for_label("doc-1")->set_close_guard(false);
  EXPECT_TRUE(flow_.close_requested("doc-1"));
}

TEST_F(Closing, QuitClosesTheCleanWindowsAndAsksTheDirtyOne) {
  windows({"main", "doc-1", "doc-2", "audience"}, {"doc-1"});
  flow_.quit_all_windows();
  EXPECT_EQ(layer_.take(), (Log{"destroy main", "close audience", "destroy doc-2", "front doc-1",
                                "corvane://close-requested doc-1"}));
  // The page closes its window ("Don't save"): nothing is left to ask.
  layer_.gone("doc-1");
  EXPECT_EQ(layer_.take(), (Log{"exit"}));
}

TEST_F(Closing, TheWindowFocusedLastIsAskedFirstAndItsCancelEndsTheQuit) {
  windows({"main", "doc-1"}, {"main", "doc-1"});
  docs_.set_focused("main");
  docs_.set_focused("doc-1");
  flow_.quit_all_windows();
  EXPECT_EQ(layer_.take(), (Log{"front doc-1", "corvane://close-requested doc-1"}));
  docs_.cancel_quit("doc-1");
  EXPECT_FALSE(docs_.quitting());
  // Closing the other one now is an ordinary close: no quit goes on.
  layer_.gone("main");
  EXPECT_EQ(layer_.take(), Log{});
}

TEST_F(Closing, AQueuedWindowClosedByHandLeavesTheQueue) {
  windows({"main", "doc-1", "doc-2"}, {"main", "doc-1", "doc-2"});
  docs_.set_focused("doc-2");
  flow_.quit_all_windows();
  EXPECT_EQ(layer_.take(), (Log{"front doc-2", "corvane://close-requested doc-2"}));
  layer_.gone("main");
  EXPECT_EQ(layer_.take(), Log{});
  layer_.gone("doc-2");
  EXPECT_EQ(layer_.take(), (Log{"front doc-1", "corvane://close-requested doc-1"}));
  layer_.gone("doc-1");
  EXPECT_EQ(layer_.take(), (Log{"exit"}));
}

TEST_F(Closing, AWindowToAskThatVanishedIsSkipped) {
  windows({"main", "doc-1"}, {"main", "doc-1"});
  docs_.set_focused("doc-1");
  flow_.quit_all_windows();
  EXPECT_EQ(layer_.take(), (Log{"front doc-1", "corvane://close-requested doc-1"}));
  // "main" goes without the flow hearing of it; when doc-1 closes, "main"
  // is next and counts as destroyed.
  std::erase(layer_.labels, std::string("main"));
  layer_.gone("doc-1");
  EXPECT_EQ(layer_.take(), (Log{"exit"}));
  EXPECT_EQ(docs_.find_session("main"), nullptr);
}

TEST_F(Closing, DestroyedDocumentWindowsAskTheirAudienceWindowsToClose) {
  windows({"main", "doc-3", "audience", "audience-doc-3"}, {});
  layer_.gone("doc-3");
  layer_.gone("main");
  layer_.gone("audience");
  EXPECT_EQ(layer_.take(), (Log{"close audience-doc-3", "close audience"}));
}

TEST_F(Closing, ALaterLaunchDuringAQuitShowsAndOpensNothing) {
  windows({"main", "doc-1"}, {"main"});
  docs_.set_focused("main");
  // Not quitting: the focused window comes to the front.
  windows_.reveal_or_open_window();
  EXPECT_EQ(layer_.take(), (Log{"front main"}));
  flow_.quit_all_windows();
  EXPECT_EQ(layer_.take(), (Log{"destroy doc-1", "front main", "corvane://close-requested main"}));
  windows_.reveal_or_open_window();
  EXPECT_EQ(layer_.take(), Log{});
  // Its last window gone without the quit hearing of it: still no new one
  // (a window would be made by a task, which runs before this marker).
  std::erase(layer_.labels, std::string("main"));
  windows_.reveal_or_open_window();
  bool marker = false;
  tasks_.submit([this, &marker] { main_.post([&marker] { marker = true; }); });
  ASSERT_TRUE(main_.pump_until([&] { return marker; }));
  EXPECT_EQ(layer_.take(), Log{});
  EXPECT_TRUE(layer_.labels.empty());
}

TEST_F(Closing, MenuItems) {
  windows({"main"}, {"main"});
  flow_.menu_event("Corvane-Quit");
  flow_.menu_event("corvane-new-window ");
  EXPECT_EQ(layer_.take(), Log{});
  flow_.menu_event("corvane-new-window");
  auto log = layer_.take();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("open doc-")) << log[0];
  // During a quit no window opens.
  flow_.menu_event("corvane-quit");
  EXPECT_TRUE(docs_.quitting());
  layer_.take();
  flow_.menu_event("corvane-new-window");
  EXPECT_EQ(layer_.take(), Log{});
}

}  // namespace
}  // namespace dravo::shell
