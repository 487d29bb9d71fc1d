// Documents from outside under a real X server and a private session bus:
// the program's own command line, later starts of the program handing over
// theirs, and the desktop's file dialogs (GTK's own, GTK_USE_PORTAL=0)
// answered by keystrokes.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "shell/app/application.hpp"
#include "shell/launch/launch_paths.hpp"
#include "json/json.hpp"
#include "coremodel/media/base64.hpp"
#include "webview/rules.hpp"

extern char** environ;

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 120s;
constexpr std::array<std::string_view, 1> kPptx{"pptx"};

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string quote(std::string_view s) {
  std::string out;
  json::append_string(out, s);
  return out;
}

class Launches : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/dravo-launch-test-XXXXXX";
    root_ = new fs::path(::mkdtemp(pattern));
    const fs::path& root = *root_;
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("GTK_USE_PORTAL", "0", 1);
    fs::create_directories(root / "docs/rel");
    fs::create_directories(root / "elsewhere");
    fs::copy_file(fs::path(DRAVO_SHARED_DIR) / "corpus/pptx/minimal.pptx", root / "docs/a.pptx");
    fs::copy_file(fs::path(DRAVO_SHARED_DIR) / "corpus/pptx/sld-blank.pptx", root / "docs/b.pptx");
    fs::copy_file(fs::path(DRAVO_SHARED_DIR) / "corpus/pptx/txt-text.pptx", root / "docs/rel/d.pptx");
    std::ofstream(root / "docs/c.txt") << "notes";
    // What a snapshot and a recent-list write cut short by a crash left, and
    // files that are not ours.
    const fs::path data = root / "data" / "dev.corvane.dravo";
    fs::create_directories(data);
    for (const char* name : {".recent.json.tmp", ".recovery-d1.json.tmp", "notes.tmp", ".notes", "recovery-d2.json"})
      std::ofstream(data / name) << "{\"half\": ";

    ApplicationSetup setup;
    // The single-instance service is wanted here: later starts reach us.
    const std::vector<std::string> args{"a.pptx", "b.pptx", "c.txt"};
    setup.documents = launch_paths_from_args(args, root / "docs");
    setup.assets = [](std::string_view path) -> std::optional<webview::Asset> {
      if (path.find("..") != std::string_view::npos) return std::nullopt;
      fs::path file = fs::path(DRAVO_SOURCE_DIR) / "apps/dravo/shell/tests/pages" / std::string(path.substr(1));
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) return std::nullopt;
      return webview::Asset{std::string(webview::mime_type_for(path)), read_text(file)};
    };
    auto shell = ShellApplication::create(std::move(setup));
    ASSERT_TRUE(shell) << shell.error();
    shell_ = shell->release();
    auto started = shell_->app().start();
    ASSERT_TRUE(started) << started.error();
  }

  static void TearDownTestSuite() {
    delete shell_;
    shell_ = nullptr;
    std::error_code ec;
    if (root_) fs::remove_all(*root_, ec);
    delete root_;
  }

  void SetUp() override {
    if (!shell_) GTEST_SKIP() << "the application did not start";
  }

  static webview::App& app() { return shell_->app(); }
  static bool has_window(const std::string& label) {
    auto l = app().window_labels();
    return std::find(l.begin(), l.end(), label) != l.end();
  }
  static bool pump(const std::function<bool()>& done) { return app().pump_until(done, kWait); }
  static void wait_loaded(const std::string& label) {
    ASSERT_TRUE(pump([&] { return has_window(label) && app().loads_finished(label) >= 1; })) << label;
  }

  static std::string call(const std::string& label, const std::string& command, const std::string& args_js = "{}") {
    auto r = app().run_script(label,
                              "try { return JSON.stringify({ok: await window.__corvaneBridge.invoke(" +
                                  quote(command) + ", " + args_js +
                                  ")}); } catch (e) { return JSON.stringify({rejected: e}); }",
                              kWait);
    EXPECT_TRUE(r) << r.error();
    return r.value_or("");
  }

  // Starts the program again from `cwd` and waits for it to end, turning
  // the loop meanwhile (it talks to us); its exit status.
  static int start_again(const fs::path& cwd, std::vector<std::string> args) {
    std::vector<std::string> all{DRAVO_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, DRAVO_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    bool ended = pump([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
    if (!ended) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
  }

  // Answers the next dialog titled `title` with keystrokes, from a helper
  // process: the pointer goes onto the dialog (no window manager here: the
  // keyboard follows the pointer), then the keys are typed.
  static pid_t answer_dialog(const std::string& title, const std::string& keys) {
    const std::string script = "id=$(xdotool search --sync --onlyvisible --name '^" + title +
                               "$' | head -n 1) && xdotool mousemove --window \"$id\" 40 40 && sleep 0.5 && " + keys;
    std::vector<std::string> all{"/bin/sh", "-c", script};
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
  }
  static int wait_helper(pid_t pid) {
    int status = 0;
    if (!pump([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
  }

  static fs::path* root_;
  static ShellApplication* shell_;
};

fs::path* Launches::root_ = nullptr;
ShellApplication* Launches::shell_ = nullptr;

TEST_F(Launches, CommandLineDocumentsFindTheirWindows) {
  const fs::path docs = *root_ / "docs";
  wait_loaded("main");
  wait_loaded("doc-1");
  // main: the first presentation and the file it cannot open; doc-1: the second.
  EXPECT_EQ(shell_->docs().find_session("main")->first_launch_file(kPptx), docs / "a.pptx");
  EXPECT_EQ(shell_->docs().find_session("doc-1")->first_launch_file(kPptx), docs / "b.pptx");
  EXPECT_EQ(call("main", "launch_pending"), R"({"ok":true})");
  // The window's core opens the file; its page gets the core's reply.
  const std::string taken = call("main", "take_launch_documents", "{open: true}");
  EXPECT_TRUE(taken.starts_with(R"({"ok":{"file":{"name":"a.pptx","reply":{"ok":{"type":"opened",)")) << taken.substr(0, 200);
  EXPECT_TRUE(taken.ends_with(R"(},"notOpened":[],"unsupported":["c.txt"]}})")) << taken.substr(taken.size() - 200);
  const std::string state = call("main", "dispatch", R"({request: "{\"type\":\"documentState\"}"})");
  EXPECT_NE(state.find(R"(\"dirty\":false,)"), std::string::npos) << state;
  EXPECT_NE(state.find(R"(\"name\":\"a.pptx\")"), std::string::npos) << state;
  const std::string recent = read_text(shell_->data_directory() / "recent.json");
  EXPECT_NE(recent.find(quote((docs / "a.pptx").native())), std::string::npos) << recent;
  EXPECT_EQ(call("main", "launch_pending"), R"({"ok":false})");
}

TEST_F(Launches, StartUpRemovesTheTemporaryFilesOfInterruptedWrites) {
  wait_loaded("main");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(shell_->data_directory()))
    if (e.is_regular_file()) names.insert(e.path().filename().native());
  names.erase("recent.json");  // written by the start itself
  EXPECT_EQ(names, (std::set<std::string>{"notes.tmp", ".notes", "recovery-d2.json"}));
}

// A later start naming a file that is called a presentation but is none (a
// text file named .pptx): a window that is there already opens it and says
// what is wrong, as opening it there would; no new window opens to be left
// empty, and the file is neither remembered nor bound to the window.
TEST_F(Launches, ALaterStartsFileThatIsNoPresentationOpensInAWindowThatIsThere) {
  wait_loaded("main");
  wait_loaded("doc-1");
  const std::vector<std::string> before = app().window_labels();
  for (const std::string& label : before) (void)call(label, "take_launch_documents", "{open: false}");
  // Both windows hold a deck: neither is a blank one to take a document in.
  shell_->docs().session_for_label("main")->bind_saved_path(*root_ / "docs/a.pptx");
  shell_->docs().session_for_label("doc-1")->bind_saved_path(*root_ / "docs/b.pptx");
  const fs::path fake = *root_ / "docs/fake.pptx";
  std::ofstream(fake) << "not a deck, only words";
  auto told = [&] {
    std::vector<std::string> out;
    for (const std::string& label : before)
      if (auto session = shell_->docs().find_session(label); session && session->first_launch_file(kPptx) == fake)
        out.push_back(label);
    return out;
  };
  EXPECT_EQ(start_again(*root_ / "docs", {"fake.pptx"}), 0);
  ASSERT_TRUE(pump([&] { return !told().empty() || app().window_labels().size() > before.size(); }));
  EXPECT_EQ(app().window_labels(), before);
  const std::vector<std::string> windows = told();
  ASSERT_EQ(windows.size(), 1u);
  // Its page takes it and the window's core refuses it.
  const std::string taken = call(windows[0], "take_launch_documents", "{open: true}");
  EXPECT_TRUE(taken.starts_with(R"({"ok":{"file":{"name":"fake.pptx","reply":{"err":)")) << taken;
  EXPECT_EQ(read_text(shell_->data_directory() / "recent.json").find("fake.pptx"), std::string::npos);
}

TEST_F(Launches, LaterStartsHandOverTheirDocuments) {
  wait_loaded("main");
  wait_loaded("doc-1");
  const auto before = app().window_labels().size();
  // A relative name from another directory, a folder, an option: one new window.
  EXPECT_EQ(start_again(*root_ / "docs", {"rel/d.pptx", "rel", "--smoke-not"}), 0);
  ASSERT_TRUE(pump([&] { return has_window("doc-2"); }));
  wait_loaded("doc-2");
  EXPECT_EQ(shell_->docs().find_session("doc-2")->first_launch_file(kPptx), *root_ / "docs/rel/d.pptx");
  // A document a window holds already: no window more.
  EXPECT_EQ(start_again(*root_ / "elsewhere", {(*root_ / "docs/a.pptx").native()}), 0);
  EXPECT_EQ(start_again(*root_ / "elsewhere", {}), 0);
  for (int i = 0; i < 20; ++i) app().pump_until([] { return false; }, 50ms);
  EXPECT_EQ(app().window_labels().size(), before + 1);
  // No document window left: a start without documents opens a blank one.
  for (const char* label : {"main", "doc-1", "doc-2"}) app().close_window(label);
  ASSERT_TRUE(pump([] { return app().window_labels().empty(); }));
  EXPECT_EQ(start_again(*root_ / "elsewhere", {}), 0);
  ASSERT_TRUE(pump([] { return has_window("doc-3"); }));
  EXPECT_TRUE(shell_->docs().find_session("doc-3")->launch_files_empty());
}

TEST_F(Launches, DesktopDialogsAnsweredByKeys) {
  // The blank window of the test before.
  ASSERT_TRUE(has_window("doc-3"));
  wait_loaded("doc-3");
  auto session = shell_->docs().find_session("doc-3");
  // A path pasted into the dialog's location entry (typed keys race with
  // the entry's completion).
  const fs::path b = *root_ / "docs/b.pptx";
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), b.c_str(), -1);
  pid_t helper = answer_dialog("Pick a deck", "xdotool key ctrl+l && sleep 0.3 && xdotool key ctrl+v && sleep 0.5 && "
                                              "xdotool key Return");
  const std::string opened = call("doc-3", "open_file_dialog", R"({dialog: {title: "Pick a deck"}})");
  EXPECT_TRUE(opened.starts_with(R"({"ok":{"name":"b.pptx","reply":{"ok":{"type":"opened",)")) << opened.substr(0, 200);
  EXPECT_EQ(wait_helper(helper), 0);
  EXPECT_EQ(session->bound_path(), b);

  helper = answer_dialog("Pick a deck", "xdotool key Escape");
  EXPECT_EQ(call("doc-3", "open_file_dialog", R"({dialog: ["Pick a deck", null]})"), R"({"ok":null})");
  EXPECT_EQ(wait_helper(helper), 0);
  EXPECT_EQ(session->bound_path(), b) << "a cancelled dialog changes nothing";

  // Save as, for a window bound to a file: the dialog opens in that file's
  // folder with the suggested name, which Return takes.
  const fs::path a = *root_ / "docs/a.pptx";
  session->bind_saved_path(a);
  const fs::path copy = *root_ / "docs/copy.pptx";
  helper = answer_dialog("Save the deck", "xdotool key Return");
  EXPECT_EQ(call("doc-3", "save_file",
                 R"({suggestedName: "copy.pptx", bytesBase64: "c2F2ZWQ=", saveAs: true, dialog: {title: "Save the deck"}})"),
            R"({"ok":{"path":)" + quote(copy.native()) + R"(,"name":"copy.pptx"}})");
  EXPECT_EQ(wait_helper(helper), 0);
  EXPECT_EQ(read_text(copy), "saved");
  EXPECT_EQ(session->bound_path(), copy);
  EXPECT_NE(read_text(a), "saved");
}

}  // namespace
}  // namespace dravo::shell
