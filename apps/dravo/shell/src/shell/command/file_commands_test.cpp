// The file and launch commands through the command handler, with windows
// and dialogs of the test's own.

#include "shell/command/file_commands.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "shell/command/test_main.hpp"
#include "core/doc/document_core.hpp"
#include "json/json.hpp"
#include "coremodel/media/base64.hpp"
#include "appcommon/session/recent.hpp"
#include "appcommon/session/test_dir.hpp"
#include "zip/zip_writer.hpp"

namespace dravo::shell {

namespace {

namespace fs = std::filesystem;

// The bytes of a package as small as a presentation can begin: its content types.
std::string package_bytes() {
  zip::ZipWriter w;
  EXPECT_TRUE(w.add("[Content_Types].xml", Bytes{'<', 'T', '/', '>'}));
  auto out = w.finish();
  EXPECT_TRUE(out);
  return out ? std::string(as_text(*out)) : std::string();
}

using session::testing::file_bytes;
using session::testing::ScratchDir;
using session::testing::write_file;
using testing::TestMain;

// Windows that are labels only; what was asked of them is written down.
class FakeWindows final : public WindowLayer {
 public:
  std::vector<std::string> window_labels() const override { return {labels.begin(), labels.end()}; }
  bool window_exists(std::string_view label) const override { return labels.contains(std::string(label)); }
  void bring_to_front(const std::string& label) override { fronted.push_back(label); }
  void emit(const std::string& label, std::string_view event) override {
    events.push_back(label + " " + std::string(event));
  }
  std::expected<void, std::string> open_document_window(const std::string& label,
                                                        const std::optional<std::string>& cascade_from) override {
    if (fail_next) return std::unexpected(std::string("the window system said no"));
    labels.insert(label);
    opened.push_back(label + " from " + cascade_from.value_or("-"));
    return {};
  }
  std::set<std::string> labels{"main"};
  std::vector<std::string> fronted, events, opened;
  bool fail_next = false;
};

// Answers in order ("cancel", a path, or "non-file"); the requests are kept.
class FakeDialogs final : public FileDialogs {
 public:
  std::expected<std::optional<fs::path>, ShellError> choose(const DialogRequest& request) override {
    std::lock_guard lock(mutex);
    requests.push_back(request);
    if (answers.empty()) return std::unexpected(dialog_failed("no answer"));
    std::string a = answers.front();
    answers.pop_front();
    if (a == "cancel") return std::nullopt;
    if (a == "non-file") return std::unexpected(ShellError{ShellError::Kind::non_file_path, {}});
    return fs::path(a);
  }
  std::mutex mutex;
  std::deque<std::string> answers;
  std::vector<DialogRequest> requests;
};

std::string q(std::string_view s) { return json_text(s); }

class FileCommands : public ::testing::Test {
 protected:
  FileCommands()
      : windows_(docs_, &layer_, main_, tasks_),
        handler_(ShellServices{main_, tasks_, blocking_, docs_, nullptr, false, nullptr, &windows_, dialogs_}) {
    handler_.set_session_store(std::make_shared<session::SessionStore>(scratch_ / "data"));
    docs_.mark_ready();
    fs::create_directories(scratch_ / "docs");
  }

  Answer call(const std::string& label, std::string_view command, std::string_view args) {
    std::optional<Answer> answer;
    handler_.invoke(label, command, args, [&](Answer a) { answer = std::move(a); });
    EXPECT_TRUE(main_.pump_until([&] { return answer.has_value(); })) << command << " never answered";
    return answer.value_or(Answer{false, "\"no answer\""});
  }
  // Runs the main thread's jobs until the condition holds.
  bool until(const std::function<bool()>& done) { return main_.pump_until(done); }

  fs::path doc(const std::string& name, const std::string& bytes = "pptx bytes") {
    write_file(scratch_ / "docs" / name, bytes);
    return scratch_ / "docs" / name;
  }
  std::vector<std::string> recent_paths() {
    auto list = session::load_recent_list(scratch_ / "data");
    std::vector<std::string> out;
    for (const auto& e : list.value()) out.push_back(e.path.value_or(""));
    return out;
  }
  // The answer for a file the window's core could not read: its name and
  // the core's refusal of the bytes, as it would refuse them from the page.
  std::string not_read(const fs::path& p) {
    return R"({"name":)" + q(p.filename().native()) +
           R"x(,"reply":{"err":{"code":"invalid_file","message":"cannot read .pptx: zip error: not a zip archive (no end of central directory record)"}}})x";
  }
  // What the window's core holds now.
  std::string core_state(const std::string& label) {
    return docs_.find_session(label)->run_request(R"({"type":"documentState"})");
  }
  // The window holds a document of its own (no longer blank).
  void make_not_blank(const std::string& label) {
    docs_.session_for_label(label)->set_close_guard(true);
  }

  ScratchDir scratch_;
  TestMain main_;
  Docs docs_;
  FakeWindows layer_;
  std::shared_ptr<FakeDialogs> dialogs_ = std::make_shared<FakeDialogs>();
  // The pools end before the windows and the record they use.
  DocumentWindows windows_;
  BlockingPool blocking_{4};
  TaskPool tasks_{3};
  CommandHandler handler_;
};

TEST_F(FileCommands, DialogTextForms) {
  struct Case {
    std::string args;
    std::optional<std::string> title;
    std::string filter;
  };
  const Case cases[] = {
      {"{}", std::nullopt, "Presentation"},
      {R"({"dialog":null})", std::nullopt, "Presentation"},
      {R"({"dialog":{"title":"Open","filterName":"PowerPoint-Präsentation","extra":1}})", "Open",
       "PowerPoint-Präsentation"},
      {R"({"dialog":["Open",null]})", "Open", "Presentation"},
      {R"({"dialog":{}})", std::nullopt, "Presentation"},
  };
  for (const auto& c : cases) {
    dialogs_->answers.push_back("cancel");
    EXPECT_EQ(call("main", "open_file_dialog", c.args), (Answer{true, "null"})) << c.args;
    ASSERT_FALSE(dialogs_->requests.empty());
    const DialogRequest& r = dialogs_->requests.back();
    EXPECT_EQ(r.title, c.title) << c.args;
    EXPECT_EQ(r.filter_name, c.filter) << c.args;
    EXPECT_EQ(r.extension, "pptx");
    EXPECT_EQ(r.kind, DialogKind::open);
    EXPECT_EQ(r.owner, "main");
  }
  const std::string prefix = "command open_file_dialog: invalid value for dialog: ";
  const std::pair<std::string, std::string> refused[] = {
      {R"({"dialog":{"title":"a","title":"b"}})", "duplicate field `title`"},
      {R"({"dialog":["a","b","c"]})", "invalid length 3, expected 2 elements in sequence"},
      {R"({"dialog":"Open"})", "invalid type: string \"Open\", expected struct DialogText"},
      {R"({"dialog":{"title":5}})", "invalid type: integer `5`, expected a string"},
  };
  const std::size_t shown = dialogs_->requests.size();
  for (const auto& [args, text] : refused)
    EXPECT_EQ(call("main", "open_file_dialog", args), (Answer{false, q(prefix + text)})) << args;
  EXPECT_EQ(dialogs_->requests.size(), shown) << "no dialog for refused texts";
}

TEST_F(FileCommands, OpenInABlankWindowHandsTheFileToItsPage) {
  const fs::path a = doc("a.pptx", file_bytes(fs::path(DRAVO_SHARED_DIR) / "corpus/pptx/minimal.pptx"));
  dialogs_->answers.push_back(a.native());
  // The shell hands the bytes to the window's core; the page gets the
  // file's name and the core's reply to the open, the document whole.
  const Answer answer = call("main", "open_file_dialog", "{}");
  ASSERT_TRUE(answer.ok) << answer.json;
  auto parsed = json::parse_json(answer.json);
  ASSERT_TRUE(parsed && parsed->is_object()) << answer.json;
  ASSERT_NE(parsed->find("name"), nullptr);
  EXPECT_EQ(parsed->find("name")->as_string(), "a.pptx");
  EXPECT_EQ(parsed->find("bytesBase64"), nullptr) << "no bytes for the page";
  const json::JsonValue* reply = parsed->find("reply");
  ASSERT_TRUE(reply && reply->find("ok")) << answer.json;
  EXPECT_EQ(reply->find("ok")->find("type")->as_string(), "opened");
  ASSERT_NE(reply->find("ok")->find("presentation"), nullptr);
  EXPECT_EQ(core_state("main"), R"({"ok":{"type":"documentState","dirty":false,"revision":1,"name":"a.pptx"}})");
  EXPECT_EQ(recent_paths(), std::vector<std::string>{a.native()});
  // The open succeeded: the window is bound to the file.
  auto session = docs_.find_session("main");
  EXPECT_EQ(session->bound_path(), a);
  EXPECT_EQ(session->binding().pending_open, std::nullopt);
  // Opening the same file again from the window that holds it: to the front.
  dialogs_->answers.push_back((scratch_ / "docs/./a.pptx").native());
  EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{true, "null"}));
  EXPECT_EQ(layer_.fronted, std::vector<std::string>{"main"});
  EXPECT_TRUE(layer_.opened.empty());
}

TEST_F(FileCommands, OpenElsewhereAnswersNull) {
  const fs::path a = doc("a.pptx", package_bytes()), b = doc("b.pptx", package_bytes());
  layer_.labels.insert("doc-1");
  docs_.session_for_label("doc-1")->remember_opened_file(b);
  make_not_blank("main");
  // Held by another window: that one comes to the front, nothing opens.
  dialogs_->answers.push_back(b.native());
  EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{true, "null"}));
  EXPECT_EQ(layer_.fronted, std::vector<std::string>{"doc-1"});
  // In a window with a document: a new window gets the file.
  dialogs_->answers.push_back(a.native());
  EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{true, "null"}));
  ASSERT_TRUE(until([&] { return layer_.opened.size() == 1; }));
  // From the most recently focused window (doc-1: its session came first,
  // main's was put before it as never focused).
  EXPECT_EQ(layer_.opened[0], "doc-2 from doc-1");
  constexpr std::array<std::string_view, 1> pptx{"pptx"};
  EXPECT_EQ(docs_.find_session("doc-2")->first_launch_file(pptx), a);
  EXPECT_EQ(docs_.focused_label(), "doc-2");
  // Neither answer read or recorded anything.
  EXPECT_TRUE(recent_paths().empty());
  EXPECT_EQ(docs_.find_session("main")->binding().pending_open, std::nullopt);
}

TEST_F(FileCommands, AFileThatIsNoPackageOpensInTheAskingWindow) {
  make_not_blank("main");
  // Text under a presentation's name and a package cut short: the window
  // that asked is handed them (its page says what is wrong), no window is
  // made for them, and neither is recorded as opened.
  const std::string whole = package_bytes();
  for (const fs::path& bad : {doc("fake.pptx", "Meeting notes, not a slide deck.\n"), doc("cut.pptx", whole.substr(0, whole.size() - 8))}) {
    dialogs_->answers.push_back(bad.native());
    EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{true, not_read(bad)})) << bad;
  }
  // The window keeps the document it had.
  EXPECT_EQ(core_state("main"), R"({"ok":{"type":"documentState","dirty":false,"revision":0,"name":null}})");
  EXPECT_TRUE(layer_.opened.empty());
  EXPECT_TRUE(recent_paths().empty());
  EXPECT_EQ(docs_.find_session("main")->binding().pending_open, std::nullopt);
}

TEST_F(FileCommands, CancelAndBadAnswersChangeNothing) {
  dialogs_->answers = {"cancel", "non-file", (scratch_ / "docs/missing.pptx").native()};
  EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{true, "null"}));
  EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{false, q("the dialog returned a non-file path")}));
  EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{false, q("i/o error: No such file or directory")}));
  EXPECT_EQ(call("main", "open_file_dialog", "{}"), (Answer{false, q("file dialog failed: no answer")}));
  EXPECT_TRUE(recent_paths().empty());
  EXPECT_EQ(docs_.find_session("main")->binding(), FileBinding{});
}

TEST_F(FileCommands, SaveToTheBoundFileWithoutADialog) {
  const fs::path a = doc("a.pptx", "old");
  auto session = docs_.session_for_label("main");
  session->bind_saved_path(a);
  const std::string args = R"({"suggestedName":"x.pptx","bytesBase64":"bmV3","saveAs":false})";
  EXPECT_EQ(call("main", "save_file", args), (Answer{true, R"({"path":)" + q(a.native()) + R"(,"name":"a.pptx"})"}));
  EXPECT_EQ(file_bytes(a), "new");
  EXPECT_TRUE(dialogs_->requests.empty());
  EXPECT_EQ(recent_paths(), std::vector<std::string>{a.native()});
  // Save as: the dialog starts in the file's folder with the suggested name.
  const fs::path b = scratch_ / "docs/b.pptx";
  dialogs_->answers.push_back(b.native());
  EXPECT_EQ(call("main", "save_file", R"({"suggestedName":"x.pptx","bytesBase64":"YmI=","saveAs":true,"dialog":["Save",null]})"),
            (Answer{true, R"({"path":)" + q(b.native()) + R"(,"name":"b.pptx"})"}));
  ASSERT_EQ(dialogs_->requests.size(), 1u);
  EXPECT_EQ(dialogs_->requests[0],
            (DialogRequest{DialogKind::save, "main", "Save", "Presentation", "pptx", "x.pptx", scratch_ / "docs"}));
  EXPECT_EQ(file_bytes(b), "bb");
  EXPECT_EQ(file_bytes(a), "new");
  EXPECT_EQ(session->bound_path(), b);
  EXPECT_EQ(recent_paths(), (std::vector<std::string>{b.native(), a.native()}));
}

TEST_F(FileCommands, SaveFailuresLeaveFileAndBinding) {
  const fs::path a = doc("a.pptx", "old");
  fs::permissions(a, static_cast<fs::perms>(0640));
  fs::create_symlink(a, scratch_ / "docs/link.pptx");
  auto session = docs_.session_for_label("main");
  // Unbound: a dialog even without save as; cancelling leaves it unbound.
  dialogs_->answers = {"cancel", (scratch_ / "docs/c.pptx").native()};
  EXPECT_EQ(call("main", "save_file", R"({"suggestedName":"","bytesBase64":"bmV3","saveAs":false})"),
            (Answer{true, "null"}));
  EXPECT_EQ(dialogs_->requests.at(0).start_folder, std::nullopt);
  EXPECT_EQ(session->bound_path(), std::nullopt);
  EXPECT_EQ(call("main", "save_file", R"({"suggestedName":"","bytesBase64":"abc","saveAs":false})"),
            (Answer{false, q("invalid base64: base64 length 3 is not a multiple of 4")}));
  EXPECT_FALSE(fs::exists(scratch_ / "docs/c.pptx"));
  EXPECT_EQ(session->bound_path(), std::nullopt);
  // Bound to a link: the link stays, its file keeps its mode.
  session->bind_saved_path(scratch_ / "docs/link.pptx");
  EXPECT_TRUE(call("main", "save_file", R"({"suggestedName":"","bytesBase64":"bmV3","saveAs":false})").ok);
  EXPECT_TRUE(fs::is_symlink(scratch_ / "docs/link.pptx"));
  EXPECT_EQ(file_bytes(a), "new");
  EXPECT_EQ(fs::status(a).permissions(), static_cast<fs::perms>(0640));
  // A write that cannot happen: the old file and the binding stay.
  fs::create_directories(scratch_ / "docs/folder.pptx");
  session->bind_saved_path(scratch_ / "docs/folder.pptx");
  EXPECT_EQ(call("main", "save_file", R"({"suggestedName":"","bytesBase64":"bmV3","saveAs":false})"),
            (Answer{false, q("i/o error: Is a directory")}));
  EXPECT_EQ(session->bound_path(), scratch_ / "docs/folder.pptx");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(scratch_ / "docs")) names.insert(e.path().filename().native());
  EXPECT_EQ(names, (std::set<std::string>{"a.pptx", "link.pptx", "folder.pptx"}));
  // Missing arguments are refused before anything happens.
  EXPECT_EQ(call("main", "save_file", R"({"suggestedName":"","saveAs":false})"),
            (Answer{false, q("command save_file missing required key bytesBase64")}));
}

TEST_F(FileCommands, ExportAnswersTheNameOnly) {
  const fs::path out = scratch_ / "docs/notes.md";
  dialogs_->answers.push_back(out.native());
  EXPECT_EQ(call("main", "export_file",
                 R"({"suggestedName":"notes.md","bytesBase64":"IyBoaQ==","filterName":"Markdown","extension":"md"})"),
            (Answer{true, q("notes.md")}));
  EXPECT_EQ(file_bytes(out), "# hi");
  EXPECT_EQ(dialogs_->requests.at(0),
            (DialogRequest{DialogKind::save, "main", std::nullopt, "Markdown", "md", "notes.md", std::nullopt}));
  EXPECT_TRUE(recent_paths().empty());
  EXPECT_EQ(docs_.find_session("main"), nullptr) << "no session needed, none touched";
}

TEST_F(FileCommands, RecentOpenReadsOnlyListedPaths) {
  const fs::path a = doc("a.pptx"), b = doc("b.pptx");
  auto store = session::SessionStore(scratch_ / "data");
  ASSERT_TRUE(session::remember_recent_path(store, b));
  ASSERT_TRUE(session::remember_recent_path(store, a));
  // Listed byte for byte only.
  const std::string unlisted = (scratch_ / "docs/./a.pptx").native();
  EXPECT_EQ(call("main", "recent_open", R"({"path":)" + q(unlisted) + "}"),
            (Answer{false, q("not a recent file: " + unlisted)}));
  // Held by another window: to the front, the list keeps its order.
  layer_.labels.insert("doc-1");
  docs_.session_for_label("doc-1")->bind_saved_path(b);
  EXPECT_EQ(call("main", "recent_open", R"({"path":)" + q(b.native()) + "}"), (Answer{true, "null"}));
  EXPECT_EQ(layer_.fronted, std::vector<std::string>{"doc-1"});
  EXPECT_EQ(recent_paths(), (std::vector<std::string>{a.native(), b.native()}));
  // A blank window opens it.
  EXPECT_EQ(call("main", "recent_open", R"({"path":)" + q(a.native()) + "}"), (Answer{true, not_read(a)}));
  EXPECT_EQ(docs_.find_session("main")->binding().pending_open, a);
  // A listed file that is gone loses its entry.
  fs::remove(b);
  docs_.session_for_label("doc-1")->bind_saved_path(scratch_ / "docs/other.pptx");
  EXPECT_EQ(call("doc-1", "recent_open", R"({"path":)" + q(b.native()) + "}"),
            (Answer{false, q("i/o error: No such file or directory")}));
  EXPECT_EQ(recent_paths(), std::vector<std::string>{a.native()});
}

TEST_F(FileCommands, NewWindowsTakeTheNextLabel) {
  EXPECT_EQ(call("main", "window_new", "{}"), (Answer{true, "null"}));
  EXPECT_EQ(call("main", "window_new", "{}"), (Answer{true, "null"}));
  EXPECT_EQ(layer_.opened, (std::vector<std::string>{"doc-1 from -", "doc-2 from doc-1"}));
  layer_.labels.erase("doc-1");
  EXPECT_EQ(call("main", "window_new", "{}"), (Answer{true, "null"}));
  EXPECT_EQ(layer_.opened.back(), "doc-3 from doc-2");
  layer_.fail_next = true;
  EXPECT_EQ(call("main", "window_new", "{}"), (Answer{false, q("the window system said no")}));
}

TEST_F(FileCommands, LaunchDocumentsTakenWithAndWithoutOpening) {
  const fs::path a = doc("a.pptx", package_bytes()), b = doc("b.PPTX"), c = doc("c.txt");
  auto session = docs_.session_for_label("main");
  const std::array<fs::path, 3> queue{a, b, c};
  session->enqueue_launch_files(queue);
  EXPECT_EQ(call("main", "launch_pending", "{}"), (Answer{true, "true"}));
  // (a package that may be one, which the core then finds to lack its presentation)
  EXPECT_EQ(call("main", "take_launch_documents", R"({"open":true})"),
            (Answer{true, R"x({"file":{"name":"a.pptx","reply":{"err":{"code":"invalid_file","message":"cannot read )x"
                          R"x(.pptx: missing part: officeDocument relationship (ppt/presentation.xml)"}}},)x"
                          R"x("notOpened":["b.PPTX"],"unsupported":["c.txt"]})x"}));
  EXPECT_EQ(recent_paths(), (std::vector<std::string>{a.native(), b.native()}));
  EXPECT_EQ(session->binding().pending_open, a);
  EXPECT_TRUE(session->launch_files_empty());
  EXPECT_EQ(call("main", "launch_pending", "{}"), (Answer{true, "false"}));

  auto other = docs_.session_for_label("doc-1");
  other->enqueue_launch_files(queue);
  EXPECT_EQ(call("doc-1", "take_launch_documents", R"({"open":false})"),
            (Answer{true, R"({"file":null,"notOpened":[],"unsupported":["c.txt"]})"}));
  EXPECT_EQ(recent_paths(), (std::vector<std::string>{a.native(), b.native()}));
  EXPECT_EQ(other->binding(), FileBinding{});

  const std::array<fs::path, 1> gone{a};
  other->enqueue_launch_files(gone);
  fs::remove(a);
  EXPECT_EQ(call("doc-1", "take_launch_documents", R"({"open":true})"),
            (Answer{false, q("i/o error: No such file or directory")}));
  EXPECT_TRUE(other->launch_files_empty());
  EXPECT_EQ(call("doc-1", "take_launch_documents", "{}"),
            (Answer{false, q("command take_launch_documents missing required key open")}));

  // A file that cannot be a presentation is opened (the core says what is
  // wrong) but neither remembered nor bound to the window.
  const fs::path words = doc("words.pptx", "only words");
  const std::array<fs::path, 1> fake{words};
  other->enqueue_launch_files(fake);
  EXPECT_EQ(call("doc-1", "take_launch_documents", R"({"open":true})"),
            (Answer{true, R"({"file":)" + not_read(words) + R"(,"notOpened":[],"unsupported":[]})"}));
  EXPECT_EQ(recent_paths(), (std::vector<std::string>{a.native(), b.native()}));
  EXPECT_EQ(other->binding(), FileBinding{});
}

TEST_F(FileCommands, CommandLineDocumentsAtStart) {
  // As at start-up: "main" open and focused, three documents named.
  Docs fresh;
  DocumentWindows start(fresh, &layer_, main_, tasks_);
  const fs::path a = doc("a.pptx"), b = doc("b.pptx", package_bytes()), c = doc("c.txt");
  EXPECT_FALSE(start.open_documents_in_windows(std::vector<fs::path>{a, b, c}, std::nullopt).size());
  start.mark_ready();
  ASSERT_TRUE(until([&] { return layer_.opened.size() == 1; }));
  EXPECT_EQ(layer_.opened[0], "doc-1 from main");
  constexpr std::array<std::string_view, 1> pptx{"pptx"};
  auto main_docs = fresh.find_session("main")->drain_launch_files(pptx, true);
  EXPECT_EQ(main_docs.chosen, a);
  EXPECT_EQ(main_docs.unsupported, std::vector<fs::path>{c});
  EXPECT_EQ(fresh.find_session("doc-1")->first_launch_file(pptx), b);
  // Told once for the document, once for the file it cannot open.
  EXPECT_EQ(layer_.events, (std::vector<std::string>{"main corvane://open-document", "main corvane://open-document"}));
}

TEST_F(FileCommands, SecondLaunches) {
  const fs::path a = doc("a.pptx");
  docs_.session_for_label("main")->bind_saved_path(a);
  docs_.set_focused("main");
  // The open document again: to the front, no window.
  windows_.open_documents_in_windows(std::vector<fs::path>{scratch_ / "docs//a.pptx"}, std::nullopt);
  EXPECT_EQ(layer_.fronted, std::vector<std::string>{"main"});
  // No documents: the focused window comes to the front.
  windows_.reveal_or_open_window();
  EXPECT_EQ(layer_.fronted, (std::vector<std::string>{"main", "main"}));
  EXPECT_TRUE(layer_.opened.empty());
  // No document window at all: a blank one opens.
  layer_.labels = {"audience"};
  windows_.reveal_or_open_window();
  ASSERT_TRUE(until([&] { return layer_.opened.size() == 1; }));
  EXPECT_TRUE(docs_.find_session(layer_.opened[0].substr(0, layer_.opened[0].find(' ')))->launch_files_empty());
}

// A later launch of files named as presentations that cannot be ones (a
// text file named .pptx, a cut package): no window of their own, the
// focused window is told of them as of the files that are none; a package
// that may be one still gets its window.
TEST_F(FileCommands, LaunchedFilesThatCannotBePresentationsGoToTheFocusedWindow) {
  const std::string deck = package_bytes();
  const fs::path fake = doc("fake.pptx", "only words"), cut = doc("cut.pptx", deck.substr(0, deck.size() / 2)),
                 real = doc("real.pptx", deck), text = doc("t.txt");
  docs_.session_for_label("main")->bind_saved_path(scratch_ / "docs/other.pptx");
  docs_.set_focused("main");
  windows_.open_documents_in_windows(std::vector<fs::path>{fake, real, text, cut}, std::nullopt);
  // Told three times: of the file that is none at once, of the two others once looked at.
  ASSERT_TRUE(until([&] { return layer_.opened.size() == 1 && layer_.events.size() == 3; }));
  EXPECT_EQ(layer_.opened, std::vector<std::string>{"doc-1 from main"});
  constexpr std::array<std::string_view, 1> pptx{"pptx"};
  EXPECT_EQ(docs_.find_session("doc-1")->drain_launch_files(pptx, true).chosen, real);
  auto told = docs_.find_session("main")->drain_launch_files(pptx, true);
  EXPECT_EQ(told.chosen, fake);
  EXPECT_EQ(told.not_opened, std::vector<fs::path>{cut});
  EXPECT_EQ(told.unsupported, std::vector<fs::path>{text});
  EXPECT_EQ(layer_.events, std::vector<std::string>(3, "main corvane://open-document"));
}

TEST_F(FileCommands, WithoutWindowsEveryDocumentGetsOne) {
  layer_.labels.clear();
  const fs::path x = doc("x.pptx", package_bytes()), y = doc("y.PPTX", package_bytes()), n = doc("n.txt"),
                 m = doc("m.md");
  windows_.open_documents_in_windows(std::vector<fs::path>{n, x, y, m}, std::nullopt);
  ASSERT_TRUE(until([&] { return layer_.opened.size() == 3; }));
  // One window each, in order, then one for the files no window opens.
  EXPECT_EQ(layer_.opened, (std::vector<std::string>{"main from -", "doc-1 from main", "doc-2 from doc-1"}));
  constexpr std::array<std::string_view, 1> pptx{"pptx"};
  EXPECT_EQ(docs_.find_session("main")->drain_launch_files(pptx, true).chosen, x);
  EXPECT_EQ(docs_.find_session("doc-1")->drain_launch_files(pptx, true).chosen, y);
  EXPECT_EQ(docs_.find_session("doc-2")->drain_launch_files(pptx, true).unsupported, (std::vector<fs::path>{n, m}));
}

}  // namespace
}  // namespace dravo::shell
