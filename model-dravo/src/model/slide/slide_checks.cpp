/*
 * Validates view settings, show settings and custom shows, returning at the first broken rule with
 * a message that quotes the offending value where there is one. The order of the tests is
 * therefore part of the result: when several things are wrong, it decides which message the caller
 * sees. Nothing is modified, and names are trimmed only in a local copy.
 */
#include "model/slide/slide_checks.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include "model/animation/animation_rules.hpp"

namespace dravo {
namespace {

// The longest 64-bit value takes 20 characters with its sign, so the buffer suffices. to_chars
// writes no terminator, hence the string is built from the end pointer.
std::string decimal(std::int64_t v) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Goes guide by guide, so a bad colour in the first guide is reported before a bad position in the
// second.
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
  // A range of one slide, with start equal to end, is valid.
  if (s.range && (s.range->start < 1 || s.range->start > s.range->end))
    return "slide range " + decimal(s.range->start) + "\u2013" + decimal(s.range->end) + " is invalid";
  if (s.pen_color && !is_hex_color6(*s.pen_color)) return "pen colour " + *s.pen_color + " is not RRGGBB";
  return std::nullopt;
}

namespace {

// The length of the white-space character (Unicode White_Space) that the
// text begins with, or 0.
std::size_t white_space_at(std::string_view t) {
  // Plain char may be signed, and bytes from 0x80 up would then compare as negative numbers.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
  if (t.empty()) return 0;
  if ((b(0) >= 0x09 && b(0) <= 0x0D) || b(0) == 0x20) return 1;
  if (t.size() >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (t.size() < 3) return 0;
  // Decodes a three-byte UTF-8 sequence: E2 80 83 gives 0x2000 | 0 | 3 = 0x2003. The value means
  // something only once the next line has confirmed the lead byte.
  const std::uint32_t cp = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
  if ((b(0) & 0xF0) != 0xE0) return 0;
  if (cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
      cp == 0x205F || cp == 0x3000)
    return 3;
  return 0;
}

std::string_view trim_white_space(std::string_view t) {
  while (std::size_t n = white_space_at(t)) t.remove_prefix(n);
  // From the back: step over whole characters.
  for (;;) {
    bool trimmed = false;
    for (std::size_t n = 1; n <= 3 && n <= t.size(); ++n) {
      // The length must equal n, or a suffix such as " x" would be cut for the space it begins
      // with. For a trailing C2 A0, n = 1 sees a lone A0 and fails, and n = 2 matches.
      if (white_space_at(t.substr(t.size() - n)) == n) {
        t.remove_suffix(n);
        trimmed = true;
        break;
      }
    }
    if (!trimmed) return t;
  }
}

}  // namespace

std::optional<std::string> check_custom_shows(std::span<const CustomShow> shows, std::span<const std::uint64_t> slide_ids) {
  const std::set<std::uint64_t> slides(slide_ids.begin(), slide_ids.end());
  std::set<std::uint32_t> ids;
  std::set<std::string, std::less<>> names;
  for (const CustomShow& show : shows) {
    if (!ids.insert(show.id).second) return "custom show id " + decimal(show.id) + " is used twice";
    // Uniqueness is judged on the trimmed name, so "A" and " A " collide.
    const std::string name(trim_white_space(show.name));
    if (name.empty()) return std::string("a custom show needs a name");
    if (!names.insert(name).second) return "custom show name " + name + " is used twice";
    for (std::uint64_t id : show.slide_ids) {
      if (!slides.contains(id)) {
        char buf[24];
        // Slide ids are unsigned 64-bit, so they are formatted directly; decimal takes a signed
        // value and would print the largest ids as negative.
        return "custom show " + name + ": unknown slide " + std::string(buf, std::to_chars(buf, buf + sizeof buf, id).ptr);
      }
    }
  }
  return std::nullopt;
}

}  // namespace dravo
