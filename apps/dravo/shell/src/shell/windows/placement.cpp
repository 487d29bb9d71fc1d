/*
 * Decides which window shows each incoming document, which label a new window gets and where its
 * frame goes. The results are plain values computed from the window list passed in; only the
 * comparison of paths may consult the file system. A document already held by a window is sent
 * there before the blank target or a new window is considered.
 */
#include "shell/windows/placement.hpp"

#include <charconv>
#include <cstdlib>
#include <memory>

#include "shell/launch/launch_paths.hpp"
#include "shell/session/native_path.hpp"

namespace dravo::shell {

namespace {

std::optional<std::filesystem::path> resolved_path(const std::filesystem::path& p) {
  // Given a null buffer, realpath allocates the result with malloc, so it must be released with
  // free; it returns null when the path cannot be resolved, as for a missing file.
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(p.c_str(), nullptr), &std::free);
  if (!resolved) return std::nullopt;
  return std::filesystem::path(resolved.get());
}

}  // namespace

bool same_document_path(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Comparing components first lets equal paths match even when the file does not exist, and
  // spares the file system lookup.
  if (same_path_components(a, b)) return true;
  auto ca = resolved_path(a);
  if (!ca) return false;
  auto cb = resolved_path(b);
  return cb && same_path_components(*ca, *cb);
}

std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>> split_supported_paths(
    std::span<const std::filesystem::path> paths) {
  std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>> out;
  for (const auto& p : paths) (is_supported_document(p) ? out.first : out.second).push_back(p);
  return out;
}

std::vector<PlacedPath> plan_document_placement(std::span<const std::filesystem::path> paths,
                                                std::span<const WindowInfo> windows,
                                                const std::optional<std::string>& target) {
  // Holds the target's label until a path takes it; an unknown, occupied or non-reusable target
  // leaves it empty from the start.
  std::optional<std::string> reusable;
  if (target)
    for (const auto& w : windows)
      if (w.label == *target && w.reusable && !w.path) reusable = w.label;
  std::vector<PlacedPath> out;
  for (const auto& p : paths) {
    bool placed = false;
    // A repeated document keeps its first spelling and first position in the result.
    for (const auto& done : out)
      if (same_document_path(done.path, p)) placed = true;
    if (placed) continue;
    const WindowInfo* holder = nullptr;
    for (const auto& w : windows)
      if (w.path && same_document_path(*w.path, p)) {
        holder = &w;
        break;
      }
    if (holder) {
      out.push_back({p, {Placement::Kind::focus, holder->label}});
    } else if (reusable) {
      out.push_back({p, {Placement::Kind::window, *reusable}});
      // Later paths that no window holds now get new windows; a focused path does not use up the
      // target.
      reusable.reset();
    } else {
      out.push_back({p, {Placement::Kind::fresh, {}}});
    }
  }
  return out;
}

std::string next_window_label(std::uint32_t& counter, const std::function<bool(std::string_view)>& window_exists) {
  if (counter == 0 && !window_exists("main")) return "main";
  for (;;) {
    // Growing before the test means the counter's own number is not tried again: from 2 the first
    // candidate is "doc-3", even if "doc-1" has closed.
    ++counter;
    // A 32-bit counter has at most 10 digits; to_chars writes no terminator, so the string is
    // built from the range.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, counter).ptr;
    std::string label = "doc-" + std::string(digits, end);
    if (!window_exists(label)) return label;
  }
}

Rect cascade_frame(const Rect& origin, const std::optional<Rect>& monitor) {
  constexpr int kStep = 24;
  Rect out{origin.x + kStep, origin.y + kStep, origin.width, origin.height};
  if (!monitor) return out;
  const long long right = static_cast<long long>(origin.x) + kStep + origin.width;
  const long long bottom = static_cast<long long>(origin.y) + kStep + origin.height;
  // Touching an edge is not crossing it. Crossing either one resets both coordinates, while the
  // size stays, even if it exceeds the monitor's.
  if (right > static_cast<long long>(monitor->x) + monitor->width ||
      bottom > static_cast<long long>(monitor->y) + monitor->height) {
    out.x = monitor->x + kStep;
    out.y = monitor->y + kStep;
  }
  return out;
}

}  // namespace dravo::shell
