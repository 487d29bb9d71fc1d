// The start picture in a real window, read back from the screen: a plain
// start keeps the picture of its page once the page says its first full
// frame is drawn; the next plain start's window shows that picture from its
// first frame, above its page, until the page reports, says its settings
// differ, says its start failed, the window gets a click or another size,
// or the bound passes; a start with a document shows none.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "shell/app/application.hpp"
#include "shell/app/data_directory.hpp"
#include "shell/app/start_picture.hpp"

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Colour = std::array<std::uint8_t, 3>;

constexpr auto kWait = 120s;
// The stand-in for the editor fills the window with one colour no other
// page here shows; the tests then paint the page white below the picture.
constexpr std::string_view kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Start</title></head>"
    "<body style=\"margin: 0; background: #f0f\"><p style=\"font-size: 40px\">The editor's stand-in.</p></body></html>";
constexpr Colour kMagenta{255, 0, 255}, kWhite{255, 255, 255};
constexpr int kX = 600, kY = 400;

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The colour the screen shows at the window's middle once the window has
// drawn itself there: not the bare screen's black, nor its pattern (two
// neighbouring pixels alike).
std::optional<Colour> drawn_colour(webview::App& app) {
  auto a = app.screen_pixel("main", kX, kY), b = app.screen_pixel("main", kX + 1, kY);
  if (!a || !b || *a != *b || *a == Colour{}) return std::nullopt;
  return a;
}

bool shows(webview::App& app, const Colour& colour) {
  return app.pump_until([&] { return drawn_colour(app) == colour; }, kWait);
}

// One start of the program's windows over the fixture page: the colour of
// its window's first frame, then its page loaded.
std::unique_ptr<ShellApplication> start(std::vector<fs::path> documents, std::chrono::milliseconds bound,
                                        Colour& first) {
  ApplicationSetup setup;
  setup.start.smoke = true;  // no single-instance service in tests
  setup.documents = std::move(documents);
  setup.start_picture_bound = bound;
  setup.assets = [](std::string_view path) -> std::optional<webview::Asset> {
    if (path != "/index.html") return std::nullopt;
    return webview::Asset{"text/html", std::string(kPage)};
  };
  auto shell = ShellApplication::create(std::move(setup));
  EXPECT_TRUE(shell) << shell.error();
  if (!shell) return nullptr;
  auto started = (*shell)->app().start();
  EXPECT_TRUE(started) << started.error();
  if (!started) return nullptr;
  webview::App& app = (*shell)->app();
  EXPECT_TRUE(app.pump_until([&] { return drawn_colour(app).has_value(); }, kWait));
  first = drawn_colour(app).value_or(Colour{});
  EXPECT_TRUE(app.pump_until([&] { return app.loads_finished("main") >= 1; }, kWait));
  return std::move(*shell);
}

std::string script(ShellApplication& shell, const std::string& body) {
  auto r = shell.app().run_script("main", body, kWait);
  EXPECT_TRUE(r) << r.error();
  return r.value_or("");
}

std::string call(ShellApplication& shell, const std::string& command, const std::string& args_js) {
  return script(shell, "try { return JSON.stringify({ok: await window.__corvaneBridge.invoke(\"" + command + "\", " +
                           args_js + ")}); } catch (e) { return JSON.stringify({rejected: e}); }");
}

// A request to the X server about this process's window, as the window
// manager or the user would make it.
int xdotool(const std::string& args) {
  return std::system(("xdotool search --sync --onlyvisible --pid " + std::to_string(::getpid()) + " --name . " + args).c_str());
}

constexpr const char* kPhase = "DRAVO_START_PICTURE_PHASE";

// One start in a process of its own (a process has one application on the
// bus): the phase the variable names, when it is set.
TEST(StartPictureWindowPhase, Run) {
  const char* phase = std::getenv(kPhase);
  if (!phase) GTEST_SKIP() << "run by StartPictureWindow";
  const std::string which = phase;
  Colour first{};
  // Only the page left silent waits for the bound; for every other the
  // bound is far beyond the wait, so nothing else takes the picture away.
  const auto bound = which == "unreported" ? webview::kStartPictureBound : std::chrono::milliseconds(kWait * 10);
  auto shell = start(which == "document" ? std::vector<fs::path>{"/launch/deck.pptx"} : std::vector<fs::path>{}, bound,
                     first);
  ASSERT_TRUE(shell);
  webview::App& app = shell->app();
  if (which == "first" || which == "document") {
    EXPECT_NE(first, kMagenta) << "no picture before the page";
    EXPECT_EQ(call(*shell, "start_picture_look", "{look: 'settings'}"), R"({"ok":false})");
    EXPECT_EQ(call(*shell, "start_frame_drawn", "{look: 'settings'}"),
              which == "first" ? R"({"ok":true})" : R"({"ok":false})");
    EXPECT_EQ(call(*shell, "start_frame_drawn", "{look: 'settings'}"), R"({"ok":false})") << "once a start";
    return;
  }
  // The picture from the window's first frame, before the page drew, and
  // above the page once it is painted white.
  EXPECT_EQ(first, kMagenta);
  EXPECT_EQ(script(*shell, R"(
    document.body.style.background = '#fff';
    document.body.textContent = '';
    addEventListener('pointerdown', () => { window.hit = true; }, {capture: true});
    await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
    return true;)"), "true");
  EXPECT_EQ(drawn_colour(app), kMagenta);
  if (which == "reported") {
    EXPECT_EQ(call(*shell, "start_picture_look", "{look: 'settings'}"), R"({"ok":true})");
    EXPECT_EQ(call(*shell, "start_frame_drawn", "{look: 'settings'}"), R"({"ok":true})");
  } else if (which == "other settings") {
    EXPECT_EQ(call(*shell, "start_picture_look", "{look: 'other settings'}"), R"({"ok":false})");
  } else if (which == "failed") {
    EXPECT_EQ(call(*shell, "start_failed", "{}"), R"({"ok":null})");
  } else if (which == "clicked") {
    auto frame = app.window_frame("main");
    ASSERT_TRUE(frame);
    const std::string to = std::to_string(frame->x + kX) + " " + std::to_string(frame->y + kY);
    EXPECT_EQ(std::system(("xdotool mousemove --sync " + to + " click 1").c_str()), 0);
  } else if (which == "resized") {
    EXPECT_EQ(xdotool("windowsize %1 1000 700"), 0);
  }  // "unreported": the page never says anything.
  EXPECT_TRUE(shows(app, kWhite)) << "the page shows";
  if (which == "clicked") {
    EXPECT_EQ(script(*shell, "return window.hit === true"), "true") << "the click reached the page";
  }
}

TEST(StartPictureWindow, APlainStartKeepsItsPictureAndTheNextOnesShowItUntilThePageIsDrawn) {
  if (std::getenv(kPhase)) GTEST_SKIP();
  char pattern[] = "/tmp/dravo-start-picture-XXXXXX";
  const fs::path root = ::mkdtemp(pattern);
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path file = root / "dev.corvane.dravo" / std::string(kStartPictureKey);
  auto run = [&](const char* phase) {
    const std::string command = std::string(kPhase) + "='" + phase + "' XDG_DATA_HOME='" + root.native() + "' '" +
                                self.native() + "' --gtest_filter=StartPictureWindowPhase.Run";
    return std::system(command.c_str());
  };
  EXPECT_EQ(run("first"), 0);
  const std::string stored = file_text(file);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(run("document"), 0);
  EXPECT_EQ(file_text(file), stored);
  for (const char* phase : {"other settings", "failed", "clicked", "resized", "unreported"}) {
    SCOPED_TRACE(phase);
    EXPECT_EQ(run(phase), 0);
    EXPECT_EQ(file_text(file), stored) << "a start the page did not report keeps no picture";
  }
  // Last: its page is white when it reports, and that is what is kept.
  EXPECT_EQ(run("reported"), 0);
  EXPECT_NE(file_text(file), stored);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace dravo::shell
