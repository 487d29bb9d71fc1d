// Printing, PDF files and monitors of the real windows, under an X server:
// fixture pages printed through the webview, the files read back with
// poppler's tools.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "shell/app/application.hpp"
#include "json/json.hpp"
#include "webview/rules.hpp"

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

// A command's standard output.
std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

// The value of one "Key: value" line of pdfinfo.
std::string pdfinfo(const fs::path& pdf, std::string_view key) {
  std::istringstream lines(run("pdfinfo '" + pdf.native() + "' 2>&1"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':') continue;
    auto v = line.find_first_not_of(' ', key.size() + 1);
    return v == std::string::npos ? std::string() : line.substr(v);
  }
  return "(no " + std::string(key) + ")";
}

class Printing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/dravo-print-test-XXXXXX";
    root_ = new fs::path(::mkdtemp(pattern));
    ::setenv("XDG_DATA_HOME", (*root_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (*root_ / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (*root_ / "cache").c_str(), 1);
    ApplicationSetup setup;
    setup.start.smoke = true;  // no single-instance service in tests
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
    ASSERT_TRUE(app().pump_until([] { return app().loads_finished("main") >= 1; }, kWait));
  }

  static void TearDownTestSuite() {
    delete shell_;
    shell_ = nullptr;
    std::error_code ec;
    if (root_ && !std::getenv("DRAVO_KEEP_TEST_FILES")) fs::remove_all(*root_, ec);
    delete root_;
  }

  void SetUp() override {
    if (!shell_) GTEST_SKIP() << "the application did not start";
  }

  static webview::App& app() { return shell_->app(); }

  static std::string js(const std::string& label, const std::string& body) {
    auto r = app().run_script(label, body, kWait);
    EXPECT_TRUE(r) << r.error();
    return r.value_or("");
  }

  static void open(const std::string& label, const std::string& page) {
    auto opened = app().open_window(label, page);
    ASSERT_TRUE(opened) << opened.error();
    ASSERT_TRUE(app().pump_until([&] { return app().loads_finished(label) >= 1; }, kWait));
  }

  static std::optional<std::string> print_to_pdf(const std::string& label, const fs::path& file, double w, double h) {
    bool done = false;
    std::optional<std::string> failure;
    app().print_to_pdf(label, file.native(), w, h, [&](std::optional<std::string> f) {
      failure = std::move(f);
      done = true;
    });
    EXPECT_TRUE(app().pump_until([&] { return done; }, kWait)) << "the print never ended";
    return done ? failure : std::optional<std::string>("never ended");
  }

  // The outcome of one bridge call: {"ok": value} or {"rejected": value}.
  static std::string call(const std::string& label, const std::string& command, const std::string& args_js = "{}") {
    return js(label, "try { return JSON.stringify({ok: await window.__corvaneBridge.invoke(\"" + command + "\", " +
                         args_js + ")}); } catch (e) { return JSON.stringify({rejected: e}); }");
  }

  static fs::path* root_;
  static ShellApplication* shell_;
};

fs::path* Printing::root_ = nullptr;
ShellApplication* Printing::shell_ = nullptr;

TEST_F(Printing, PagesKnowThatTheHostWritesPdfFiles) {
  EXPECT_EQ(js("main", "return window.__CORVANE_PDF__ === true;"), "true");
}

TEST_F(Printing, APageBecomesAPdfOfItsSheets) {
  open("doc-1", "/sheets.html");
  const fs::path pdf = *root_ / "sheets.pdf";
  // 13.333 × 7.5 in, the default slide (WebKit pushes a sheet exactly as
  // tall as the paper onto a second page: the fixture's are a little shorter).
  EXPECT_EQ(print_to_pdf("doc-1", pdf, 338.67, 190.5), std::nullopt);
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pdfinfo(pdf, "Pages"), "3");
  EXPECT_TRUE(pdfinfo(pdf, "Page size").starts_with("960")) << pdfinfo(pdf, "Page size");
  EXPECT_NE(pdfinfo(pdf, "Page size").find(" x 540 pts"), std::string::npos) << pdfinfo(pdf, "Page size");
  const std::string text = run("pdftotext -layout '" + pdf.native() + "' - 2>&1");
  EXPECT_NE(text.find("First sheet"), std::string::npos) << text;
  EXPECT_NE(text.find("Third sheet"), std::string::npos) << text;
  EXPECT_EQ(text.find("Second sheet"), text.rfind("Second sheet")) << "a sheet printed twice";
}

TEST_F(Printing, ExportWritesTheChosenFileWholeAndKeepsItsMode) {
  // Through the shell's own rendering step: a temporary file, then the
  // chosen file replaced as documents are.
  const fs::path target = *root_ / "kept.pdf";
  std::ofstream(target) << "old";
  ::chmod(target.c_str(), 0640);
  open("doc-2", "/sheets.html");
  bool done = false;
  std::expected<void, std::string> written;
  shell_->output().print_to_pdf("doc-2", target, Paper{210, 297, false}, [&](std::expected<void, std::string> r) {
    written = std::move(r);
    done = true;
  });
  ASSERT_TRUE(app().pump_until([&] { return done; }, kWait));
  EXPECT_TRUE(written) << written.error();
  EXPECT_TRUE(read_text(target).starts_with("%PDF-"));
  EXPECT_TRUE(pdfinfo(target, "Page size").starts_with("595")) << pdfinfo(target, "Page size");
  EXPECT_NE(pdfinfo(target, "Page size").find(" x 84"), std::string::npos) << pdfinfo(target, "Page size");
  struct stat st{};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary file is left behind.
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
    EXPECT_FALSE(e.path().filename().native().starts_with("corvane-dravo-") && e.path().extension() == ".pdf")
        << e.path();
}

TEST_F(Printing, APrintOfAWindowThatIsGoneFailsAtOnce) {
  EXPECT_EQ(print_to_pdf("doc-9", *root_ / "none.pdf", 210, 297), "no window labelled doc-9");
  EXPECT_FALSE(fs::exists(*root_ / "none.pdf"));
}

TEST_F(Printing, MonitorsOfTheDisplay) {
  auto monitors = app().monitors();
  ASSERT_FALSE(monitors.empty());
  int primaries = 0;
  for (const auto& m : monitors) {
    EXPECT_GT(m.logical.width, 0);
    EXPECT_GE(m.scale, 1);
    primaries += m.primary ? 1 : 0;
  }
  EXPECT_LE(primaries, 1);
  auto frame = app().outer_frame("main");
  ASSERT_TRUE(frame) << "X11 tells windows their places";
  EXPECT_GT(frame->width, 0);
}

TEST_F(Printing, MonitorsThroughThePage) {
  // One virtual display: one monitor, the primary one, in logical pixels.
  const std::string listed = call("main", "show_monitors");
  auto tree = json::parse_json(listed);
  ASSERT_TRUE(tree) << listed;
  const json::JsonValue* ok = tree->find("ok");
  ASSERT_TRUE(ok && ok->is_array()) << listed;
  ASSERT_EQ(ok->as_array().size(), app().monitors().size()) << listed;
  const auto& first = ok->as_array()[0];
  EXPECT_EQ(first.find("index")->as_uint(), 0u);
  EXPECT_TRUE(first.find("primary")->as_bool()) << listed;
  EXPECT_EQ(first.find("width")->to_double(), app().monitors()[0].logical.width);
  // Nothing to swap: no audience window, then both windows on one monitor.
  EXPECT_EQ(call("main", "show_swap_displays"), R"({"ok":false})");
  open("audience", "/index.html");
  EXPECT_EQ(call("main", "show_swap_displays"), R"({"ok":false})");
  app().close_window("audience");
}

// The print dialog's window, closed with a key after a while.
void answer_print_dialog_later(std::chrono::seconds after, const char* key) {
  std::this_thread::sleep_for(after);
  run("w=$(xdotool search --name '^Print$' | head -n 1); [ -n \"$w\" ] && xdotool windowfocus --sync \"$w\" key " +
      std::string(key));
}

TEST_F(Printing, PrintAnswersWhenItsDialogIsDone) {
  if (run("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is missing";
  // The dialog's loop turns inside whatever waits on the main loop next.
  const auto start = std::chrono::steady_clock::now();
  std::thread closer(answer_print_dialog_later, 4s, "Escape");
  EXPECT_EQ(js("main",
               "window.__printed = null; window.__corvaneBridge.invoke('print_webview', {}).then("
               "v => { window.__printed = {ok: v}; }, e => { window.__printed = {rejected: String(e)}; }); return 1;"),
            "1");
  std::string printed;
  ASSERT_TRUE(app().pump_until(
      [&] {
        printed = js("main", "return JSON.stringify(window.__printed);");
        return printed != "null";
      },
      kWait));
  closer.join();
  EXPECT_EQ(printed, R"({"ok":null})");
  EXPECT_GE(std::chrono::steady_clock::now() - start, 4s) << "answered before the dialog was closed";
}

// Slides' media start without a gesture, with sound: an H.264 clip made by
// ffmpeg and a WAV tone made by sox, handed to the page as blobs as the
// page's own media are.
TEST_F(Printing, MediaPlaysWithoutAGesture) {
  if (run("command -v ffmpeg").empty() || run("command -v sox").empty()) GTEST_SKIP() << "ffmpeg or sox is missing";
  const fs::path clip = *root_ / "clip.mp4", tone = *root_ / "tone.wav";
  run("ffmpeg -loglevel error -y -f lavfi -i testsrc=size=64x64:rate=10 -f lavfi -i sine=frequency=440:sample_rate=8000 "
      "-t 3 -c:v libx264 -pix_fmt yuv420p -c:a aac -shortest '" + clip.native() + "'");
  run("sox -n -r 8000 -c 1 '" + tone.native() + "' synth 3 sine 440");
  ASSERT_TRUE(fs::exists(clip) && fs::exists(tone));
  struct Case {
    fs::path file;
    const char* element;
    const char* type;
  };
  for (const Case& c : {Case{clip, "video", "video/mp4"}, Case{tone, "audio", "audio/wav"}}) {
    const std::string b64 = run("base64 -w0 '" + c.file.native() + "'");
    const std::string body =
        std::string("const bytes = Uint8Array.from(atob('") + b64 + "'), (ch) => ch.charCodeAt(0));"
        "const m = document.createElement('" + c.element + "'); document.body.appendChild(m);"
        "m.src = URL.createObjectURL(new Blob([bytes], {type: '" + c.type + "'}));"
        "try { await m.play(); } catch (e) { return 'refused: ' + e; }"
        "for (let i = 0; i < 100 && m.currentTime < 0.3; ++i) await new Promise((r) => setTimeout(r, 50));"
        "const out = JSON.stringify({playing: !m.paused && m.currentTime >= 0.3, muted: m.muted, wide: m.videoWidth ?? 0});"
        "m.pause(); m.remove(); return out;";
    const std::string got = js("main", body);
    EXPECT_TRUE(got.starts_with(R"({"playing":true,"muted":false)")) << c.type << ": " << got;
    if (std::string_view(c.element) == "video") {
      EXPECT_NE(got.find(R"("wide":64)"), std::string::npos) << got;
    }
  }
}

// Full screen of a page's element: the window covers its monitor, and the
// page sees Escape before full screen ends.
TEST_F(Printing, ElementFullScreenSeesEscapeBeforeItEnds) {
  if (run("command -v xdotool").empty()) GTEST_SKIP() << "xdotool is missing";
  open("doc-5", "/fullscreen.html");
  app().present_window("doc-5");
  auto frame = app().window_frame("doc-5");
  auto monitor = app().monitor_frame("doc-5");
  ASSERT_TRUE(frame && monitor);
  // A real key: full screen needs the user's gesture. No window manager
  // here: the keyboard follows the pointer.
  run("xdotool mousemove --sync " + std::to_string(frame->x + 100) + " " + std::to_string(frame->y + 100) +
      " sleep 0.3 key f");
  std::string full;
  ASSERT_TRUE(app().pump_until(
      [&] {
        full = js("doc-5", "return window.__full;");
        return full != "no";
      },
      30s));
  ASSERT_EQ(full, "yes");
  // With a window manager the window now covers its monitor; the virtual
  // display of the tests has none to ask.
  if (std::getenv("DRAVO_TEST_WINDOW_MANAGER")) {
    std::optional<webview::Frame> covered;
    EXPECT_TRUE(app().pump_until(
        [&] {
          covered = app().window_frame("doc-5");
          return covered && covered->width == monitor->width && covered->height == monitor->height;
        },
        10s))
        << (covered ? std::to_string(covered->width) + "x" + std::to_string(covered->height) : "none");
  }
  run("xdotool key Escape");
  ASSERT_TRUE(app().pump_until([&] { return js("doc-5", "return document.fullscreenElement === null;") == "true"; },
                               30s));
  EXPECT_EQ(js("doc-5", "return JSON.stringify(window.__keys);"),
            R"([{"key":"f","full":false},{"key":"Escape","full":true}])");
  // The window stays: a view destroyed while its window has not yet left
  // full screen (no window manager answers here) takes WebKit down.
}

}  // namespace
}  // namespace dravo::shell
