#pragma once
// Where a document that arrives from outside is shown: in the window that
// already holds it, in the blank window that asked for it, or in a new
// window; and how new windows are labelled. Nothing here touches a window.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/session/docs.hpp"

namespace dravo::shell {

// Whether two paths name one document: equal component by component, or,
// both resolved through the file system (links followed), equal then. A
// path that cannot be resolved names a different document.
bool same_document_path(const std::filesystem::path& a, const std::filesystem::path& b);

// (supported documents, others), each in input order.
std::pair<std::vector<std::filesystem::path>, std::vector<std::filesystem::path>> split_supported_paths(
    std::span<const std::filesystem::path> paths);

struct Placement {
  enum class Kind : std::uint8_t {
    window,  // into the blank window `label`
    focus,   // the window `label` holds it already
    fresh,   // a new window
  };
  Kind kind = Kind::fresh;
  std::string label;
  friend bool operator==(const Placement&, const Placement&) = default;
};

struct PlacedPath {
  std::filesystem::path path;
  Placement placement;
  friend bool operator==(const PlacedPath&, const PlacedPath&) = default;
};

// One entry per distinct path, in order. A blank target (reusable, holding
// no path) takes the first path that no window holds, and no other.
std::vector<PlacedPath> plan_document_placement(std::span<const std::filesystem::path> paths,
                                                std::span<const WindowInfo> windows,
                                                const std::optional<std::string>& target);

// The next label for a new document window: "main" while the counter is 0
// and no window is labelled "main"; otherwise the counter grows until
// "doc-" + counter names no window.
std::string next_window_label(std::uint32_t& counter, const std::function<bool(std::string_view)>& window_exists);

// A window's outer position and inner size, or a monitor's rectangle, in
// logical pixels.
struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A new window's frame: 24 logical pixels below and right of the window it
// comes from, with that window's size; back at the monitor's top-left
// corner (plus 24) when it would cross the monitor's right or bottom edge.
Rect cascade_frame(const Rect& origin, const std::optional<Rect>& monitor);

}  // namespace dravo::shell
