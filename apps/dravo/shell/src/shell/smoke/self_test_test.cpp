/*
 * Runs the self-test's checks against simulated windows and a simulated clock, with Docs and a
 * session store in a scratch directory. The fixture's run() builds a SmokeContext whose pause adds
 * to waited_ and lets FakeWindows finish a pending close, and whose clock reads waited_, so waits
 * of a minute take no real time. Tests set up windows, bound paths and the recent list first, then
 * call run() and compare the verdict. The output file has a test of its own without the fixture.
 */
#include "shell/smoke/self_test.hpp"

#include <gtest/gtest.h>

#include <map>

#include "appcommon/session/recent.hpp"
#include "appcommon/session/test_dir.hpp"

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Windows as plain records: a close of a guarded window is refused, and the
// page then closes it (its document is unchanged).
class FakeWindows final : public SmokeWindows {
 public:
  explicit FakeWindows(Docs& docs) : docs_(docs) {}
  std::map<std::string, std::string> titles;
  std::vector<std::string> closes;
  std::optional<std::string> pdf_failure;
  std::vector<fs::path> pdfs;
  bool page_closes = true;

  // An entry in titles is what makes a window exist here. Docs is asked for a session only when a
  // path is given, so a window added with nullopt is found by its label but not by a document.
  void add(const std::string& label, const std::string& title, std::optional<fs::path> bound) {
    titles[label] = title;
    if (bound) docs_.session_for_label(label)->bind_saved_path(*bound);
  }
  // A std::map iterates in key order, so "doc-1" comes before "main" whatever the order of the
  // add() calls.
  std::vector<std::string> labels() override {
    std::vector<std::string> out;
    for (const auto& [l, t] : titles) out.push_back(l);
    return out;
  }
  std::string title(const std::string& label) override { return titles.contains(label) ? titles[label] : ""; }
  std::expected<void, std::string> ask_to_close(const std::string& label) override {
    closes.push_back(label);
    auto s = docs_.find_session(label);
    // With page_closes false the request succeeds, yet the window stays for good.
    if (s && s->close_guard() && !page_closes) return {};
    if (s && s->close_guard()) {
      // Still there right after the request; gone by the next look.
      pending_close_ = label;
      return {};
    }
    titles.erase(label);
    docs_.window_destroyed(label);
    return {};
  }
  // Routes only to windows that already hold the path. A path held by none gives no entry, so a
  // comparison with an expected placement fails.
  std::vector<PlacedPath> open_documents(std::span<const fs::path> paths, const std::string&) override {
    std::vector<PlacedPath> out;
    for (const auto& p : paths)
      for (const auto& [l, t] : titles)
        if (auto s = docs_.find_session(l); s && s->bound_path() == p) out.push_back({p, {Placement::Kind::focus, l}});
    return out;
  }
  std::expected<void, std::string> write_pdf(const std::string&, const fs::path& target, const Paper&) override {
    pdfs.push_back(target);
    if (pdf_failure) return std::unexpected(*pdf_failure);
    return {};
  }
  // Called from the fixture's pause, so a held window vanishes between two polls. The label is
  // reset last because the erase and window_destroyed still read it.
  void tick() {
    if (!pending_close_) return;
    titles.erase(*pending_close_);
    docs_.window_destroyed(*pending_close_);
    pending_close_.reset();
  }

 private:
  Docs& docs_;
  std::optional<std::string> pending_close_;
};

class SelfTestChecks : public ::testing::Test {
 protected:
  SelfTestChecks() : store_(std::make_shared<session::SessionStore>(dir_ / "data")) {}

  SmokeVerdict run(std::vector<fs::path> docs, SmokeReport report = clean()) {
    SmokeState state(std::move(docs), true);
    SmokeContext c{windows_, docs_, store_,
                   [this](std::chrono::milliseconds d) {
                     waited_ += d;
                     windows_.tick();
                   },
                   [this](const char* name) -> std::optional<std::string> {
                     auto it = env_.find(name);
                     if (it == env_.end()) return std::nullopt;
                     return it->second;
                   },
                   [this] { return std::chrono::steady_clock::time_point(waited_); }};
    return run_smoke_checks(c, state, "main", std::move(report));
  }
  // The ping text must equal kProductName, a space and kVersion, and dirty must be false;
  // otherwise check_report would fail a run whose windows are in order.
  static SmokeReport clean() {
    return SmokeReport{"Corvane Dravo 3.14159.0", R"({"ok":{"type":"documentState","dirty":false}})", std::nullopt};
  }
  void remember(const fs::path& p) { ASSERT_TRUE(session::remember_recent_path(*store_, p)); }

  // dir_ stands before store_ because members are initialised in declaration order and the store's
  // path is built from dir_.
  session::testing::ScratchDir dir_;
  Docs docs_;
  FakeWindows windows_{docs_};
  std::shared_ptr<session::SessionStore> store_;
  std::map<std::string, std::string> env_;
  std::chrono::milliseconds waited_{0};
};

TEST_F(SelfTestChecks, NoDocumentsOnlyThePageReport) {
  windows_.add("main", "Untitled – Corvane Dravo", std::nullopt);
  EXPECT_EQ(run({}), (SmokeVerdict{0, "ok Corvane Dravo 3.14159.0 | Untitled – Corvane Dravo"}));
  EXPECT_TRUE(windows_.pdfs.empty());
}

TEST_F(SelfTestChecks, OneDocumentOpenedIntoTheWindow) {
  const fs::path deck = dir_ / "deck.pptx";
  windows_.add("main", "deck.pptx – Corvane Dravo", deck);
  remember(deck);
  EXPECT_EQ(run({deck}).exit_code, 0);
  // The first try already passes, so no pause is made and the simulated clock has not moved.
  EXPECT_EQ(waited_, 0ms);
}

TEST_F(SelfTestChecks, AFirstDocumentNeverOpenedFailsAfterAMinute) {
  const fs::path deck = dir_ / "deck.pptx";
  windows_.add("main", "Untitled – Corvane Dravo", std::nullopt);
  // The binding and the recent list are wrong here too, but the title is tested first, so its
  // message is the one that comes out.
  auto v = run({deck});
  EXPECT_EQ(v.exit_code, 1);
  EXPECT_EQ(v.line, "smoke: FAIL page script: open with a file: window title \"Untitled – Corvane Dravo\" lacks the "
                    "opened file \"deck.pptx\"");
}

TEST_F(SelfTestChecks, APageErrorSkipsEveryStep) {
  env_["CORVANE_SMOKE_PDF"] = (dir_ / "x.pdf").native();
  SmokeReport report = clean();
  report.error = "TypeError: x";
  auto v = run({dir_ / "deck.pptx"}, report);
  EXPECT_EQ(v, (SmokeVerdict{1, "smoke: FAIL page script: TypeError: x"}));
  EXPECT_TRUE(windows_.pdfs.empty());
}

TEST_F(SelfTestChecks, PdfStepFirst) {
  windows_.add("main", "Corvane Dravo", std::nullopt);
  env_["CORVANE_SMOKE_PDF"] = (dir_ / "x.pdf").native();
  EXPECT_EQ(run({}).exit_code, 0);
  EXPECT_EQ(windows_.pdfs, std::vector<fs::path>{dir_ / "x.pdf"});
  windows_.pdf_failure = "no printer";
  // never.pptx has not been opened, but the PDF failure comes first and keeps the document check
  // from running, so its one-minute wait is not entered.
  EXPECT_EQ(run({dir_ / "never.pptx"}), (SmokeVerdict{1, "smoke: FAIL page script: PDF: no printer"}));
}

TEST_F(SelfTestChecks, TwoDocumentsTwoWindowsOneClosedByItsGuard) {
  const fs::path one = dir_ / "one.pptx", two = dir_ / "two.pptx";
  windows_.add("main", "one.pptx – Corvane Dravo", one);
  windows_.add("doc-1", "two.pptx – Corvane Dravo", two);
  // Only the first document needs to be on the recent list, since check_opened_document is called
  // for that one alone.
  remember(one);
  testing::internal::CaptureStdout();
  auto v = run({one, two});
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(v.exit_code, 0) << v.line;
  EXPECT_EQ(printed, "windows doc-1+main \u2192 doc-1 closed, main kept\n");
  EXPECT_EQ(windows_.closes, std::vector<std::string>{"doc-1"});
  EXPECT_EQ(docs_.find_session("doc-1"), nullptr);
}

TEST_F(SelfTestChecks, WindowTestMessages) {
  const fs::path one = dir_ / "one.pptx", two = dir_ / "two.pptx";
  remember(one);
  // Both documents in one window: the first wait passes only when each is
  // found, so one window holding the first and a second holding nothing
  // keeps the count right and the second document missing.
  windows_.add("main", "one.pptx", one);
  windows_.add("doc-1", "x", std::nullopt);
  auto v = run({one, two});
  EXPECT_EQ(v.line, "smoke: FAIL page script: one window per document: no window holds " + two.native());
  // The wait gives up on the first try past its limit, which the 200 ms steps put at 60.2 s.
  EXPECT_GE(waited_, 60s);
}

TEST_F(SelfTestChecks, AGuardThatDoesNotHold) {
  const fs::path one = dir_ / "one.pptx", two = dir_ / "two.pptx";
  remember(one);
  windows_.add("main", "one.pptx", one);
  windows_.add("doc-1", "two.pptx", two);
  // The close request is held and the page never follows with its close, so the 30 s wait for the
  // window to go runs out.
  windows_.page_closes = false;
  auto v = run({one, two});
  EXPECT_EQ(v.line, "smoke: FAIL page script: one window per document: window doc-1 did not close after its page "
                    "answered");
}

TEST(SmokeOut, WritesExactlyTheLineAndIgnoresFailures) {
  session::testing::ScratchDir dir;
  std::filesystem::create_directories(dir.root());
  const auto file = dir / "out.txt";
  // The old content is longer than the new line, so leftover bytes would show if the file were not
  // truncated on opening.
  session::testing::write_file(file, "old content that is longer");
  auto env = [&](const char*) -> std::optional<std::string> { return file.native(); };
  write_smoke_out(env, "ok Corvane Dravo 3.14159.0 | t");
  EXPECT_EQ(session::testing::file_bytes(file), "ok Corvane Dravo 3.14159.0 | t\n");
  // The parent directory does not exist, so the open fails; write_smoke_out returns quietly and
  // creates no directory on the way.
  auto nowhere = [&](const char*) -> std::optional<std::string> { return (dir / "missing/dir/out.txt").native(); };
  write_smoke_out(nowhere, "x");
  write_smoke_out([](const char*) { return std::optional<std::string>(); }, "x");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace dravo::shell
