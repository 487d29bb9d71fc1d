#pragma once
// Docs: the shell's one record of its windows: the document session of each
// window label, the order in which document windows were focused, launch
// paths that arrived before start-up was complete, which window last kept
// which recovery document, and the counter of new window labels. Every
// operation takes the record's mutex for its own duration only and hands
// back copies (or shared session handles), never references into it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "shell/session/doc_session.hpp"
#include "shell/session/quit_state.hpp"

namespace dravo::shell {

struct WindowInfo {
  std::string label;
  // The document the window holds or is about to hold.
  std::optional<std::filesystem::path> path;
  // The window is blank and may receive a document.
  bool reusable = false;
  friend bool operator==(const WindowInfo&, const WindowInfo&) = default;
};

class Docs {
 public:
  // The label's session, created when missing; a document window label not
  // focused before goes to the front of the focus order (least recent).
  std::shared_ptr<DocSession> session_for_label(std::string_view label);
  std::shared_ptr<DocSession> find_session(std::string_view label) const;

  // Document window labels move to the end of the focus order; others are
  // ignored.
  void set_focused(std::string_view label);
  std::optional<std::string> focused_label() const;
  std::vector<std::string> focus_order() const;

  // One entry per focused label that has a session, in focus order.
  std::vector<WindowInfo> open_paths() const;

  // When ready, the same paths, to be opened now; before that they wait.
  std::optional<std::vector<std::filesystem::path>> take_pending(std::vector<std::filesystem::path> paths);
  // Marks the record ready and hands back the paths that waited, in
  // arrival order, for the caller to open with no lock held.
  std::vector<std::filesystem::path> mark_ready();
  bool ready() const;

  // Forgets the window: its session entry (the session lives on while
  // commands hold it), its place in the focus order, the recovery
  // documents it kept. A document window gone during a quit leaves the
  // quit's queue; the answer says what the quit does next.
  QuitStep window_destroyed(std::string_view label);

  // A quit over these windows, the most recently focused asked first.
  QuitStart begin_quit(const std::vector<QuitRecord>& records);
  void cancel_quit(std::string_view label);
  bool quitting() const;

  void register_recovery(std::string id, std::string label);
  // The recovery ids kept by windows other than `label`.
  std::vector<std::string> recovery_ids(std::string_view label) const;

  // The next label for a new document window (next_window_label over the
  // record's counter): "main" while no other was handed out and no window
  // has it, else "doc-" + the next number that names no window.
  std::string next_window_label(const std::function<bool(std::string_view)>& window_exists);

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> focus_order_;
  std::vector<std::filesystem::path> pending_paths_;
  bool ready_ = false;
  std::unordered_map<std::string, std::shared_ptr<DocSession>> sessions_;
  std::unordered_map<std::string, std::string> recovery_owners_;
  std::uint32_t label_counter_ = 0;
  QuitState quit_;
};

}  // namespace dravo::shell
