#include "shell/windows/document_windows.hpp"

#include <memory>

#include "base/try.hpp"
#include "shell/launch/launch_paths.hpp"
#include "shell/session/labels.hpp"

namespace dravo::shell {

std::vector<std::string> DocumentWindows::document_windows() const {
  std::vector<std::string> out;
  if (!layer_) return out;
  for (auto& label : layer_->window_labels())
    if (is_document_window_label(label)) out.push_back(std::move(label));
  return out;
}

void DocumentWindows::sync_docs_with_windows() {
  for (const auto& label : document_windows()) (void)docs_.session_for_label(label);
}

void DocumentWindows::bring_to_front(const std::string& label) {
  if (exists(label)) layer_->bring_to_front(label);
}

std::vector<PlacedPath> DocumentWindows::open_documents_in_windows(std::span<const std::filesystem::path> paths,
                                                                   const std::optional<std::string>& target) {
  if (paths.empty()) return {};
  auto now = docs_.take_pending(std::vector<std::filesystem::path>(paths.begin(), paths.end()));
  if (!now) return {};
  sync_docs_with_windows();
  auto [supported, others] = split_supported_paths(*now);
  std::optional<std::string> effective = target ? target : docs_.focused_label();
  if (effective && !exists(*effective)) effective.reset();
  const auto windows = docs_.open_paths();
  auto placed = plan_document_placement(supported, windows, effective);
  std::vector<std::vector<std::filesystem::path>> groups;
  for (const auto& p : placed) {
    switch (p.placement.kind) {
      case Placement::Kind::focus: bring_to_front(p.placement.label); break;
      case Placement::Kind::fresh: groups.push_back({p.path}); break;
      case Placement::Kind::window: send_files_to_window(p.placement.label, std::span(&p.path, 1)); break;
    }
  }
  if (!others.empty()) {
    if (effective)
      send_files_to_window(*effective, others);
    else
      groups.push_back(std::move(others));
  }
  open_windows_async(std::move(groups));
  return placed;
}

std::optional<std::string> DocumentWindows::teller() const {
  std::optional<std::string> label = docs_.focused_label();
  if (label && !exists(*label)) label.reset();
  if (!label)
    if (const auto open = document_windows(); !open.empty()) label = open.front();
  return label;
}

void DocumentWindows::tell_or_open(const std::optional<std::string>& label, std::vector<std::filesystem::path> files) {
  if (label && exists(*label))
    send_files_to_window(*label, files);
  else
    (void)open_document_window(files);
}

void DocumentWindows::send_files_to_window(const std::string& label, std::span<const std::filesystem::path> files) {
  auto session = docs_.session_for_label(label);
  if (!session->enqueue_launch_files(files)) return;
  if (!exists(label)) return;
  layer_->bring_to_front(label);
  layer_->emit(label, kOpenDocumentEvent);
}

void DocumentWindows::open_windows_async(std::vector<std::vector<std::filesystem::path>> groups) {
  if (groups.empty()) return;
  auto shared = std::make_shared<std::vector<std::vector<std::filesystem::path>>>(std::move(groups));
  // Each window is made on the main thread; the posts keep their order. A
  // document named as a presentation that cannot be one (looked at here,
  // off the main thread) gets no window of its own, which would be left
  // empty: a window that is there opens it and says what is wrong.
  // The window told is the one focused now, before the new windows open.
  tasks_.submit([this, shared, told = teller()] {
    for (std::size_t i = 0; i < shared->size(); ++i) {
      const auto& group = (*shared)[i];
      if (group.size() == 1 && is_supported_document(group[0]) && !may_be_presentation(group[0]))
        main_.post([this, shared, i, told] { tell_or_open(told, (*shared)[i]); });
      else
        main_.post([this, shared, i] { (void)open_document_window((*shared)[i]); });
    }
  });
}

std::expected<std::string, std::string> DocumentWindows::open_document_window(
    std::span<const std::filesystem::path> group) {
  if (!layer_) return std::unexpected(std::string("no window in command mode"));
  std::optional<std::string> origin = docs_.focused_label();
  if (origin && !exists(*origin)) origin.reset();
  const std::string label = docs_.next_window_label([this](std::string_view l) { return exists(l); });
  auto session = docs_.session_for_label(label);
  if (!group.empty()) session->enqueue_launch_files(group);
  TRY(layer_->open_document_window(label, origin));
  docs_.set_focused(label);
  return label;
}

bool DocumentWindows::route_opened_file(const std::string& label, const std::filesystem::path& path, bool readable) {
  sync_docs_with_windows();
  const auto windows = docs_.open_paths();
  auto placed = plan_document_placement(std::span(&path, 1), windows, label);
  if (placed.empty()) return false;
  const Placement& p = placed.front().placement;
  switch (p.kind) {
    case Placement::Kind::focus:
      bring_to_front(p.label);
      return false;
    case Placement::Kind::window:
      return p.label == label;
    case Placement::Kind::fresh:
      if (!readable) return true;
      open_windows_async({{path}});
      return false;
  }
  return false;
}

void DocumentWindows::reveal_or_open_window() {
  // The windows are going: a later launch neither opens nor shows one.
  if (docs_.quitting()) return;
  const auto windows = document_windows();
  if (windows.empty()) {
    open_windows_async({{}});
    return;
  }
  if (auto focused = docs_.focused_label(); focused && exists(*focused)) return bring_to_front(*focused);
  bring_to_front(windows.front());
}

void DocumentWindows::mark_ready() {
  auto waiting = docs_.mark_ready();
  if (!waiting.empty()) open_documents_in_windows(waiting, std::nullopt);
}

}  // namespace dravo::shell
