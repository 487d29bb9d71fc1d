// Closing and quitting under a real X server and a private session bus:
// pages that hold close guards, the application's actions run from outside
// by `gapplication action`, and audience windows following their document
// windows.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "shell/app/application.hpp"
#include "json/json.hpp"
#include "webview/rules.hpp"

extern char** environ;

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 120s;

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

class Quitting : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/dravo-quit-test-XXXXXX";
    root_ = new fs::path(::mkdtemp(pattern));
    ::setenv("XDG_DATA_HOME", (*root_ / "data").c_str(), 1);
    ApplicationSetup setup;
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
  static bool pump(const std::function<bool()>& done, std::chrono::milliseconds wait = kWait) {
    return app().pump_until(done, wait);
  }
  static std::string js(const std::string& label, const std::string& body) {
    auto r = app().run_script(label, body, kWait);
    EXPECT_TRUE(r) << r.error() << "\n" << label << ": " << body;
    return r.value_or("");
  }
  static std::string call(const std::string& label, const std::string& command, const std::string& args_js = "{}") {
    return js(label, "try { return JSON.stringify({ok: await window.__corvaneBridge.invoke(" + quote(command) + ", " +
                         args_js + ")}); } catch (e) { return JSON.stringify({rejected: e}); }");
  }
  // A page as the editor's: it counts the close requests it was sent and
  // holds a guard while "dirty".
  static void page(const std::string& label, bool dirty) {
    ASSERT_TRUE(pump([&] { return has_window(label) && app().loads_finished(label) >= 1; })) << label;
    js(label,
       "if (window.__asked === undefined) { window.__asked = 0;"
       " await window.__corvaneBridge.events.listen('corvane://close-requested', () => { window.__asked++; }); }"
       " return 'ok';");
    EXPECT_EQ(call(label, "set_close_guard", std::string("{on: ") + (dirty ? "true" : "false") + "}"),
              R"({"ok":null})");
  }
  static int asked(const std::string& label) { return std::stoi(js(label, "return String(window.__asked);")); }
  // A new document window from `from`; its label.
  static std::string new_window(const std::string& from) {
    auto before = app().window_labels();
    EXPECT_EQ(call(from, "window_new"), R"({"ok":null})");
    std::string added;
    EXPECT_TRUE(pump([&] {
      for (const auto& l : app().window_labels())
        if (std::find(before.begin(), before.end(), l) == before.end()) added = l;
      return !added.empty();
    }));
    return added;
  }
  // `gapplication action dev.corvane.dravo NAME`; its exit status.
  static int action(const std::string& name) { return run({"gapplication", "action", "dev.corvane.dravo", name}); }
  // The program started again without documents: it hands over to us.
  static int start_again() { return run({DRAVO_PROGRAM}); }
  // Runs the program of `all` (found on the path), the loop turning while
  // it runs; its exit status.
  static int run(std::vector<std::string> all) {
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (!pump([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
  }
  // The page's own close, as the close guard makes it once the user chose.
  static void close_by_page(const std::string& label) {
    EXPECT_EQ(call(label, "set_close_guard", "{on: false}"), R"({"ok":null})");
    // Later than the script's own answer: a window gone before the answer
    // is back leaves the script without a result.
    js(label, "setTimeout(() => window.__corvaneBridge.windows.close(), 250); return 'ok';");
    EXPECT_TRUE(pump([&] { return !has_window(label); })) << label;
  }

  static fs::path* root_;
  static ShellApplication* shell_;
};

fs::path* Quitting::root_ = nullptr;
ShellApplication* Quitting::shell_ = nullptr;

// One program through its whole life: the quits, then the last window.
TEST_F(Quitting, GuardedWindowsAreAskedInTurnAndTheOthersCloseAtOnce) {
  page("main", false);
  const std::string one = new_window("main");
  const std::string two = new_window("main");
  page(one, true);
  page(two, false);
  EXPECT_EQ(js("main", "return JSON.stringify(await window.__corvaneBridge.windows.create('audience'));"), "null");
  ASSERT_TRUE(pump([] { return has_window("audience") && app().loads_finished("audience") >= 1; }));
  EXPECT_EQ(call("audience", "recent_clear"), R"({"rejected":"command recent_clear is not allowed in window audience"})");

  // A guarded window's own close is refused and its page asked.
  js(one, "window.__corvaneBridge.windows.close(); return 'ok';");
  ASSERT_TRUE(pump([&] { return asked(one) == 1; }));
  EXPECT_TRUE(has_window(one));

  // Quit: the clean windows go (and the audience window with "main"), the
  // guarded one is asked; its "Cancel" ends the quit.
  EXPECT_EQ(action("quit"), 0);
  ASSERT_TRUE(pump([&] { return !has_window("main") && !has_window(two) && !has_window("audience"); }));
  ASSERT_TRUE(pump([&] { return asked(one) == 2; }));
  EXPECT_TRUE(has_window(one));
  EXPECT_EQ(call(one, "close_cancelled"), R"({"ok":null})");
  EXPECT_FALSE(shell_->docs().quitting());

  // Not quitting: "new-window" opens one.
  auto before = app().window_labels().size();
  EXPECT_EQ(action("new-window"), 0);
  ASSERT_TRUE(pump([&] { return app().window_labels().size() == before + 1; }));
  std::string three;
  for (const auto& l : app().window_labels())
    if (l != one) three = l;
  page(three, true);

  // Two guarded windows: the one focused last is asked first.
  shell_->docs().set_focused(three);
  shell_->docs().set_focused(one);
  EXPECT_EQ(action("quit"), 0);
  ASSERT_TRUE(pump([&] { return asked(one) == 3; }));
  EXPECT_EQ(asked(three), 0);
  EXPECT_TRUE(shell_->docs().quitting());
  // During the quit neither "new-window" nor a later start of the program
  // opens a window.
  EXPECT_EQ(action("new-window"), 0);
  EXPECT_EQ(start_again(), 0);
  EXPECT_FALSE(pump([] { return app().window_labels().size() != 2; }, 1500ms));
  EXPECT_TRUE(shell_->docs().quitting());
  // The queued window closed by hand leaves the queue; the asked one stays
  // asked, and its close ends the program's windows.
  close_by_page(three);
  EXPECT_EQ(asked(one), 3);
  EXPECT_TRUE(shell_->docs().quitting());
  close_by_page(one);
  EXPECT_TRUE(app().window_labels().empty());
}

}  // namespace
}  // namespace dravo::shell
