/*
 * Searches, measures and rewrites trees of shapes in which a group holds its children. A child's
 * frame is stored relative to its group, so a position on the slide comes from composing the
 * frames of the enclosing groups from the outermost inwards; grouping and ungrouping convert
 * between the two. The collecting and remapping functions share one walk that visits a shape
 * before its children, and ids that a map does not name are kept, except for links to slides,
 * which are then removed. The remaining functions build new shapes, find connection sites, and
 * derive a layout or a name from what the shapes are.
 */
#include "model/shape/shape_tree.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "coremodel/geometry/rounding.hpp"
#include "model/table/table_ops.hpp"

namespace dravo {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

const ShapeGroup* as_group(const Shape& s) { return std::get_if<ShapeGroup>(&s.kind); }
ShapeGroup* as_group(Shape& s) { return std::get_if<ShapeGroup>(&s.kind); }

// EMU sums that cannot overflow: computed wide, then saturated.
std::int64_t sat(__int128 v) {
  // The limits are held in the wide type so that the clamp itself compares without narrowing.
  // Callers widen the first operand, which makes the whole sum wide: the largest 64-bit value plus
  // 1 arrives intact and comes back as the largest value instead of wrapping.
  constexpr __int128 lo = std::numeric_limits<std::int64_t>::min();
  constexpr __int128 hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(std::clamp(v, lo, hi));
}

// Brings an angle into a single turn: 370 gives 10, -30 gives 330 and 360 gives 0. `fmod` keeps
// the sign of its input, hence the correction for negative results. NaN passes through unchanged.
double reduce_degrees(double r) {
  double m = std::fmod(r, 360.0);
  if (m < 0) m += 360.0;
  if (m == 0) m = 0;  // -0 becomes 0
  return m;
}

// On success `groups` holds the groups around the shape, outermost first and without the shape
// itself, even if that is a group. A branch that does not contain the id removes its entry again,
// so a failed search leaves the vector as it was.
bool find_path(std::span<const Shape> shapes, NodeId id, std::vector<const Shape*>& groups) {
  for (const Shape& s : shapes) {
    if (s.id == id) return true;
    if (const ShapeGroup* g = as_group(s)) {
      groups.push_back(&s);
      if (find_path(g->children, id, groups)) return true;
      groups.pop_back();
    }
  }
  return false;
}

// Calls `f` on a shape before descending and looks for children only afterwards. `f` may change a
// shape's contents but must not add or remove elements of a list being walked, which would
// invalidate the loop. The same `f` object serves every level, so state it gathers carries
// through.
template <class F>
void for_each_shape(std::vector<Shape>& shapes, F&& f) {
  for (Shape& s : shapes) {
    f(s);
    if (ShapeGroup* g = as_group(s)) for_each_shape(g->children, f);
  }
}

template <class F>
void for_each_shape(std::span<const Shape> shapes, F&& f) {
  for (const Shape& s : shapes) {
    f(s);
    if (const ShapeGroup* g = as_group(s)) for_each_shape(std::span<const Shape>(g->children), f);
  }
}

// An id is looked up once and never followed further, so a map that swaps 1 and 2 works as
// intended.
void remap_media_id(std::uint32_t& id, const std::map<std::uint32_t, std::uint32_t>& map) {
  if (auto it = map.find(id); it != map.end()) id = it->second;
}

// Rewrites a link to a slide by id; false when the link must go.
bool remap_link(Hyperlink& link, const std::map<NodeId, NodeId>& map) {
  // Links that are not to a slide, or that name the slide by something other than its id, are kept
  // as they are.
  auto* ref = std::get_if<SlideRef>(&link.target);
  if (!ref) return true;
  auto* id = std::get_if<std::uint64_t>(ref);
  if (!id) return true;
  auto it = map.find(*id);
  if (it == map.end()) return false;
  *id = it->second;
  return true;
}

void remap_text_links(std::vector<TextParagraph>& paragraphs, const std::map<NodeId, NodeId>& map) {
  for (TextParagraph& p : paragraphs) {
    for (TextRun& r : p.runs) {
      // The first star opens the optional and the second the box inside it. Only the link goes;
      // the run and its text stay.
      if (r.hyperlink && !remap_link(**r.hyperlink, map)) r.hyperlink.reset();
    }
  }
}

void append_decimal(std::string& out, std::uint64_t v) {
  // The largest 64-bit value has 20 digits, so the conversion always fits and its error code needs
  // no check.
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

}  // namespace

// Returns a pointer into the caller's storage, valid until a list on the way to the shape is
// changed. Null means that no shape at any depth has the id.
const Shape* shape_tree_find(std::span<const Shape> shapes, NodeId id) {
  for (const Shape& s : shapes) {
    if (s.id == id) return &s;
    if (const ShapeGroup* g = as_group(s)) {
      if (const Shape* found = shape_tree_find(g->children, id)) return found;
    }
  }
  return nullptr;
}

// Tests all shapes of one level before it enters any group, unlike the const search. As ids are
// unique in the document, both arrive at the same shape.
Shape* shape_tree_find_mut(std::span<Shape> shapes, NodeId id) {
  for (Shape& s : shapes) {
    if (s.id == id) return &s;
  }
  for (Shape& s : shapes) {
    if (ShapeGroup* g = as_group(s)) {
      if (Shape* found = shape_tree_find_mut(g->children, id)) return found;
    }
  }
  return nullptr;
}

// Takes a child frame `c`, relative to the group's top left corner, into the space in which `g`
// lies. Flips come first and rotation second, and sizes are not scaled. With a group at x 100 and
// width 200, a child at x 10 and width 30 lands at 110, or at 260 if the group is flipped
// horizontally (100 + 200 - 10 - 30).
Transform group_child_frame(const Transform& c, const Transform& g) {
  Transform out = c;
  out.x = g.flip_h ? sat(__int128(g.x) + g.w - c.x - c.w) : sat(__int128(g.x) + c.x);
  out.y = g.flip_v ? sat(__int128(g.y) + g.h - c.y - c.h) : sat(__int128(g.y) + c.y);
  out.flip_h = g.flip_h != c.flip_h;
  out.flip_v = g.flip_v != c.flip_v;
  // One mirroring reverses the sense of a turn, so the child's angle changes sign; two mirrorings
  // cancel out in this respect.
  double r = (g.flip_h != g.flip_v) ? -c.rotation_deg : c.rotation_deg;
  // Without a turn the integer results stand, free of any rounding through double. With one, the
  // child's centre moves around the group's centre and the corner is derived from it again. A 100
  // by 100 group at the origin turned by 90 degrees takes a 20 by 20 child from (0, 0) to (80, 0):
  // its centre goes from (10, 10) to (90, 10).
  if (g.rotation_deg != 0) {  // NaN counts as turned
    const double theta = g.rotation_deg * kRadPerDeg;
    const double cs = std::cos(theta), sn = std::sin(theta);
    const double w = static_cast<double>(c.w), h = static_cast<double>(c.h);
    const double gx = static_cast<double>(g.x) + static_cast<double>(g.w) / 2;
    const double gy = static_cast<double>(g.y) + static_cast<double>(g.h) / 2;
    const double cx = static_cast<double>(out.x) + w / 2, cy = static_cast<double>(out.y) + h / 2;
    out.x = round_to_i64(cs * (cx - gx) - sn * (cy - gy) + gx - w / 2);
    out.y = round_to_i64(sn * (cx - gx) + cs * (cy - gy) + gy - h / 2);
    r += g.rotation_deg;
  }
  out.rotation_deg = reduce_degrees(r);
  return out;
}

// Each frame builds on the one before, so the last entry is the innermost group as it lies on the
// slide. `found` with no frames means a shape at the top level, which differs from an id that does
// not exist.
EnclosingFrames enclosing_group_frames(std::span<const Shape> shapes, NodeId id) {
  EnclosingFrames out;
  std::vector<const Shape*> groups;
  out.found = find_path(shapes, id, groups);
  if (!out.found) return out;
  for (const Shape* g : groups) {
    out.frames.push_back(out.frames.empty() ? g->transform : group_child_frame(g->transform, out.frames.back()));
  }
  return out;
}

std::optional<Transform> shape_frame_in_tree(std::span<const Shape> shapes, NodeId id) {
  EnclosingFrames enc = enclosing_group_frames(shapes, id);
  if (!enc.found) return std::nullopt;
  const Shape* s = shape_tree_find(shapes, id);
  if (!s) return std::nullopt;
  if (enc.frames.empty()) return s->transform;
  return group_child_frame(s->transform, enc.frames.back());
}

// Turns the four corners around the centre of the frame and takes their extremes. A frame of 100
// by 40 at the origin turned by 90 degrees spans 30 to 70 across and -30 to 70 down.
Bounds rotated_frame_bounds(const Transform& f) {
  const double w = static_cast<double>(f.w), h = static_cast<double>(f.h);
  const double cx = static_cast<double>(f.x) + w / 2, cy = static_cast<double>(f.y) + h / 2;
  const double theta = f.rotation_deg * kRadPerDeg;
  const double cs = std::cos(theta), sn = std::sin(theta);
  Bounds b{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
           -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (auto [dx, dy] : {std::pair{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}) {
    const double x = dx * cs - dy * sn + cx, y = dx * sn + dy * cs + cy;
    b.left = std::min(b.left, x);
    b.top = std::min(b.top, y);
    b.right = std::max(b.right, x);
    b.bottom = std::max(b.bottom, y);
  }
  return b;
}

// Works on the stored frames; rotation does not enter into it. The edges start at the opposite
// ends of the range so that the first shape replaces them, which is why an empty selection must
// return early.
Transform selection_bounds(std::span<const Shape> shapes) {
  if (shapes.empty()) return Transform{};
  std::int64_t left = std::numeric_limits<std::int64_t>::max(), top = left;
  std::int64_t right = std::numeric_limits<std::int64_t>::min(), bottom = right;
  for (const Shape& s : shapes) {
    const Transform& t = s.transform;
    left = std::min(left, t.x);
    top = std::min(top, t.y);
    right = std::max(right, sat(__int128(t.x) + t.w));
    bottom = std::max(bottom, sat(__int128(t.y) + t.h));
  }
  Transform out;
  out.x = left;
  out.y = top;
  out.w = sat(__int128(right) - left);
  out.h = sat(__int128(bottom) - top);
  return out;
}

// The id stays 0 and the name empty, so the caller has to assign an id before the shape joins a
// document.
Shape default_new_shape() {
  Shape s;
  s.fill = Fill{FillNone{}};
  s.line = Line{};
  s.line.fill = Fill{FillNone{}};
  s.line.width = 12700;
  s.line.dash = LineDash::solid;
  return s;
}

// Shapes at x 100 (width 50) and x 300 (width 20) give a group at x 100 of width 220, with the
// children moved to 0 and 200. The bounds must be taken before the children are shifted, as the
// shift is measured from them.
Shape new_group_shape(std::vector<Shape> children) {
  Shape group = default_new_shape();
  group.transform = selection_bounds(children);
  for (Shape& c : children) {
    c.transform.x = sat(__int128(c.transform.x) - group.transform.x);
    c.transform.y = sat(__int128(c.transform.y) - group.transform.y);
  }
  group.kind = ShapeGroup{std::move(children)};
  return group;
}

// Leaves the group untouched and returns copies with their ids. Only direct children get new
// frames: shapes deeper down are relative to their own group, which moves as a whole. A shape that
// is no group gives an empty list.
std::vector<Shape> ungroup_children(const Shape& group) {
  std::vector<Shape> out;
  const ShapeGroup* g = as_group(group);
  if (!g) return out;
  out.reserve(g->children.size());
  for (const Shape& c : g->children) {
    Shape copy = c;
    copy.transform = group_child_frame(c.transform, group.transform);
    out.push_back(std::move(copy));
  }
  return out;
}

Shape new_chart_shape(ChartShape chart, const Transform& frame) {
  Shape s = default_new_shape();
  s.transform = frame;
  s.kind = std::move(chart);
  return s;
}

Shape new_table_shape(std::size_t rows, std::size_t cols, const Transform& frame) {
  Shape s = default_new_shape();
  s.transform = frame;
  s.kind = new_table(rows, cols, frame.w, frame.h);
  return s;
}

// Only the size goes into the calculation, not the position or rotation of the shape. Kinds
// without a geometry of their own borrow the sites of a plain rectangle.
std::vector<ConnectionSite> shape_connection_sites(const Shape& s) {
  const double w = static_cast<double>(s.transform.w), h = static_cast<double>(s.transform.h);
  if (const auto* a = std::get_if<ShapeAuto>(&s.kind)) {
    AdjustMap adjust(a->adjust.begin(), a->adjust.end());
    return preset_sites(a->geometry, w, h, adjust);
  }
  if (!shape_takes_connectors(s)) return {};
  return preset_sites(Preset(PresetKind::rect), w, h, AdjustMap{});
}

bool shape_takes_connectors(const Shape& s) {
  return !std::holds_alternative<ShapeGroup>(s.kind) && !std::holds_alternative<Connector>(s.kind);
}

std::vector<NodeId> collect_connector_ids(std::span<const Shape> shapes) {
  std::vector<NodeId> out;
  for_each_shape(shapes, [&](const Shape& s) {
    if (std::holds_alternative<Connector>(s.kind)) out.push_back(s.id);
  });
  return out;
}

// Drops an end that is attached to the connector itself, to an id that is gone, or to a group or
// another connector. The ids are gathered first so that no walk is under way while connectors
// change. Returns the changed connectors, each once even if both ends were dropped.
std::vector<NodeId> detach_invalid_connector_ends(std::vector<Shape>& shapes) {
  std::vector<NodeId> changed;
  for (NodeId id : collect_connector_ids(shapes)) {
    Shape* s = shape_tree_find_mut(shapes, id);
    if (!s) continue;
    auto* c = std::get_if<Connector>(&s->kind);
    if (!c) continue;
    auto keeps = [&](const Attach& a) {
      if (a.shape == id) return false;
      const Shape* target = shape_tree_find(shapes, a.shape);
      return target && shape_takes_connectors(*target);
    };
    // Decide both ends before changing the connector.
    const bool drop_start = c->start && !keeps(*c->start);
    const bool drop_end = c->end && !keeps(*c->end);
    if (drop_start) c->start.reset();
    if (drop_end) c->end.reset();
    if (drop_start || drop_end) changed.push_back(id);
  }
  return changed;
}

// Raises `running` and never lowers it, so one variable can be carried through several shape
// lists.
void max_node_id(std::span<const Shape> shapes, NodeId& running) {
  for_each_shape(shapes, [&](const Shape& s) { running = std::max(running, s.id); });
}

// Lists ids in the order of first use, without repeats. The places visited here match those in
// `shape_tree_remap_media`; a new media reference has to be added to both, or a copied shape would
// keep an old id.
std::vector<std::uint32_t> collect_media_ids(std::span<const Shape> shapes) {
  std::vector<std::uint32_t> out;
  auto add = [&](std::uint32_t id) {
    if (std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  };
  for_each_shape(shapes, [&](const Shape& s) {
    if (const auto* p = std::get_if<ShapePicture>(&s.kind)) add(p->media);
    if (const auto* c = std::get_if<ShapeChart>(&s.kind); c && (*c)->workbook) add(*(*c)->workbook);
    if (const auto* m = std::get_if<MediaClip>(&s.kind)) {
      add(m->media);
      if (m->poster) add(*m->poster);
    }
  });
  return out;
}

// An end whose target is not in the map stays attached to its present shape.
void remap_connector_ends(std::vector<Shape>& shapes, const std::map<NodeId, NodeId>& map) {
  if (map.empty()) return;
  for_each_shape(shapes, [&](Shape& s) {
    auto* c = std::get_if<Connector>(&s.kind);
    if (!c) return;
    for (std::optional<Attach>* end : {&c->start, &c->end}) {
      if (!*end) continue;
      if (auto it = map.find((*end)->shape); it != map.end()) (*end)->shape = it->second;
    }
  });
}

void shape_tree_remap_media(std::vector<Shape>& shapes, const std::map<std::uint32_t, std::uint32_t>& map) {
  if (map.empty()) return;
  for_each_shape(shapes, [&](Shape& s) {
    if (auto* p = std::get_if<ShapePicture>(&s.kind)) remap_media_id(p->media, map);
    if (auto* c = std::get_if<ShapeChart>(&s.kind); c && (*c)->workbook) remap_media_id(*(*c)->workbook, map);
    if (auto* m = std::get_if<MediaClip>(&s.kind)) {
      remap_media_id(m->media, map);
      if (m->poster) remap_media_id(*m->poster, map);
    }
  });
}

// Has no shortcut for an empty map, unlike the two functions above: an unmapped slide id means the
// link is removed, so an empty map strips every link by slide id that is visited.
void shape_tree_remap_slide_links(std::vector<Shape>& shapes, const std::map<NodeId, NodeId>& map) {
  for_each_shape(shapes, [&](Shape& s) {
    if (s.click_action && !remap_link(*s.click_action, map)) s.click_action.reset();
    if (auto* a = std::get_if<ShapeAuto>(&s.kind); a && a->text) remap_text_links(a->text->paragraphs, map);
    if (auto* t = std::get_if<Table>(&s.kind)) {
      for (auto& row : t->cells) {
        for (TableCell& cell : row) remap_text_links(cell.text.paragraphs, map);
      }
    }
  });
}

// Looks at the top level only, and the order of the tests decides. A title with two bodies gives
// `twoContent`, a title with one gives `titleContent`, but a single subtitle outweighs them all.
// Chart and table placeholders do not count.
BuiltinLayout infer_layout_kind(std::span<const Shape> shapes) {
  int subtitle_like = 0, content = 0, title = 0;
  for (const Shape& s : shapes) {
    if (!s.placeholder) continue;
    switch (*s.placeholder) {
      case PlaceholderKind::centeredTitle:
      case PlaceholderKind::subtitle: ++subtitle_like; break;
      case PlaceholderKind::body:
      case PlaceholderKind::picture: ++content; break;
      case PlaceholderKind::title: ++title; break;
      default: break;
    }
  }
  if (subtitle_like >= 1) return BuiltinLayout::title;
  if (content >= 2) return BuiltinLayout::twoContent;
  if (content == 1) return BuiltinLayout::titleContent;
  if (title >= 1) return BuiltinLayout::titleOnly;
  return BuiltinLayout::blank;
}

// The placeholder role takes precedence over the kind, so a picture standing in a body placeholder
// is a "Content Placeholder".
std::string_view shape_kind_display_name(const Shape& s) {
  if (s.placeholder) {
    switch (*s.placeholder) {
      case PlaceholderKind::title:
      case PlaceholderKind::centeredTitle: return "Title";
      case PlaceholderKind::subtitle: return "Subtitle";
      case PlaceholderKind::body: return "Content Placeholder";
      case PlaceholderKind::picture: return "Picture Placeholder";
      case PlaceholderKind::chart: return "Chart Placeholder";
      case PlaceholderKind::table: return "Table Placeholder";
      case PlaceholderKind::dateTime: return "Date Placeholder";
      case PlaceholderKind::footer: return "Footer Placeholder";
      case PlaceholderKind::slideNumber: return "Slide Number Placeholder";
    }
  }
  struct Namer {
    const Shape& s;
    std::string_view operator()(const ShapeAuto& a) const {
      const bool no_fill = std::holds_alternative<FillNone>(s.fill);
      const bool no_line = std::holds_alternative<FillNone>(s.line.fill);
      // A text box is not a kind of its own; it is recognised as a plain rectangle with a text
      // body, no fill and no outline. Give it a fill and it takes the name of its preset.
      if (a.geometry.kind == PresetKind::rect && a.text && no_fill && no_line) return "TextBox";
      return a.geometry.is_custom() ? std::string_view("Freeform") : preset_display_name(a.geometry);
    }
    std::string_view operator()(const ShapePicture&) const { return "Picture"; }
    std::string_view operator()(const ShapeGroup&) const { return "Group"; }
    std::string_view operator()(const Connector& c) const {
      switch (c.kind) {
        case ConnectorKind::elbow: return "Elbow Connector";
        case ConnectorKind::curved: return "Curved Connector";
        case ConnectorKind::straight: break;
      }
      return c.head.is_plain() && c.tail.is_plain() ? "Straight Connector" : "Straight Arrow Connector";
    }
    std::string_view operator()(const Table&) const { return "Table"; }
    std::string_view operator()(const ShapeChart&) const { return "Chart"; }
    std::string_view operator()(const MediaClip& m) const { return m.kind == MediaKind::audio ? "Audio" : "Video"; }
  };
  return std::visit(Namer{s}, static_cast<const ShapeKind::variant&>(s.kind));
}

// Needs the final id, since the number becomes part of the name: a text box with id 7 becomes
// "TextBox 7". A name that is already set is never replaced.
void ensure_shape_name(Shape& s) {
  if (!s.name.empty()) return;
  s.name = shape_kind_display_name(s);
  s.name += ' ';
  append_decimal(s.name, s.id);
}

}  // namespace dravo
