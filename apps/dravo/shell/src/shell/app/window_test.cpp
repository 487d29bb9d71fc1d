// The windows under a real X server: pages of fixture files driven through
// the window layer's script calls.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "shell/app/application.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"
#include "webview/rules.hpp"

namespace dravo::shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An upper limit for waiting, not a delay: a wait ends as soon as its condition holds.
constexpr auto kScriptTime = 120s;

// Answers every HTTP request on 127.0.0.1 and 127.0.0.2 with a tiny PNG,
// and remembers which address was asked for what.
class LoopbackServer {
 public:
  // Binds one listener to each address. The port in the address stays zero, so the system picks a
  // free one and getsockname reads it back. An address that cannot be bound clears ok_, and the
  // loop goes on with the next.
  LoopbackServer() {
    for (const char* address : {"127.0.0.1", "127.0.0.2"}) {
      int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      ::inet_pton(AF_INET, address, &a.sin_addr);
      if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0) {
        ok_ = false;
        continue;
      }
      socklen_t len = sizeof a;
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
      listeners_.push_back({fd, address, ntohs(a.sin_port)});
    }
    // Started only once listeners_ is complete, because the thread reads that list without a lock.
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters: the flag ends the loop, the join waits until the thread has left it, which
  // an idle poll delays by at most 100 ms, and only then are the sockets it was polling closed.
  ~LoopbackServer() {
    stop_ = true;
    thread_.join();
    for (auto& l : listeners_) ::close(l.fd);
  }
  bool ok() const { return ok_ && listeners_.size() == 2; }
  // Zero means that no listener was bound to the address.
  int port(std::string_view address) const {
    for (auto& l : listeners_)
      if (l.address == address) return l.port;
    return 0;
  }
  // Returns a copy taken under the lock, since the serving thread may append while the test looks
  // at the result.
  std::vector<std::string> requests(std::string_view address) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& [a, line] : requests_)
      if (a == address) out.push_back(line);
    return out;
  }

 private:
  struct Listener {
    int fd;
    std::string address;
    int port;
  };
  // Runs on the server's own thread and handles one connection at a time: accept, read, note the
  // request line, answer, close.
  void serve() {
    while (!stop_) {
      std::vector<pollfd> fds;
      for (auto& l : listeners_) fds.push_back({l.fd, POLLIN, 0});
      // The timeout lets the loop look at stop_ again when nobody connects. A timeout and an error
      // both lead back to the loop's condition.
      if (::poll(fds.data(), fds.size(), 100) <= 0) continue;
      // fds was filled in the order of listeners_, so the same index names the socket and its
      // address.
      for (std::size_t i = 0; i < fds.size(); ++i) {
        if (!(fds[i].revents & POLLIN)) continue;
        int c = ::accept(listeners_[i].fd, nullptr, nullptr);
        if (c < 0) continue;
        char buf[8192];
        ssize_t n = ::recv(c, buf, sizeof buf, 0);
        // A failed or empty read gives an empty head, which is recorded as an empty request line.
        std::string head(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
        {
          // Held just for the append, so that a test asking for the requests does not wait for the
          // network.
          std::lock_guard lock(mutex_);
          requests_.emplace_back(listeners_[i].address, head.substr(0, head.find("\r\n")));
        }
        static const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d,
                                            0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,
                                            0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
                                            0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0,
                                            0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00,
                                            0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nAccess-Control-Allow-Origin: *\r\n"
                            "Connection: close\r\nContent-Length: " +
                            std::to_string(sizeof png) + "\r\n\r\n";
        // Appended with its size, because the picture contains zero bytes. MSG_NOSIGNAL in the
        // send below keeps a page that has already hung up from ending the test process with
        // SIGPIPE.
        reply.append(reinterpret_cast<const char*>(png), sizeof png);
        (void)::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(c);
      }
    }
  }
  bool ok_ = true;
  // Filled by the constructor before the thread starts and not changed afterwards, so it needs no
  // lock.
  std::vector<Listener> listeners_;
  // Set by the destructor on the test's thread and read by the serving thread, hence atomic.
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  // Pairs of address and request line in order of arrival, guarded by mutex_.
  std::vector<std::pair<std::string, std::string>> requests_;
  std::thread thread_;
};

// A file that does not exist reads as empty text, which lets a test poll for a file that another
// process has yet to create.
std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Creates the folders above the file first and replaces any earlier contents.
void write_text(const fs::path& p, std::string_view text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// One application, one loopback server and one scratch folder serve the whole suite. The main
// window stays open from test to test, so a test closes the other windows it opens and has to
// allow for what earlier tests left in main. Pages are driven by js and call, which pump the
// application's events until the page has answered.
class Windows : public ::testing::Test {
 protected:
  // The environment and the handler files come first, so that the application finds them when it
  // is created. The server follows, because the pages need its port, and the application is
  // created and started last.
  static void SetUpTestSuite() {
    // Own XDG folders: the data directory, and a default handler for the
    // links that leave the application, which writes down what it got.
    char pattern[] = "/tmp/dravo-window-test-XXXXXX";
    root_ = new fs::path(::mkdtemp(pattern));
    const fs::path& root = *root_;
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (root / "cache").c_str(), 1);
    // Appends its first argument as one line to opened.txt, so a test can read which links reached
    // the desktop.
    write_text(root / "opener.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + (root / "opened.txt").native() + "'\n");
    fs::permissions(root / "opener.sh", fs::perms::owner_all);
    // The desktop puts the link in place of %u. File links and plain text are registered as well,
    // so a file link that wrongly left the application would show up in opened.txt too.
    write_text(root / "data/applications/dravo-test-opener.desktop",
               "[Desktop Entry]\nType=Application\nName=Test opener\nExec=" + (root / "opener.sh").native() +
                   " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;"
                   "x-scheme-handler/file;text/plain;\nNoDisplay=true\n");
    // Makes the test opener the default for those types, so no real browser or mail program is
    // started.
    write_text(root / "config/mimeapps.list",
               "[Default Applications]\nx-scheme-handler/http=dravo-test-opener.desktop\n"
               "x-scheme-handler/https=dravo-test-opener.desktop\nx-scheme-handler/mailto=dravo-test-opener.desktop\n"
               "x-scheme-handler/file=dravo-test-opener.desktop\ntext/plain=dravo-test-opener.desktop\n");

    server_ = new LoopbackServer();
    ApplicationSetup setup;
    setup.start.smoke = true;  // no single-instance service in tests
    // These paths need not exist on disk: the tests only look at how the names wait for the main
    // window's page.
    setup.documents = {"/launch/first.pptx", "/launch/notes.txt"};
    const int image_port = server_->port("127.0.0.2");
    // Serves the fixture pages from the source tree. The port is captured by value because the
    // function is called long after this one has returned.
    setup.assets = [image_port](std::string_view path) -> std::optional<webview::Asset> {
      if (path.find("..") != std::string_view::npos) return std::nullopt;
      // The leading slash has to go: joining an absolute path would replace the folder instead of
      // extending it. "/links.html" becomes "links.html" below tests/pages.
      fs::path file = fs::path(DRAVO_SOURCE_DIR) / "apps/dravo/shell/tests/pages" / std::string(path.substr(1));
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) return std::nullopt;
      std::string bytes = read_text(file);
      for (auto at = bytes.find("{{PORT}}"); at != std::string::npos; at = bytes.find("{{PORT}}"))
        bytes.replace(at, 8, std::to_string(image_port));
      return webview::Asset{std::string(webview::mime_type_for(path)), std::move(bytes)};
    };
    auto shell = ShellApplication::create(std::move(setup));
    // A failure here leaves shell_ null, and SetUp then skips the tests.
    ASSERT_TRUE(shell) << shell.error();
    // The fixture takes over ownership, and TearDownTestSuite deletes the application.
    shell_ = shell->release();
    auto started = shell_->app().start();
    ASSERT_TRUE(started) << started.error();
    wait_loaded("main");
  }

  // The application goes before the server and the folder, as its pages and its data directory may
  // use them until then. The error code keeps a failed removal from throwing.
  static void TearDownTestSuite() {
    delete shell_;
    shell_ = nullptr;
    delete server_;
    std::error_code ec;
    if (root_) fs::remove_all(*root_, ec);
    delete root_;
  }

  void SetUp() override {
    if (!shell_) GTEST_SKIP() << "the application did not start";
  }

  static webview::App& app() { return shell_->app(); }

  // The count covers the window's whole life, so a page loaded after the first one is awaited with
  // loads set to 2. A failed ASSERT in these helpers ends the helper, not the test that called it.
  static void wait_loaded(const std::string& label, int loads = 1) {
    ASSERT_TRUE(app().pump_until([&] { return app().loads_finished(label) >= loads; }, kScriptTime))
        << label << " never finished loading";
  }

  // Returns once the page has finished loading, so scripts can run in it right away.
  static void open(const std::string& label, const std::string& page) {
    auto opened = app().open_window(label, page);
    ASSERT_TRUE(opened) << opened.error();
    wait_loaded(label);
  }

  // Pumps events until the label has left the list, so that a later test can open a window of the
  // same name.
  static void close(const std::string& label) {
    app().close_window(label);
    auto labels = [] { return app().window_labels(); };
    ASSERT_TRUE(app().pump_until(
        [&] {
          // One copy of the list for the whole search: two separate calls would give iterators of
          // two different vectors.
          auto l = labels();
          return std::find(l.begin(), l.end(), label) == l.end();
        },
        kScriptTime));
  }

  // The body of an async function run in the page; its result as JSON text.
  static std::string js(const std::string& label, const std::string& body) {
    // A script that fails or runs out of time is recorded as a test failure and gives empty text,
    // so the caller's comparison fails as well.
    auto r = app().run_script(label, body, kScriptTime);
    EXPECT_TRUE(r) << r.error();
    return r.value_or("");
  }

  // The outcome of one bridge call: {"ok": value} or {"rejected": value}.
  static std::string call(const std::string& label, const std::string& command, const std::string& args_js = "{}") {
    // The command is quoted as JSON, which is also a valid JavaScript string. The arguments are
    // pasted in as JavaScript source, so a test can pass an expression such as {id:
    // "a".repeat(65)}. A rejection is caught and returned as data, which lets a test compare
    // refusals like ordinary answers.
    return js(label, "try { return JSON.stringify({ok: await window.__corvaneBridge.invoke(" + json_quote(command) +
                         ", " + args_js + ")}); } catch (e) { return JSON.stringify({rejected: e}); }");
  }

  static std::string json_quote(std::string_view s) {
    std::string out;
    json::append_string(out, s);
    return out;
  }

  // Static because the suite's setup and teardown run without a test object, and raw pointers so
  // that teardown decides the order of destruction.
  static fs::path* root_;
  static LoopbackServer* server_;
  static ShellApplication* shell_;
};

fs::path* Windows::root_ = nullptr;
LoopbackServer* Windows::server_ = nullptr;
ShellApplication* Windows::shell_ = nullptr;

TEST_F(Windows, CommandLineDocumentsWaitForTheMainWindowsPage) {
  EXPECT_TRUE(shell_->docs().ready());
  auto main = shell_->docs().find_session("main");
  ASSERT_TRUE(main);
  // The wanted extensions select the file: of the two documents given at the start, only
  // first.pptx fits.
  constexpr std::string_view pptx[] = {"pptx"};
  EXPECT_EQ(main->first_launch_file(pptx), fs::path("/launch/first.pptx"));
}

// Names are compared without folding case or trimming. The message for "ping " has two spaces, one
// from the name itself and one from the sentence.
TEST_F(Windows, PingAnswersAndNamesCompareExactly) {
  EXPECT_EQ(call("main", "ping"), R"({"ok":"Corvane Dravo 3.14159.0"})");
  EXPECT_EQ(call("main", "Ping"), R"({"rejected":"command Ping not found"})");
  EXPECT_EQ(call("main", "ping "), R"({"rejected":"command ping  not found"})");
  EXPECT_EQ(call("main", "plugin:window|current"), R"({"ok":{"label":"main"}})");
}

// The answer to dispatch is itself JSON text inside a JSON string, hence the escaped quotes. It
// describes a document nobody has touched: not dirty, revision 0, no name.
TEST_F(Windows, DocumentStateOfTheMainWindow) {
  EXPECT_EQ(call("main", "dispatch", R"({request: JSON.stringify({type: "documentState"})})"),
            R"({"ok":"{\"ok\":{\"type\":\"documentState\",\"dirty\":false,\"revision\":0,\"name\":null}}"})");
}

// A missing or wrongly typed request is refused before a session is made for the window. A request
// that is a string but not complete JSON gets through to a session, and its error arrives inside
// an "ok" answer. Closing the window then removes the session.
TEST_F(Windows, BadDispatchArgumentsAreRejectedBeforeAnySession) {
  open("doc-3", "/index.html");
  EXPECT_EQ(call("doc-3", "dispatch"), R"({"rejected":"command dispatch missing required key request"})");
  EXPECT_EQ(call("doc-3", "dispatch", "{request: 5}"),
            R"({"rejected":"command dispatch: invalid value for request: invalid type: integer `5`, expected a string"})");
  EXPECT_EQ(shell_->docs().find_session("doc-3"), nullptr);
  std::string unreadable = call("doc-3", "dispatch", R"({request: "{\"type\":"})");
  EXPECT_TRUE(unreadable.starts_with(R"({"ok":"{\"err\":{\"code\":\"bad_request\")")) << unreadable;
  EXPECT_NE(shell_->docs().find_session("doc-3"), nullptr);
  close("doc-3");
  EXPECT_EQ(shell_->docs().find_session("doc-3"), nullptr);
}

// A refusal can be an object and not only text: here the page receives a field named kind that it
// can test.
TEST_F(Windows, RejectionsCarryJsonValues) {
  auto parsed = json::parse_json(call("main", "connector_secret_get", R"({id: "not an id!"})"));
  ASSERT_TRUE(parsed);
  const json::JsonValue* rejected = parsed->find("rejected");
  // Stops the test before the lookups below would use a null pointer or a value that is not an
  // object.
  ASSERT_TRUE(rejected && rejected->is_object()) << json::to_json(*parsed);
  ASSERT_TRUE(rejected->find("kind"));
  EXPECT_EQ(rejected->find("kind")->as_string(), "invalid");
}

// Goes through the refused arguments first: x without y, a string for a number, 1e9 beyond the
// limit of 10^6, and a text for fullscreen. The same label then opens with valid ones, which shows
// that the refusals left nothing behind.
TEST_F(Windows, AWindowOpensAtAPlaceAndArgumentsAreChecked) {
  EXPECT_EQ(call("main", "plugin:window|create", R"({label: "audience", x: 5})"),
            R"({"rejected":"command plugin:window|create: x and y go together"})");
  EXPECT_EQ(call("main", "plugin:window|create", R"({label: "audience", x: "5", y: 1})"),
            R"({"rejected":"command plugin:window|create: x and y must be numbers within 10^6"})");
  EXPECT_EQ(call("main", "plugin:window|create", R"({label: "audience", x: 1e9, y: 1})"),
            R"({"rejected":"command plugin:window|create: x and y must be numbers within 10^6"})");
  EXPECT_EQ(call("main", "plugin:window|create", R"({label: "audience", x: 1, y: 1, fullscreen: "yes"})"),
            R"({"rejected":"command plugin:window|create: fullscreen must be true or false"})");
  auto labels = app().window_labels();
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "audience"), 0) << "nothing opened by a refused call";
  EXPECT_EQ(call("main", "plugin:window|create", R"({label: "audience", width: 5})"),
            R"({"rejected":"command plugin:window|create: width and height must both be numbers from 1 to 10^5"})");
  EXPECT_EQ(call("main", "plugin:window|create", R"({label: "audience", title: 5})"),
            R"({"rejected":"command plugin:window|create: the title is not UTF-8 text"})");
  // Goes through the bridge's own helper instead of a raw call. The title holds a character
  // outside ASCII, which must pass as UTF-8.
  EXPECT_EQ(js("main", "return JSON.stringify(await window.__corvaneBridge.windows.create("
                       "'audience', '/index.html?audience=abc', {x: 300, y: 200, width: 960, height: 540, title: 'Show – x'}));"),
            "null");
  wait_loaded("audience");
  // A window can reach its place and size some time after its page has loaded, so the frame is
  // polled instead of read once.
  ASSERT_TRUE(app().pump_until(
      [] {
        auto f = app().window_frame("audience");
        return f && f->x == 300 && f->y == 200 && f->width == 960 && f->height == 540;
      },
      std::chrono::seconds(10)))
      << "the window stands where it was asked for, at its size: " << [] {
           auto f = app().window_frame("audience");
           return f ? std::to_string(f->x) + "," + std::to_string(f->y) + " " + std::to_string(f->width) + "x" + std::to_string(f->height) : std::string("none");
         }();
  EXPECT_EQ(js("main", "return JSON.stringify(await window.__corvaneBridge.windows.close('audience'));"), "null");
  ASSERT_TRUE(app().pump_until(
      [] {
        auto l = app().window_labels();
        return std::find(l.begin(), l.end(), "audience") == l.end();
      },
      kScriptTime));
}

// An audience window may ask who it is, but may neither run document commands nor create windows.
// One set of arguments carries both request and id, so the same call serves the three commands,
// and the answer names the permission and not an argument.
TEST_F(Windows, AudienceWindowRunsNoCommandAndMakesNoWindow) {
  EXPECT_EQ(js("main", "return JSON.stringify(await window.__corvaneBridge.windows.create('audience'));"), "null");
  wait_loaded("audience");
  for (const char* command : {"dispatch", "save_file", "connector_secret_get"})
    EXPECT_EQ(call("audience", command, R"({request: "{}", id: "x"})"),
              std::string(R"({"rejected":"command )") + command + R"( is not allowed in window audience"})");
  EXPECT_EQ(js("audience",
               "try { await window.__corvaneBridge.windows.create('doc-8'); return 'created'; }"
               " catch (e) { return JSON.stringify(e); }"),
            R"("command plugin:window|create is not allowed in window audience")");
  EXPECT_EQ(call("audience", "plugin:window|current"), R"({"ok":{"label":"audience"}})");
  // The refusal alone would not prove it, so the list of windows is checked for doc-8 as well.
  auto labels = app().window_labels();
  EXPECT_EQ(std::count(labels.begin(), labels.end(), "doc-8"), 0);
  // The main window may create windows, so this refusal is about the label and not about the
  // caller.
  EXPECT_EQ(js("main",
               "try { await window.__corvaneBridge.windows.create('stranger'); return 'created'; }"
               " catch (e) { return JSON.stringify(e); }"),
            R"("command plugin:window|create: not a window label: stranger")");
  EXPECT_EQ(js("main", "return JSON.stringify(await window.__corvaneBridge.windows.close('audience'));"), "null");
  ASSERT_TRUE(app().pump_until(
      [] {
        auto l = app().window_labels();
        return std::find(l.begin(), l.end(), "audience") == l.end();
      },
      kScriptTime));
}

// A window may name itself in the call or leave the label out, and both change its own title.
// Naming another window is refused, and main's title is read afterwards to see that it did not
// change.
TEST_F(Windows, DocumentWindowsRetitleOnlyThemselves) {
  open("doc-5", "/index.html");
  EXPECT_EQ(app().window_title("doc-5"), "Corvane Dravo");
  EXPECT_EQ(call("doc-5", "plugin:window|set_title", R"({label: "doc-5", value: "• Talk – Corvane Dravo"})"),
            R"({"ok":null})");
  EXPECT_EQ(app().window_title("doc-5"), "• Talk – Corvane Dravo");
  EXPECT_EQ(call("doc-5", "plugin:window|set_title", R"({value: "Talk – Corvane Dravo"})"), R"({"ok":null})");
  EXPECT_EQ(app().window_title("doc-5"), "Talk – Corvane Dravo");
  EXPECT_EQ(call("doc-5", "plugin:window|set_title", R"({label: "main", value: "taken"})"),
            R"({"rejected":"command plugin:window|set_title: window doc-5 may not retitle window main"})");
  // A value of the wrong type is answered like a missing one: the 7 is not turned into text.
  EXPECT_EQ(call("doc-5", "plugin:window|set_title", R"({label: "doc-5", value: 7})"),
            R"({"rejected":"command plugin:window|set_title missing required key value"})");
  EXPECT_EQ(app().window_title("main"), "Corvane Dravo");

  EXPECT_EQ(js("doc-5", "return JSON.stringify(await window.__corvaneBridge.windows.create('audience-doc-5'));"),
            "null");
  wait_loaded("audience-doc-5");
  // An audience window is refused even for its own label, as the command is closed to that kind of
  // window.
  EXPECT_EQ(call("audience-doc-5", "plugin:window|set_title", R"({label: "audience-doc-5", value: "x"})"),
            R"({"rejected":"command plugin:window|set_title is not allowed in window audience-doc-5"})");
  EXPECT_EQ(app().window_title("audience-doc-5"), "Corvane Dravo");
  close("audience-doc-5");
  close("doc-5");
}

TEST_F(Windows, FramesAndOffSchemePagesHaveNoBridge) {
  open("doc-4", "/frames.html");
  // Waits up to 2400 times 50 ms, which is 120 seconds and equals kScriptTime. If no report comes,
  // the result is null and the comparison fails.
  std::string report = js("doc-4",
                          "for (let i = 0; i < 2400 && !window.frameReport; i++)"
                          "  await new Promise(r => setTimeout(r, 50));"
                          "return JSON.stringify(window.frameReport || null);");
  EXPECT_EQ(report,
            R"({"bridge":"undefined","handler":"object","forged":{"refused":"calls are taken only from the application's bridge"}})");

  ASSERT_TRUE(app().load_uri("doc-4", "about:blank"));
  // The fixture page was the window's first load, so the blank page is the second. Waiting for one
  // load would return at once.
  wait_loaded("doc-4", 2);
  EXPECT_EQ(app().page_uri("doc-4"), "about:blank");
  // The message handler can still be reached from this page, so a missing bridge object is not
  // enough. A message written by hand must be refused too, here because of the page it comes from,
  // whereas the frame above was refused because of how it called.
  EXPECT_EQ(js("doc-4",
               "const h = window.webkit.messageHandlers.corvane;"
               "let forged;"
               "try { forged = {answered: await h.postMessage('guess\\nping\\n{}')}; }"
               "catch (e) { forged = {refused: String(e && e.message !== undefined ? e.message : e)}; }"
               "return JSON.stringify({bridge: typeof window.__corvaneBridge, forged});"),
            R"({"bridge":"undefined","forged":{"refused":"calls are taken only from the application's pages"}})");
  close("doc-4");
}

TEST_F(Windows, InlineScriptEvalAndForeignImagesAreBlocked) {
  // Without both listeners, an empty list of requests below would prove nothing.
  ASSERT_TRUE(server_->ok());
  open("doc-5", "/blocked.html");
  // An image counts as complete when it has failed as well, so the loop also ends for the blocked
  // one. The width tells them apart: 0 for the remote image, 1 for the inline data image.
  std::string state = js("doc-5",
                         "const img = id => document.getElementById(id);"
                         "for (let i = 0; i < 2400 && !(img('remote').complete && img('inline').complete); i++)"
                         "  await new Promise(r => setTimeout(r, 50));"
                         "return JSON.stringify({inline: window.inlineRan === true, external: window.externalRan === true,"
                         "  eval: window.evalRan, remote: img('remote').naturalWidth, data: img('inline').naturalWidth});");
  EXPECT_EQ(state, R"({"inline":false,"external":true,"eval":false,"remote":0,"data":1})");
  // Shows that the request was never sent, which the width of 0 alone could not tell.
  EXPECT_TRUE(server_->requests("127.0.0.2").empty());
  // Connections to the loopback addresses are allowed: the policy blocks
  // what it names, not everything.
  const std::string port = std::to_string(server_->port("127.0.0.1"));
  // With no-cors the fetch resolves without the page being able to read the answer, so success
  // means that the connection was permitted.
  EXPECT_EQ(js("doc-5", "try { await fetch('http://127.0.0.1:" + port +
                            "/allowed', {mode: 'no-cors'}); return 'fetched'; } catch (e) { return String(e); }"),
            "fetched");
  auto allowed = server_->requests("127.0.0.1");
  // The server's record covers the whole suite, so exactly one entry holds only while no other
  // test asks this address for anything.
  ASSERT_EQ(allowed.size(), 1u);
  EXPECT_EQ(allowed[0], "GET /allowed HTTP/1.1");
  close("doc-5");
}

TEST_F(Windows, LinksLeaveOnlyForTheDesktopsHandler) {
  open("doc-6", "/links.html");
  // Kept for the end of the test, where an unchanged list shows that the link to a new window
  // opened none here.
  const auto windows_before = app().window_labels();
  const fs::path opened = *root_ / "opened.txt";
  // The ones that must reach nothing go first; the handler's file then
  // shows only what came after.
  js("doc-6", "document.getElementById('javascript').click(); document.getElementById('file').click(); return 1;");
  js("doc-6",
     "document.getElementById('https').click(); document.getElementById('mailto').click();"
     "document.getElementById('blank').click(); return 1;");
  // A set, because the handler runs as separate processes whose lines may arrive in any order.
  auto lines = [&] {
    std::set<std::string> out;
    std::istringstream in(read_text(opened));
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
  };
  const std::set<std::string> expected{"https://example.test/from-the-page", "mailto:someone@example.test",
                                       "https://example.test/new-window"};
  // Waits for enough lines, and the exact comparison that follows then catches a line that should
  // not be there, such as the file link.
  EXPECT_TRUE(app().pump_until([&] { return lines().size() >= expected.size(); }, kScriptTime));
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(app().page_uri("doc-6"), std::string(webview::kAppOrigin) + "/links.html");
  EXPECT_EQ(js("doc-6", "return String(window.javascriptRan);"), "undefined");
  EXPECT_EQ(app().window_labels(), windows_before);  // no new window
  close("doc-6");
}

TEST_F(Windows, HostEventsReachTheirListeners) {
  js("main",
     "window.__heard = new Promise(resolve =>"
     "  window.__corvaneBridge.events.listen('corvane://open-document', e => resolve(e)));"
     "return 1;");
  // The payload is passed as JSON text, so "null" reaches the listener as the value null and not
  // as a string.
  app().emit("main", "corvane://open-document", "null");
  EXPECT_EQ(js("main", "return JSON.stringify(await window.__heard);"),
            R"({"event":"corvane://open-document","payload":null})");
}

TEST_F(Windows, PagesAskForTheirMonitorAndScaleAndSendEvents) {
  // The monitor the window is on, in physical pixels, and its scale.
  auto frame = app().monitor_frame("main");
  ASSERT_TRUE(frame);
  // Zero stands for not found. The scale comes from the monitor whose logical frame equals the one
  // reported for the window.
  int scale = 0;
  for (const auto& m : app().monitors())
    if (m.logical == *frame) scale = m.scale;
  ASSERT_GT(scale, 0);
  auto number = [](std::int64_t v) {
    std::string out;
    json::append_i64(out, v);
    return out;
  };
  // The page is told physical pixels, whereas the host's frame is logical: at scale 2, a monitor
  // of 1920 by 1080 must be reported as 3840 by 2160. The position is multiplied in the same way.
  EXPECT_EQ(js("main",
               "const m = await window.__corvaneBridge.invoke('plugin:window|current_monitor');"
               "return `${m.position.x},${m.position.y} ${m.size.width}x${m.size.height} ${m.scaleFactor}`"
               " + ` ${m.name === null || typeof m.name === 'string'}`;"),
            number(frame->x * scale) + "," + number(frame->y * scale) + " " + number(frame->width * scale) + "x" +
                number(frame->height * scale) + " " + number(scale) + " true");
  EXPECT_EQ(call("main", "plugin:window|scale_factor"), R"({"ok":)" + number(scale) + "}");

  // An event a page sends reaches the listeners of every window, the
  // sender's own included, and only those of its name.
  EXPECT_EQ(js("main", "return JSON.stringify(await window.__corvaneBridge.windows.create('audience'));"), "null");
  wait_loaded("audience");
  // Both windows listen to both names, and the registrations are awaited, so the listeners are in
  // place before the first event is sent. The promise resolves at the second event.
  for (const char* label : {"main", "audience"})
    js(label,
       "window.__heard = []; window.__both = new Promise(r => { window.__done = r; });"
       "const hear = e => { window.__heard.push(e); if (window.__heard.length === 2) window.__done(); };"
       "await window.__corvaneBridge.events.listen('corvane-dravo-presenter-t1', hear);"
       "await window.__corvaneBridge.events.listen('corvane-dravo-presenter-t2', hear);"
       "return 1;");
  EXPECT_EQ(call("main", "plugin:event|emit",
                 R"({event: "corvane-dravo-presenter-t1", payload: {from: "presenter", msg: {kind: "go", n: 2}}})"),
            R"({"ok":null})");
  // An audience window is allowed to send events. Without a payload the listeners receive null.
  EXPECT_EQ(call("audience", "plugin:event|emit", R"({event: "corvane-dravo-presenter-t2"})"), R"({"ok":null})");
  const std::string heard =
      R"([{"event":"corvane-dravo-presenter-t1","payload":{"from":"presenter","msg":{"kind":"go","n":2}}},)"
      R"({"event":"corvane-dravo-presenter-t2","payload":null}])";
  // Comparing the whole list checks the order and the payloads together, in the sender's window as
  // well as in the other.
  for (const char* label : {"main", "audience"})
    EXPECT_EQ(js(label, "await window.__both; return JSON.stringify(window.__heard);"), heard) << label;
  EXPECT_EQ(call("main", "plugin:event|emit", "{payload: 1}"),
            R"({"rejected":"command plugin:event|emit missing required key event"})");
  // A name with a quote and a bracket must be refused by the rule for names and must not reach the
  // pages as script.
  EXPECT_EQ(call("main", "plugin:event|emit", R"({event: "a'); alert('x"})"),
            R"({"rejected":"command plugin:event|emit: an event name is letters, digits and the characters - / : _"})");
  close("audience");
}

TEST_F(Windows, WindowClosedWithARequestInFlight) {
  open("doc-7", "/index.html");
  // Started without waiting for its answer; the window then goes.
  js("doc-7",
     "window.__corvaneBridge.invoke('dispatch', {request: '{\"type\":\"load\",\"presentation\":{\"pad\":\"' +"
     "  'x'.repeat(64 * 1024 * 1024) + '\"}}'}); return 1;");
  // Closing must not come before the request has reached the host. The session's existence is the
  // sign that it has.
  ASSERT_TRUE(app().pump_until([] { return shell_->docs().find_session("doc-7") != nullptr; }, kScriptTime));
  // A weak pointer, so that the test does not keep the session alive itself. The session leaves
  // the list of documents when the window closes, but it may live on until the request lets go of
  // it, and that is when the pointer expires.
  std::weak_ptr<DocSession> session = shell_->docs().find_session("doc-7");
  close("doc-7");
  EXPECT_EQ(shell_->docs().find_session("doc-7"), nullptr);
  // The request ran to its end and its answer went nowhere harmful.
  EXPECT_TRUE(app().pump_until([&] { return session.expired(); }, kScriptTime));
  // The application still answers after the window of a running request has gone.
  EXPECT_EQ(call("main", "ping"), R"({"ok":"Corvane Dravo 3.14159.0"})");
}

// Follows one snapshot through its life: written by doc-9, hidden from main while that window is
// open, offered to main once it has closed, read, and removed. A snapshot left behind would upset
// the empty lists expected at the end.
TEST_F(Windows, RecoverySnapshotsAndTheRecentListFromPages) {
  // The web context keeps its folders in the data directory, which is
  // private from the start, before anything of ours is written there.
  EXPECT_EQ(fs::status(shell_->data_directory()).permissions(), fs::perms::owner_all);
  EXPECT_TRUE(fs::is_directory(shell_->data_directory() / "webview"));
  open("doc-9", "/index.html");
  const std::string entry = R"({entry: {id: "page-doc", name: "Talk", savedAt: 2000, revision: 4, json: "{}"}})";
  EXPECT_EQ(call("doc-9", "recovery_put", entry), R"({"ok":null})");
  // The page reads the answer: 2000.0 comes back as 2000.
  const std::string listing = R"({"ok":[{"id":"page-doc","name":"Talk","savedAt":2000,"revision":4}]})";
  EXPECT_EQ(call("main", "recovery_list"), R"({"ok":[]})") << "held by the open window doc-9";
  // The window that wrote the snapshot sees it in its own list. The listing leaves out the json
  // field, which only recovery_get returns.
  EXPECT_EQ(call("doc-9", "recovery_list"), listing);
  // The revision must be a whole number, so 1.5 is refused with a message that names the field,
  // the value and the expected type.
  EXPECT_EQ(call("main", "recovery_put", R"({entry: {id: "x", savedAt: 1, revision: 1.5, json: ""}})"),
            R"({"rejected":"command recovery_put: invalid value for entry: invalid type: floating point `1.5`, expected u64"})");
  EXPECT_EQ(call("main", "recovery_get", R"({id: "a".repeat(65)})"),
            R"({"rejected":"invalid document id \")" + std::string(65, 'a') + R"(\""})");
  // An id that is well formed but unknown gives null and not a rejection, unlike the id of 65
  // characters above.
  EXPECT_EQ(call("main", "recovery_get", R"({id: "missing"})"), R"({"ok":null})");
  close("doc-9");
  // Closing doc-9 ended its hold, and the same entry now appears for main.
  EXPECT_EQ(call("main", "recovery_list"), listing);
  EXPECT_EQ(call("main", "recovery_get", R"({id: "page-doc"})"),
            R"({"ok":{"id":"page-doc","name":"Talk","savedAt":2000,"revision":4,"json":"{}"}})");
  EXPECT_EQ(call("main", "recovery_remove", R"({id: "page-doc"})"), R"({"ok":null})");
  EXPECT_EQ(call("main", "recovery_list"), R"({"ok":[]})");
  EXPECT_EQ(call("main", "recent_list"), R"({"ok":[]})");
}

// The load carries 200 MiB, so that it is still running when the ping is answered. The flag is
// read right after the pong and must still be false. This sends main's session a load, while
// DocumentStateOfTheMainWindow expects an untouched document, so this test has to run after that
// one.
TEST_F(Windows, PingAnswersDuringALongLoad) {
  std::string outcome = js("main",
                           "const bridge = window.__corvaneBridge;"
                           "const big = '{\"type\":\"load\",\"presentation\":{\"pad\":\"' +"
                           "  'x'.repeat(200 * 1024 * 1024) + '\"}}';"
                           "let loaded = false;"
                           "const load = bridge.invoke('dispatch', {request: big}).then(r => { loaded = true; return r; });"
                           "const pong = await bridge.invoke('ping');"
                           "const during = !loaded;"
                           "const reply = await load;"
                           "return JSON.stringify({pong, during, reply: typeof reply});");
  EXPECT_EQ(outcome, R"({"pong":"Corvane Dravo 3.14159.0","during":true,"reply":"string"})");
}

}  // namespace
}  // namespace dravo::shell
