/*
 * Carries the self-test from the page's report to the end of the process. smoke_page_script
 * gathers the report in the page; run_smoke_checks adds the shell's own checks, each run only
 * while report.error is empty, and turns the result into a verdict; smoke_end prints it and exits.
 * Conditions that need time to settle are polled through wait_for, which takes its clock and pause
 * from SmokeContext, so they can run on simulated time. Failures travel as message strings.
 */
#include "shell/smoke/self_test.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/try.hpp"
#include "shell/command/command_table.hpp"
#include "appcommon/session/path_text.hpp"
#include "appcommon/session/recent.hpp"

namespace dravo::shell {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The script polls every 100 ms for the first child of the "root" element and gives up after 60 s,
// half of kSmokeWatchdog. An exception on the way, such as a rejected ping or dispatch, leads to a
// report that carries only the error text.
std::string_view smoke_page_script() {
  return R"js((async () => {
  const invoke = (name, args) => window.__corvaneBridge.invoke(name, args);
  const report = (r) => invoke("smoke_report", { report: r });
  try {
    const start = Date.now();
    for (;;) {
      const root = document.getElementById("root");
      if (root && root.firstElementChild) break;
      if (Date.now() - start > 60000) throw new Error("the UI did not render within 60 s");
      await new Promise((done) => setTimeout(done, 100));
    }
    const ping = await invoke("ping", {});
    const reply = await invoke("dispatch", { request: JSON.stringify({ type: "documentState" }) });
    await report({ ping, reply, error: null });
  } catch (e) {
    await report({ ping: null, reply: null, error: String(e) });
  }
})();)js";
}

namespace {

std::string number(std::size_t n) { return std::to_string(n); }

std::string name_of(const fs::path& p) { return session::final_component_text(p).value_or(""); }

// Runs the check until it passes; past the limit its last message.
std::expected<void, std::string> wait_for(SmokeContext& c, std::chrono::milliseconds limit,
                                          const std::function<std::expected<void, std::string>()>& check) {
  // The check runs at least once, before any pause, and its own time counts against the limit.
  // With a 60 s limit and checks that take no time, tries fall at 0, 0.2 and so on up to 60.0 s;
  // the one at 60.2 s is the last, as the comparison is strict.
  const auto start = c.now();
  for (;;) {
    auto r = check();
    if (r) return r;
    if (c.now() - start > limit) return r;
    c.pause(200ms);
  }
}

// The check never passes, so this waits out a little over 1 s. That gives an unwanted extra window
// time to appear before the windows are counted again.
void little_pause(SmokeContext& c) {
  (void)wait_for(c, 1s, [] { return std::expected<void, std::string>(std::unexpected(std::string())); });
}

std::vector<std::string> recent_paths(SmokeContext& c) {
  std::vector<std::string> out;
  // A missing store or an unreadable list gives an empty result, which check_opened_document then
  // reports as a file that is not on the list.
  if (!c.store) return out;
  auto lock = c.store->lock();
  auto list = session::load_recent_list(c.store->directory(lock));
  if (!list) return out;
  for (const auto& e : *list)
    if (e.path) out.push_back(*e.path);
  return out;
}

bool exists(SmokeWindows& w, const std::string& label) {
  auto labels = w.labels();
  return std::find(labels.begin(), labels.end(), label) != labels.end();
}

std::expected<void, std::string> one_window_per_document(SmokeContext& c, const std::vector<fs::path>& docs) {
  SmokeWindows& w = c.windows;
  const std::size_t m = docs.size();
  auto all_open = [&]() -> std::expected<void, std::string> {
    const std::size_t n = w.labels().size();
    if (n != m) return std::unexpected(number(n) + " windows open for " + number(m) + " documents");
    for (const auto& d : docs) {
      TRY(window_for_document(w, c.docs, d));
    }
    return {};
  };
  if (auto r = wait_for(c, 60s, all_open); !r) return r;
  auto a = TRY(window_for_document(w, c.docs, docs[0]));
  auto b = TRY(window_for_document(w, c.docs, docs[1]));
  if (a == b) return std::unexpected(std::string("two documents in one window"));
  if (a != "main") return std::unexpected("the first document opened in " + a + ", not in the configured window");
  little_pause(c);
  if (const std::size_t n = w.labels().size(); n != m)
    return std::unexpected(number(n) + " windows for " + number(m) + " documents after starting");
  // Taken before the close, since the final line names the windows that were open at the start.
  auto labels = w.labels();
  std::sort(labels.begin(), labels.end());
  const fs::path second[] = {docs[1]};
  auto placed = w.open_documents(second, a);
  // The request is aimed at window a, yet the document is open in b, so the one right answer is to
  // focus b.
  const std::vector<PlacedPath> expected{{docs[1], Placement{Placement::Kind::focus, b}}};
  if (placed != expected)
    return std::unexpected("opening " + session::path_text(docs[1]) + " again routed " + debug_placements(placed));
  little_pause(c);
  if (w.labels().size() != m) return std::unexpected(std::string("opening an open document again made a new window"));
  auto session = c.docs.find_session(b);
  if (!session) return std::unexpected(std::string("no document for the second window"));
  // With the guard set, the close request must leave the window in place; it may go only after the
  // page has answered.
  session->set_close_guard(true);
  TRY(w.ask_to_close(b));
  if (!exists(w, b)) return std::unexpected(std::string("the close guard did not hold the close"));
  auto gone = [&]() -> std::expected<void, std::string> {
    if (exists(w, b)) return std::unexpected("window " + b + " did not close after its page answered");
    return {};
  };
  if (auto r = wait_for(c, 30s, gone); !r) return r;
  if (c.docs.find_session(b)) return std::unexpected("the document of closed window " + b + " is still kept");
  auto kept = window_for_document(w, c.docs, docs[0]);
  if (!kept) return std::unexpected("after closing " + b + ": " + kept.error());
  std::string joined;
  for (std::size_t i = 0; i < labels.size(); ++i) joined += (i ? "+" : "") + labels[i];
  std::string line = "windows " + joined + " \u2192 " + b + " closed, " + *kept + " kept\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  return {};
}

}  // namespace

// The bound path decides which window holds the document, and the title is a second witness: a
// match under a title without the file name is an error, not a reason to look further. Windows
// without a session or a bound path are passed over. A path with no final component skips the
// title test.
std::expected<std::string, std::string> window_for_document(SmokeWindows& windows, const Docs& docs,
                                                            const fs::path& path) {
  const std::string name = name_of(path);
  for (const auto& label : windows.labels()) {
    auto session = docs.find_session(label);
    if (!session) continue;
    auto bound = session->bound_path();
    if (!bound || *bound != path) continue;
    const std::string title = windows.title(label);
    if (!name.empty() && title.find(name) == std::string::npos)
      return std::unexpected("window " + label + " has title " + quoted_text(title) + ", expected " + quoted_text(name));
    return label;
  }
  return std::unexpected("no window holds " + session::path_text(path));
}

SmokeVerdict run_smoke_checks(SmokeContext& c, const SmokeState& state, const std::string& label,
                              SmokeReport report) {
  const auto& docs = state.documents();
  if (!report.error) {
    // The PDF step depends on its environment variable alone, so it runs with no documents too.
    if (auto pdf = c.env("CORVANE_SMOKE_PDF")) {
      auto written = c.windows.write_pdf(label, fs::path(*pdf), kA4Portrait);
      // A failure is stored as if the page had reported it: it blocks the later steps, and
      // check_report puts "page script: " before it, as in "page script: PDF: no printer".
      if (!written) report.error = "PDF: " + written.error();
    }
  }
  if (!report.error && !docs.empty()) {
    const fs::path& first = docs.front();
    auto opened = wait_for(c, 60s, [&]() -> std::expected<void, std::string> {
      auto recent = recent_paths(c);
      const std::string title = c.windows.title(label);
      auto session = c.docs.find_session(label);
      auto bound = session ? session->bound_path() : std::nullopt;
      return check_opened_document(first, title, bound, recent);
    });
    if (!opened) report.error = "open with a file: " + opened.error();
  }
  if (!report.error && docs.size() >= 2) {
    if (auto r = one_window_per_document(c, docs); !r) report.error = "one window per document: " + r.error();
  }
  return smoke_verdict(c.windows.title(label), report);
}

void write_smoke_out(const std::function<std::optional<std::string>(const char*)>& env, std::string_view line) {
  auto path = env("CORVANE_SMOKE_OUT");
  if (!path) return;
  const int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string text(line);
  text += '\n';
  std::size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from done until the text is out or
  // a call writes nothing.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

void smoke_end(const SmokeVerdict& verdict) {
  std::FILE* out = verdict.exit_code == 0 ? stdout : stderr;
  std::string line = verdict.line + "\n";
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
  write_smoke_out(
      [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
      },
      verdict.line);
  // _exit runs no destructors or exit handlers and need not flush stdio buffers, so the open
  // output streams are flushed here.
  std::fflush(nullptr);
  ::_exit(verdict.exit_code);
}

}  // namespace dravo::shell
