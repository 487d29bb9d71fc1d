#pragma once
// One window's document session: its document core, the file the document
// is bound to, the launch files waiting for its page, and its close guard.
// Each part has its own guard; no code holds two of them at once.

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The document core's header brings the whole edit-command variant: only
// doc_session.cpp includes it.
namespace dravo::core {
class DocumentCore;
enum class RequestKind : std::uint8_t;
}  // namespace dravo::core

namespace dravo::shell {

struct FileBinding {
  // The file the document is bound to.
  std::optional<std::filesystem::path> path;
  // A file already read for this window whose "openPptx" has not succeeded.
  std::optional<std::filesystem::path> pending_open;
  // The document came from "load", "openPptx" or "restoreRecovery".
  bool opened = false;
  friend bool operator==(const FileBinding&, const FileBinding&) = default;
};

class DocSession {
 public:
  DocSession();
  ~DocSession();
  DocSession(const DocSession&) = delete;
  DocSession& operator=(const DocSession&) = delete;

  // Runs one request under the core's guard, then (with that guard
  // released) lets the binding follow a successful replacement of the
  // document. Answers the core's reply text unchanged.
  std::string run_request(std::string_view request_text);
  // Opens a package the shell read itself as the window's document: the
  // "openPptx" of its bytes under `name`, as run_request runs it. Answers the
  // core's reply text.
  std::string open_package(std::string_view name, std::string bytes_base64);

  std::optional<std::filesystem::path> bound_path() const;
  std::optional<std::filesystem::path> bound_or_pending_path() const;
  FileBinding binding() const;
  void bind_saved_path(std::filesystem::path written);
  void remember_opened_file(std::filesystem::path read);
  // `reply` is the core's reply text; `kind` the request's kind, none when
  // the request could not be read.
  void note_document_replaced(std::optional<core::RequestKind> kind, std::string_view reply);

  // Appends the paths not queued yet, in order; true when the queue grew.
  bool enqueue_launch_files(std::span<const std::filesystem::path> paths);
  // The first queued path whose extension is one of `extensions` (without
  // the dot, ASCII case-insensitive).
  std::optional<std::filesystem::path> first_launch_file(std::span<const std::string_view> extensions) const;
  bool launch_files_empty() const;

  struct DrainedLaunchFiles {
    // With `open`: the first supported document, to be opened.
    std::optional<std::filesystem::path> chosen;
    // Supported documents taken but not opened (only with `open`).
    std::vector<std::filesystem::path> not_opened;
    // Files this application does not open.
    std::vector<std::filesystem::path> unsupported;
  };
  // Empties the queue, front to back. Supported documents are those whose
  // extension is one of `extensions`; without `open` they are dropped.
  DrainedLaunchFiles drain_launch_files(std::span<const std::string_view> extensions, bool open);

  // Exchanges the guard; answers the old value.
  bool set_close_guard(bool on) { return close_guard_.exchange(on); }
  bool close_guard() const { return close_guard_.load(); }

 private:
  std::mutex core_mutex_;
  std::unique_ptr<core::DocumentCore> core_;

  mutable std::mutex binding_mutex_;
  FileBinding binding_;

  mutable std::mutex launch_mutex_;
  std::deque<std::filesystem::path> launch_files_;

  std::atomic<bool> close_guard_{false};
};

}  // namespace dravo::shell
