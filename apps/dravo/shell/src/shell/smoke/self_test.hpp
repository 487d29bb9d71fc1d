#pragma once
// The self-test mode ("--smoke"): once the main window's page is up, its
// script reports what the page saw, and the shell checks the documents of
// the command line, their windows and the close guard, prints one verdict
// line (also written to the file named by CORVANE_SMOKE_OUT) and ends the
// process: 0 passed, 1 a check failed, 2 no report in time.

#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/print/paper.hpp"
#include "shell/session/docs.hpp"
#include "appcommon/session/session_store.hpp"
#include "shell/smoke/smoke_texts.hpp"
#include "shell/windows/placement.hpp"

namespace dravo::shell {

inline constexpr std::chrono::seconds kSmokeWatchdog{120};

class SmokeState {
 public:
  SmokeState(std::vector<std::filesystem::path> documents, bool enabled)
      : documents_(std::move(documents)), enabled_(enabled) {}
  const std::vector<std::filesystem::path>& documents() const { return documents_; }
  bool enabled() const { return enabled_; }
  // True once per process, in self-test mode only: the script goes out.
  bool take_script_turn() { return enabled_ && !sent_.exchange(true); }

 private:
  std::vector<std::filesystem::path> documents_;
  bool enabled_;
  std::atomic<bool> sent_{false};
};

// The shell's side of "smoke_report".
class SelfTest {
 public:
  virtual ~SelfTest() = default;
  virtual bool enabled() const = 0;
  // Runs the checks off the main thread and ends the process. The call's
  // answer is held, never given: the page's script waits on it until then.
  virtual void checks(const std::string& label, SmokeReport report, std::shared_ptr<void> held_answer) = 0;
};

// The page's script: waits for the editor, asks for ping and the document
// state, and sends them with "smoke_report".
std::string_view smoke_page_script();

// What the checks need of the windows. Called from the checking thread;
// each call does its work on the main thread and waits for it.
class SmokeWindows {
 public:
  virtual ~SmokeWindows() = default;
  // Every open window in the window layer's order.
  virtual std::vector<std::string> labels() = 0;
  // Empty when it cannot be read.
  virtual std::string title(const std::string& label) = 0;
  virtual std::expected<void, std::string> ask_to_close(const std::string& label) = 0;
  virtual std::vector<PlacedPath> open_documents(std::span<const std::filesystem::path> paths,
                                                 const std::string& target) = 0;
  virtual std::expected<void, std::string> write_pdf(const std::string& label, const std::filesystem::path& target,
                                                     const Paper& paper) = 0;
};

struct SmokeContext {
  SmokeWindows& windows;
  Docs& docs;
  std::shared_ptr<session::SessionStore> store;
  // A pause between two tries of a check.
  std::function<void(std::chrono::milliseconds)> pause;
  // The environment variable's value, none when unset.
  std::function<std::optional<std::string>(const char*)> env;
  // The clock the waits are measured by.
  std::function<std::chrono::steady_clock::time_point()> now = [] { return std::chrono::steady_clock::now(); };
};

// The window `label` sent the report: every check, then the verdict.
SmokeVerdict run_smoke_checks(SmokeContext& c, const SmokeState& state, const std::string& label,
                              SmokeReport report);

// The window that holds the document, or the message.
std::expected<std::string, std::string> window_for_document(SmokeWindows& windows, const Docs& docs,
                                                            const std::filesystem::path& path);

// Writes the line and a line feed to the file CORVANE_SMOKE_OUT names, when
// it is set; every failure is ignored.
void write_smoke_out(const std::function<std::optional<std::string>(const char*)>& env, std::string_view line);

// Prints the verdict (standard output when it passed, standard error
// otherwise), writes the report file and ends the process at once.
[[noreturn]] void smoke_end(const SmokeVerdict& verdict);

}  // namespace dravo::shell
