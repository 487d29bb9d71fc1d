#pragma once
// The monitors as the page sees them, and the exchange of a document window
// and its audience window between two monitors.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/windows/close_flow.hpp"
#include "shell/windows/page_output.hpp"

namespace dravo::shell {

// One monitor in logical pixels of its own scale factor.
struct MonitorInfo {
  std::size_t index = 0;
  std::optional<std::string> name;
  bool primary = false;
  double x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const MonitorInfo&, const MonitorInfo&) = default;
};

// A scale below 0.1 counts as 0.1; a monitor is the primary one when its
// corner is the primary monitor's.
std::vector<MonitorInfo> monitor_infos(std::span<const MonitorGeometry> monitors,
                                       std::optional<std::pair<int, int>> primary);
std::string write_monitor_infos_json(std::span<const MonitorInfo> monitors);

// The first rectangle that holds the frame's centre.
std::optional<std::size_t> monitor_index_of(std::span<const Rect> monitors, const Rect& frame);

// Puts the audience window of `document_label` on the document window's
// monitor and the document window on the audience window's, the audience
// window full screen and a maximized document window maximized again.
// False when nothing was done: no audience window, a position that cannot
// be read, or both on one monitor.
bool swap_displays(PageOutput& out, const std::string& document_label);

}  // namespace dravo::shell
