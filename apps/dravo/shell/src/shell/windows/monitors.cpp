/*
 * Turns physical monitor geometry into the logical figures the page receives as JSON, and
 * exchanges a document window and its audience window between monitors. The exchange locates each
 * window by the centre of its outer frame, in physical pixels throughout. It reads and checks
 * everything before its first request, so a refusal leaves both windows as they were.
 */
#include "shell/windows/monitors.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "json/compile.hpp"
#include "json/declare.hpp"
#include "json/json.hpp"

namespace dravo::shell {

constexpr auto json_declaration(json::For<MonitorInfo>) {
  using json::field;
  return json::record<MonitorInfo>("MonitorInfo", field("index", &MonitorInfo::index),
                                   field("name", &MonitorInfo::name).optional(),
                                   field("primary", &MonitorInfo::primary), field("x", &MonitorInfo::x),
                                   field("y", &MonitorInfo::y), field("width", &MonitorInfo::width),
                                   field("height", &MonitorInfo::height));
}

std::vector<MonitorInfo> monitor_infos(std::span<const MonitorGeometry> monitors,
                                       std::optional<std::pair<int, int>> primary) {
  std::vector<MonitorInfo> out;
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const MonitorGeometry& m = monitors[i];
    // The lower bound keeps the divisor above zero for a scale of 0 or less.
    const double scale = std::max(m.scale, 0.1);
    const Rect& r = m.physical;
    // The primary corner is compared before scaling: at scale 2, a corner of 1920 matches 1920,
    // though x is reported as 960.
    out.push_back(MonitorInfo{i, m.name, primary && primary->first == r.x && primary->second == r.y, r.x / scale,
                              r.y / scale, r.width / scale, r.height / scale});
  }
  return out;
}

std::string write_monitor_infos_json(std::span<const MonitorInfo> monitors) {
  return json::to_json(std::vector<MonitorInfo>(monitors.begin(), monitors.end()));
}

namespace {

// Halves are rounded down, while C++ division rounds towards zero, hence the extra 1 for odd
// negative sizes: start -1, size -3 gives -1 - 1 - 1 = -3.
std::int64_t centre(int start, int size) {
  const std::int64_t c = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(size) / 2 -
                         (size < 0 && size % 2 != 0 ? 1 : 0);
  return std::min<std::int64_t>(c, std::numeric_limits<std::int32_t>::max());
}

}  // namespace

std::optional<std::size_t> monitor_index_of(std::span<const Rect> monitors, const Rect& frame) {
  const std::int64_t cx = centre(frame.x, frame.width), cy = centre(frame.y, frame.height);
  for (std::size_t i = 0; i < monitors.size(); ++i) {
    const Rect& r = monitors[i];
    // Right and bottom edges are exclusive, so a centre on a shared edge belongs to the monitor
    // that starts there.
    if (r.x <= cx && cx < static_cast<std::int64_t>(r.x) + r.width && r.y <= cy &&
        cy < static_cast<std::int64_t>(r.y) + r.height)
      return i;
  }
  return std::nullopt;
}

bool swap_displays(PageOutput& out, const std::string& document_label) {
  const std::string audience = audience_label(document_label);
  if (!out.has_window(audience)) return false;
  std::vector<Rect> rects;
  for (const auto& m : out.monitors()) rects.push_back(m.physical);
  // The index also selects from `rects`; a frame off every monitor gives none, like an unreadable
  // one.
  auto index_of = [&](const std::string& label) -> std::optional<std::size_t> {
    auto frame = out.outer_frame(label);
    if (!frame) return std::nullopt;
    return monitor_index_of(rects, *frame);
  };
  const auto w = index_of(document_label), a = index_of(audience);
  if (!w || !a || *w == *a) return false;
  // Read now, because the unmaximize request below may change the answer.
  const bool maximized = out.is_maximized(document_label);
  out.set_fullscreen(audience, false);
  out.set_maximized(document_label, false);
  out.move_to(audience, rects[*w].x, rects[*w].y);
  out.move_to(document_label, rects[*a].x, rects[*a].y);
  out.set_fullscreen(audience, true);
  if (maximized) out.set_maximized(document_label, true);
  return true;
}

}  // namespace dravo::shell
