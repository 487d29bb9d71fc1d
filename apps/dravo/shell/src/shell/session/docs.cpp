/*
 * Keeps the shell's shared record of windows, with one mutex over the sessions, focus order,
 * waiting paths, recovery owners, label counter and quit state. The focus order runs from least to
 * most recent, so its last entry is the focused window. A label can be in that order without a
 * session, and a session can exist for a label that never enters it. Paths wait here until
 * mark_ready, after which they are handed straight back to the caller.
 */
#include "shell/session/docs.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "shell/session/labels.hpp"
#include "shell/windows/placement.hpp"

namespace dravo::shell {

std::shared_ptr<DocSession> Docs::session_for_label(std::string_view label) {
  std::lock_guard lock(mutex_);
  if (is_document_window_label(label) && std::find(focus_order_.begin(), focus_order_.end(), label) == focus_order_.end())
    focus_order_.insert(focus_order_.begin(), std::string(label));
  auto [it, inserted] = sessions_.try_emplace(std::string(label));
  // The session is built only for a new entry, so a repeated request does not create a document
  // core just to discard it.
  if (inserted) it->second = std::make_shared<DocSession>();
  return it->second;
}

std::shared_ptr<DocSession> Docs::find_session(std::string_view label) const {
  std::lock_guard lock(mutex_);
  auto it = sessions_.find(std::string(label));
  return it == sessions_.end() ? nullptr : it->second;
}

void Docs::set_focused(std::string_view label) {
  if (!is_document_window_label(label)) return;
  std::lock_guard lock(mutex_);
  // Erasing before appending keeps each label in the order at most once. No session is needed, so
  // a window may be focused before it has one.
  std::erase(focus_order_, label);
  focus_order_.emplace_back(label);
}

std::optional<std::string> Docs::focused_label() const {
  std::lock_guard lock(mutex_);
  if (focus_order_.empty()) return std::nullopt;
  return focus_order_.back();
}

std::vector<std::string> Docs::focus_order() const {
  std::lock_guard lock(mutex_);
  return focus_order_;
}

std::vector<WindowInfo> Docs::open_paths() const {
  static constexpr std::array<std::string_view, 1> kOpenable{"pptx"};
  std::lock_guard lock(mutex_);
  std::vector<WindowInfo> out;
  for (const auto& label : focus_order_) {
    auto it = sessions_.find(label);
    if (it == sessions_.end()) continue;
    const DocSession& s = *it->second;
    FileBinding b = s.binding();
    WindowInfo info{label, b.path ? b.path : b.pending_open, false};
    // A waiting launch file counts only when nothing is bound or pending.
    if (!info.path) info.path = s.first_launch_file(kOpenable);
    // Stricter than an empty path: a queued .txt gives no path here, yet the window is not
    // reusable while the file waits.
    info.reusable = !b.path && !b.pending_open && !b.opened && !s.close_guard() && s.launch_files_empty();
    out.push_back(std::move(info));
  }
  return out;
}

std::optional<std::vector<std::filesystem::path>> Docs::take_pending(std::vector<std::filesystem::path> paths) {
  std::lock_guard lock(mutex_);
  // Checking and queueing share one lock, so no path can slip into the queue after mark_ready has
  // emptied it.
  if (ready_) return paths;
  for (auto& p : paths) pending_paths_.push_back(std::move(p));
  return std::nullopt;
}

std::vector<std::filesystem::path> Docs::mark_ready() {
  std::lock_guard lock(mutex_);
  ready_ = true;
  return std::exchange(pending_paths_, {});
}

bool Docs::ready() const {
  std::lock_guard lock(mutex_);
  return ready_;
}

QuitStep Docs::window_destroyed(std::string_view label) {
  std::lock_guard lock(mutex_);
  sessions_.erase(std::string(label));
  std::erase(focus_order_, label);
  std::erase_if(recovery_owners_, [&](const auto& entry) { return entry.second == label; });
  // Other windows are forgotten as well, but they never reach the quit state.
  if (!is_document_window_label(label)) return QuitNothing{};
  return quit_.window_gone(label);
}

QuitStart Docs::begin_quit(const std::vector<QuitRecord>& records) {
  std::lock_guard lock(mutex_);
  std::optional<std::string> focused;
  // Reads the order directly: focused_label() would lock the same non-recursive mutex again.
  if (!focus_order_.empty()) focused = focus_order_.back();
  return quit_.begin(records, focused);
}

void Docs::cancel_quit(std::string_view label) {
  std::lock_guard lock(mutex_);
  quit_.cancel(label);
}

bool Docs::quitting() const {
  std::lock_guard lock(mutex_);
  return quit_.quitting();
}

void Docs::register_recovery(std::string id, std::string label) {
  std::lock_guard lock(mutex_);
  recovery_owners_.insert_or_assign(std::move(id), std::move(label));
}

std::vector<std::string> Docs::recovery_ids(std::string_view label) const {
  std::lock_guard lock(mutex_);
  // The ids come from an unordered map, so their order is unspecified.
  std::vector<std::string> out;
  for (const auto& [id, owner] : recovery_owners_)
    if (owner != label) out.push_back(id);
  return out;
}

std::string Docs::next_window_label(const std::function<bool(std::string_view)>& window_exists) {
  std::lock_guard lock(mutex_);
  // The qualifier selects the free function instead of this method. The callback is passed on with
  // the mutex held, so it must not call back into this record.
  return shell::next_window_label(label_counter_, window_exists);
}

}  // namespace dravo::shell
