/*
 * Tests a session's file binding, launch queue and close guard. Most binding tests feed a
 * hand-written reply straight to note_document_replaced, so they need no real package; one sends a
 * request through the real core to check that both halves agree. Queue tests rely on paths being
 * compared by component and extensions by ASCII letters without case.
 */
#include "shell/session/doc_session.hpp"

#include <gtest/gtest.h>

#include "core/doc/document_core.hpp"

#include <array>

namespace dravo::shell {
namespace {

using core::RequestKind;
namespace fs = std::filesystem;

constexpr std::string_view kOk = R"({"ok":{"type":"documentState"}})";
constexpr std::string_view kErr = R"({"err":{"code":"bad_request","message":"x"}})";

TEST(DocSession, BindingFollowsSuccessfulReplacements) {
  struct Case {
    const char* name;
    RequestKind kind;
    std::string_view reply;
    bool pending_before;
    std::optional<fs::path> path;
    std::optional<fs::path> pending;
    bool opened;
  };
  const fs::path bound = "/docs/bound.pptx";
  const fs::path read = "/docs/read.pptx";
  // Each row gives the request kind, the reply, whether a file was remembered beforehand, and then
  // the expected path, pending file and opened flag. Every row starts out bound to bound.pptx, so
  // a row that expects no path shows the old binding was dropped.
  const Case cases[] = {
      {"openPptx binds the remembered file", RequestKind::openPptx, kOk, true, read, std::nullopt, true},
      {"openPptx with nothing remembered binds none", RequestKind::openPptx, kOk, false, std::nullopt, std::nullopt,
       true},
      {"failed openPptx keeps the remembered file", RequestKind::openPptx, kErr, true, bound, read, false},
      {"load unbinds", RequestKind::load, kOk, true, std::nullopt, std::nullopt, true},
      {"restoreRecovery unbinds", RequestKind::restoreRecovery, kOk, true, std::nullopt, std::nullopt, true},
      {"newPresentation unbinds and is not opened", RequestKind::newPresentation, kOk, true, std::nullopt,
       std::nullopt, false},
      {"an edit changes nothing", RequestKind::apply, kOk, true, bound, read, false},
      {"a reply that only looks like ok changes nothing", RequestKind::load, R"({"okay":1})", true, bound, read,
       false},
      {"a short reply changes nothing", RequestKind::load, R"({"ok)", true, bound, read, false},
  };
  for (const auto& c : cases) {
    DocSession s;
    // Must come before remember_opened_file, because binding a saved path clears the pending file.
    s.bind_saved_path(bound);
    if (c.pending_before) s.remember_opened_file(read);
    s.note_document_replaced(c.kind, c.reply);
    FileBinding b = s.binding();
    EXPECT_EQ(b.path, c.path) << c.name;
    EXPECT_EQ(b.pending_open, c.pending) << c.name;
    EXPECT_EQ(b.opened, c.opened) << c.name;
  }
}

TEST(DocSession, UnreadableRequestChangesNothing) {
  DocSession s;
  s.remember_opened_file("/docs/read.pptx");
  // The reply reads as success, so only the missing kind keeps the binding unchanged.
  s.note_document_replaced(std::nullopt, kOk);
  EXPECT_EQ(s.binding().pending_open, fs::path("/docs/read.pptx"));
  EXPECT_FALSE(s.binding().opened);
}

TEST(DocSession, RequestsWithTrailingTextReplaceNothing) {
  // The core reads the kind; text after the object makes the request
  // unreadable, so the binding stays.
  DocSession s;
  s.remember_opened_file("/docs/read.pptx");
  // Had this counted as a newPresentation, the pending file would have been cleared.
  std::string reply = s.run_request(R"({"type":"newPresentation"} x)");
  EXPECT_TRUE(reply.starts_with(R"({"err":{"code":"bad_request")")) << reply;
  EXPECT_EQ(s.binding().pending_open, fs::path("/docs/read.pptx"));
}

TEST(DocSession, NativePathsSurviveBindingUnchanged) {
  // A name that is not UTF-8 stays the same bytes from the dialog to the
  // bound file: no text form is turned back into a path.
  DocSession s;
  // A lone 0xE9 byte followed by a dot is not valid UTF-8, so any detour through checked text
  // would alter or reject the name.
  const fs::path latin1 = std::string("/docs/caf\xe9.pptx");
  s.remember_opened_file(latin1);
  s.note_document_replaced(RequestKind::openPptx, kOk);
  ASSERT_TRUE(s.bound_path());
  EXPECT_EQ(s.bound_path()->native(), latin1.native());
}

TEST(DocSession, LaunchQueueDropsPathsAlreadyQueued) {
  DocSession s;
  const std::array<fs::path, 2> first{"/in/a.pptx", "/in/b.txt"};
  EXPECT_TRUE(s.enqueue_launch_files(first));
  // The "." component is ignored in the comparison, so this names the queued a.pptx again and the
  // queue does not grow.
  const std::array<fs::path, 1> again{"/in/./a.pptx"};
  EXPECT_FALSE(s.enqueue_launch_files(again));
  // A backslash is part of a name: another file.
  const std::array<fs::path, 1> other{"/in\\a.pptx"};
  EXPECT_TRUE(s.enqueue_launch_files(other));
  // The doubled slash makes b.txt a duplicate, but c.PPTX is new; one added path is enough for
  // true.
  const std::array<fs::path, 2> more{"/in//b.txt", "/in/c.PPTX"};
  EXPECT_TRUE(s.enqueue_launch_files(more));
  constexpr std::array<std::string_view, 1> pptx{"pptx"};
  // The first match in queue order wins, and looking does not remove it, as the next check shows.
  EXPECT_EQ(s.first_launch_file(pptx), fs::path("/in/a.pptx"));
  EXPECT_FALSE(s.launch_files_empty());
}

TEST(DocSession, LaunchFileExtensionIsCaseInsensitive) {
  DocSession s;
  // The first has another extension and the second has none, since its name merely equals the
  // extension; only the third matches.
  const std::array<fs::path, 3> files{"/in/notes.txt", "/in/pptx", "/in/Deck.PpTx"};
  s.enqueue_launch_files(files);
  constexpr std::array<std::string_view, 1> pptx{"pptx"};
  EXPECT_EQ(s.first_launch_file(pptx), fs::path("/in/Deck.PpTx"));
}

TEST(DocSession, CloseGuardExchanges) {
  DocSession s;
  // Each call answers the value before it: false at the start, then true, and true again when the
  // guard is turned off.
  EXPECT_FALSE(s.set_close_guard(true));
  EXPECT_TRUE(s.set_close_guard(true));
  EXPECT_TRUE(s.close_guard());
  EXPECT_TRUE(s.set_close_guard(false));
}

}  // namespace
}  // namespace dravo::shell
