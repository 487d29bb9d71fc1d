/*
 * Tests the window record: which labels enter the focus order, how long sessions live, when a
 * window may be reused, how early paths wait, who owns recovery documents, and how labels are
 * chosen. The tests use labels alone and open no windows, so creation and destruction are just
 * calls on the record. Several expected lists depend on the order of those calls, because a new
 * document label enters at the front and a focused one moves to the back.
 */
#include "shell/session/docs.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/doc/document_core.hpp"

#include <array>

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;
using core::RequestKind;

TEST(Docs, OnlyDocumentWindowsEnterTheFocusOrder) {
  Docs docs;
  auto audience = docs.session_for_label("audience");
  ASSERT_TRUE(audience);
  docs.set_focused("audience");
  // "doc-" without a number is not a document window label, so neither call puts it into the
  // order.
  docs.session_for_label("doc-");
  docs.set_focused("doc-");
  EXPECT_TRUE(docs.focus_order().empty());
  EXPECT_EQ(docs.focused_label(), std::nullopt);
  EXPECT_EQ(docs.find_session("audience"), audience);
}

TEST(Docs, SessionIsCreatedOnceAndUnfocusedWindowsAreLeastRecent) {
  Docs docs;
  auto main = docs.session_for_label("main");
  EXPECT_EQ(docs.session_for_label("main"), main);
  docs.set_focused("main");
  // Created after main was focused, yet placed before it, because doc-1 itself has not been
  // focused.
  docs.session_for_label("doc-1");
  EXPECT_EQ(docs.focus_order(), (std::vector<std::string>{"doc-1", "main"}));
  // Looking up an unknown label answers null and creates nothing, so the order still has two
  // entries.
  EXPECT_EQ(docs.find_session("doc-2"), nullptr);
  EXPECT_EQ(docs.focus_order().size(), 2u);
}

TEST(Docs, FocusedLabelFollowsFocusAndDestruction) {
  Docs docs;
  docs.session_for_label("main");
  docs.session_for_label("doc-1");
  docs.set_focused("main");
  docs.set_focused("doc-1");
  EXPECT_EQ(docs.focused_label(), "doc-1");
  docs.window_destroyed("doc-1");
  EXPECT_EQ(docs.focused_label(), "main");
  EXPECT_EQ(docs.find_session("doc-1"), nullptr);
}

TEST(Docs, SessionOutlivesItsWindowWhileHeld) {
  Docs docs;
  auto held = docs.session_for_label("doc-3");
  held->remember_opened_file("/x.pptx");
  docs.window_destroyed("doc-3");
  // The held pointer keeps the session and its binding usable after the record has dropped it.
  EXPECT_EQ(held->bound_or_pending_path(), fs::path("/x.pptx"));
  // The label asks again: a fresh session.
  EXPECT_NE(docs.session_for_label("doc-3"), held);
}

TEST(Docs, ReusableOnlyWhileBlank) {
  struct Case {
    const char* name;
    void (*change)(DocSession&);
    bool reusable;
  };
  const Case cases[] = {
      {"a new presentation", [](DocSession& s) { s.note_document_replaced(RequestKind::newPresentation, R"({"ok":1})"); },
       true},
      {"the page turned the guard on", [](DocSession& s) { s.set_close_guard(true); }, false},
      {"a file was remembered", [](DocSession& s) { s.remember_opened_file("/r.pptx"); }, false},
      {"after a load", [](DocSession& s) { s.note_document_replaced(RequestKind::load, R"({"ok":1})"); }, false},
      {"a launch file waits",
       [](DocSession& s) {
         // A .txt is never offered as the window's path, but a non-empty queue alone rules out
         // reuse.
         std::array<fs::path, 1> p{"/l.txt"};
         s.enqueue_launch_files(p);
       },
       false},
  };
  for (const auto& c : cases) {
    Docs docs;
    // Creating the session also puts "main" into the focus order, which open_paths needs in order
    // to list it.
    c.change(*docs.session_for_label("main"));
    auto infos = docs.open_paths();
    ASSERT_EQ(infos.size(), 1u) << c.name;
    EXPECT_EQ(infos[0].reusable, c.reusable) << c.name;
  }
}

TEST(Docs, OpenPathsPreferBindingThenLaunchFileAndSkipFocusWithoutSession) {
  Docs docs;
  docs.set_focused("doc-9");  // focused before it ever asked for a session
  auto main = docs.session_for_label("main");
  main->remember_opened_file("/pending.pptx");
  auto doc1 = docs.session_for_label("doc-1");
  std::array<fs::path, 2> files{"/a.txt", "/b.pptx"};
  doc1->enqueue_launch_files(files);
  // Each new label goes to the front, so the order is now doc-2, doc-1, main, doc-9. The last has
  // no session and is left out of the result.
  docs.session_for_label("doc-2");
  auto infos = docs.open_paths();
  std::vector<WindowInfo> expected{
      {"doc-2", std::nullopt, true}, {"doc-1", fs::path("/b.pptx"), false}, {"main", fs::path("/pending.pptx"), false}};
  EXPECT_EQ(infos, expected);
}

TEST(Docs, PathsBeforeReadyWaitInArrivalOrder) {
  Docs docs;
  EXPECT_EQ(docs.take_pending({"/1.pptx"}), std::nullopt);
  EXPECT_EQ(docs.take_pending({"/2.pptx", "/3.pptx"}), std::nullopt);
  EXPECT_EQ(docs.mark_ready(), (std::vector<fs::path>{"/1.pptx", "/2.pptx", "/3.pptx"}));
  EXPECT_TRUE(docs.ready());
  // Once ready, paths are handed back and not stored, so the second mark_ready finds nothing
  // waiting.
  EXPECT_EQ(docs.take_pending({"/4.pptx"}), (std::vector<fs::path>{"/4.pptx"}));
  EXPECT_TRUE(docs.mark_ready().empty());
}

TEST(Docs, RecoveryIdsOfOtherWindows) {
  Docs docs;
  docs.register_recovery("a", "main");
  docs.register_recovery("b", "doc-1");
  docs.register_recovery("a", "doc-1");  // a later owner replaces the earlier
  auto ids = docs.recovery_ids("main");
  // Sorted because the record gives the ids in no fixed order.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(docs.recovery_ids("doc-1").empty());
  // By now doc-1 owns both ids, so destroying it leaves none.
  docs.window_destroyed("doc-1");
  EXPECT_TRUE(docs.recovery_ids("main").empty());
}

TEST(Docs, NewLabelsSkipLabelsInUse) {
  Docs docs;
  std::set<std::string, std::less<>> windows{"main", "doc-2"};
  auto exists = [&](std::string_view l) { return windows.contains(l); };
  // "main" is taken, so numbering starts at 1. The set never gains doc-1, so the counter alone
  // moves the second call on; it skips 2, which is in use, and gives 3.
  EXPECT_EQ(docs.next_window_label(exists), "doc-1");
  EXPECT_EQ(docs.next_window_label(exists), "doc-3");
}

}  // namespace
}  // namespace dravo::shell
