#include "slide/slide_checks.hpp"

#include <charconv>

#include "animation/animation_rules.hpp"

namespace dravo {
namespace {

std::string decimal(std::int64_t v) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

std::optional<std::string> check_guides(const std::vector<Guide>& guides) {
  for (const Guide& g : guides) {
    // |pos| <= 60000000 without negating the most negative value.
    if (g.pos > 60000000 || g.pos < -60000000) return "guide position " + decimal(g.pos) + " out of range";
    if (g.color && !is_hex_color6(*g.color)) return "guide colour " + *g.color + " is not RRGGBB";
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> check_view_props(const ViewProps& v) {
  if (v.grid_spacing < 18000 || v.grid_spacing > 1800000)
    return "grid spacing " + decimal(v.grid_spacing) + " EMU out of range";
  if (v.zoom && (*v.zoom < 10 || *v.zoom > 400)) return "zoom " + decimal(*v.zoom) + " % out of range";
  if (v.sorter_zoom < 10 || v.sorter_zoom > 400) return "sorter zoom " + decimal(v.sorter_zoom) + " % out of range";
  if (v.restored_left > 100000 || v.restored_top > 100000)
    return "pane sizes are thousandths of a percent (0\u2026100000)";
  if (auto f = check_guides(v.guides)) return f;
  return check_guides(v.notes_guides);
}

std::optional<std::string> check_show_settings(const ShowSettings& s) {
  if (s.range && (s.range->start < 1 || s.range->start > s.range->end))
    return "slide range " + decimal(s.range->start) + "\u2013" + decimal(s.range->end) + " is invalid";
  if (s.pen_color && !is_hex_color6(*s.pen_color)) return "pen colour " + *s.pen_color + " is not RRGGBB";
  return std::nullopt;
}

}  // namespace dravo
