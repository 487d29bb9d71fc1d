#pragma once
// The document windows: where documents that arrive from outside (command
// line, later launches, file dialogs, the recent list) are shown, and the
// making of new windows. Everything here runs on the main thread, except
// that `open_windows_async` hands its work to one task, which makes each
// window on the main thread again, one after another.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/session/docs.hpp"
#include "shell/windows/placement.hpp"
#include "shell/windows/window_layer.hpp"
#include "shell/work/pools.hpp"

namespace dravo::shell {

inline constexpr std::string_view kOpenDocumentEvent = "corvane://open-document";

class DocumentWindows {
 public:
  // `layer` is null when there are no windows (headless command mode).
  DocumentWindows(Docs& docs, WindowLayer* layer, MainThread& main, TaskPool& tasks)
      : docs_(docs), layer_(layer), main_(main), tasks_(tasks) {}

  // The open windows with a document window label, in the layer's order.
  std::vector<std::string> document_windows() const;
  // Gives every document window its session.
  void sync_docs_with_windows();
  void bring_to_front(const std::string& label);

  // Places the paths: the window that holds one is brought to the front; a
  // blank target (or the focused window) takes the first new one; every
  // other gets a window of its own; unsupported files go together to the
  // target, else to one more new window. Before setup the paths only wait.
  std::vector<PlacedPath> open_documents_in_windows(std::span<const std::filesystem::path> paths,
                                                    const std::optional<std::string>& target);
  // Queues the files for the window; when any was new, brings the window to
  // the front and tells its page.
  void send_files_to_window(const std::string& label, std::span<const std::filesystem::path> files);
  // One new window per group, in order; failures are dropped. A document
  // named as a presentation that cannot be one goes to `tell_or_open`.
  void open_windows_async(std::vector<std::vector<std::filesystem::path>> groups);
  // The focused document window, else the first; none without any.
  std::optional<std::string> teller() const;
  // The window is told of the files; when it is gone (or there was none) a
  // new one takes them.
  void tell_or_open(const std::optional<std::string>& label, std::vector<std::filesystem::path> files);
  // One new document window with the group as its launch files; the new
  // label, or the layer's error.
  std::expected<std::string, std::string> open_document_window(std::span<const std::filesystem::path> group);
  // Whether the calling window opens the file itself (it is blank and no
  // other window holds the file); otherwise the holder came to the front or
  // a new window opens the file. A file that cannot be a presentation
  // (`readable` false) gets no window of its own: the caller opens it and
  // says what is wrong.
  bool route_opened_file(const std::string& label, const std::filesystem::path& path, bool readable = true);
  // A later launch without documents: the most recently focused document
  // window comes to the front, or a blank one opens when there is none;
  // nothing while a quit runs.
  void reveal_or_open_window();
  // Setup is done: the paths that waited are placed now.
  void mark_ready();

 private:
  bool exists(std::string_view label) const { return layer_ && layer_->window_exists(label); }
  Docs& docs_;
  WindowLayer* layer_;
  MainThread& main_;
  TaskPool& tasks_;
};

}  // namespace dravo::shell
