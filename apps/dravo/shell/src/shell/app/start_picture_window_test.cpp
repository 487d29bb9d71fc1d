// The start picture in a real window: a plain start keeps the picture of
// its page once the page says its first full frame is drawn; the next
// plain start's document shows that picture, served from the data
// directory; a start with a document does neither.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "shell/app/application.hpp"
#include "shell/app/data_directory.hpp"
#include "shell/app/start_picture.hpp"

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kWait = 120s;
constexpr std::string_view kPage =
    "<!doctype html><html><head><meta charset=\"utf-8\"><title>Start</title></head>"
    "<body><p style=\"font-size: 40px\">The editor's stand-in.</p></body></html>";

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One start of the program's windows over the fixture page, until the main
// window's page has loaded.
std::unique_ptr<ShellApplication> start(std::vector<fs::path> documents) {
  ApplicationSetup setup;
  setup.start.smoke = true;  // no single-instance service in tests
  setup.documents = std::move(documents);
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

constexpr const char* kPhase = "DRAVO_START_PICTURE_PHASE";

// One start in a process of its own (a process has one application on the
// bus): the phase the variable names, when it is set.
TEST(StartPictureWindowPhase, Run) {
  const char* phase = std::getenv(kPhase);
  if (!phase) GTEST_SKIP() << "run by StartPictureWindow";
  const std::string which = phase;
  auto shell = start(which == "document" ? std::vector<fs::path>{"/launch/deck.pptx"} : std::vector<fs::path>{});
  ASSERT_TRUE(shell);
  if (which == "first" || which == "document") {
    EXPECT_EQ(script(*shell, "return document.getElementById('start-picture') === null"), "true");
    EXPECT_EQ(call(*shell, "start_picture_look", "{look: 'settings'}"), R"({"ok":false})");
    EXPECT_EQ(call(*shell, "start_frame_drawn", "{look: 'settings'}"),
              which == "first" ? R"({"ok":true})" : R"({"ok":false})");
    EXPECT_EQ(call(*shell, "start_frame_drawn", "{look: 'settings'}"), R"({"ok":false})") << "once a start";
    return;
  }
  // The picture in the page, at the window's size, its pixels the view's.
  const std::string shown = script(*shell, R"(
    const img = document.getElementById('start-picture');
    if (!img) return 'none';
    await img.decode();
    return [img.naturalWidth === innerWidth * devicePixelRatio, img.naturalHeight === innerHeight * devicePixelRatio,
            img.width === innerWidth, img.height === innerHeight, img.nextElementSibling.tagName].join(' ');)");
  EXPECT_EQ(shown, "true true true true P");
  EXPECT_EQ(call(*shell, "start_picture_look", "{look: 'settings'}"), R"({"ok":true})");
  EXPECT_EQ(call(*shell, "start_picture_look", "{look: 'other settings'}"), R"({"ok":false})");
  // The page takes the picture away: the same picture again.
  EXPECT_EQ(script(*shell, "document.getElementById('start-picture').remove(); return true"), "true");
  EXPECT_EQ(call(*shell, "start_frame_drawn", "{look: 'settings'}"), R"({"ok":true})");
}

TEST(StartPictureWindow, APlainStartKeepsItsPictureAndTheNextOneShowsIt) {
  if (std::getenv(kPhase)) GTEST_SKIP();
  char pattern[] = "/tmp/dravo-start-picture-XXXXXX";
  const fs::path root = ::mkdtemp(pattern);
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const fs::path file = root / "dev.corvane.dravo" / std::string(kStartPictureKey);
  auto run = [&](const char* phase) {
    const std::string command = std::string(kPhase) + "=" + phase + " XDG_DATA_HOME='" + root.native() + "' '" +
                                self.native() + "' --gtest_filter=StartPictureWindowPhase.Run";
    return std::system(command.c_str());
  };
  EXPECT_EQ(run("first"), 0);
  const std::string stored = file_text(file);
  ASSERT_FALSE(stored.empty());
  const auto written_at = fs::last_write_time(file);
  EXPECT_EQ(run("second"), 0);
  EXPECT_EQ(fs::last_write_time(file), written_at) << "the same picture is not written again";
  EXPECT_EQ(run("document"), 0);
  EXPECT_EQ(file_text(file), stored);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace dravo::shell
