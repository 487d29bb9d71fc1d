/*
 * Shared building blocks for commands that edit shapes: they validate a selection, resize or
 * restyle whole shape trees, read the numbers at the end of names and limit group nesting. The
 * check functions only read and report through std::expected, so a caller can run them before it
 * changes anything. The scaling, styling and name functions recurse through groups and rely on the
 * nesting limit the depth checks enforce.
 */
#include "core/doc/shape_edits.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include "base/try.hpp"
#include "coremodel/geometry/rounding.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/group_depth.hpp"
#include "model/table/table_ops.hpp"

namespace dravo::core {
namespace {

CoreError too_deep() { return invalid_command("groups nest at most " + decimal(kMaxGroupDepth) + " levels deep"); }

// Goes through double and saturates, so an oversized product ends at the int64 limit instead of
// overflowing.
std::int64_t scaled(std::int64_t v, double f) { return round_saturating<std::int64_t>(static_cast<double>(v) * f); }

}  // namespace

std::expected<NodeId, CoreError> check_arrangement(const Presentation& p, const std::vector<NodeId>& shapes) {
  const std::vector<NodeId> slides = TRY(shape_slide_ids(p, shapes));
  if (slides.size() != 1) return std::unexpected(invalid_command("shapes must be on one slide"));
  const Slide* slide = find_slide(p, slides.front());
  if (!slide) return std::unexpected(error::UnknownSlide{slides.front()});
  const std::set<NodeId> listed(shapes.begin(), shapes.end());
  // A set drops repeats, so a smaller size than the input means some id was given twice.
  if (listed.size() != shapes.size()) return std::unexpected(invalid_command("a shape is listed twice"));
  for (NodeId id : shapes) {
    // Only the slide's own list is searched; an id on this slide that is missing there must belong
    // to a group member.
    const bool top = std::any_of(slide->shapes.begin(), slide->shapes.end(), [&](const Shape& s) { return s.id == id; });
    if (!top) return std::unexpected(invalid_command("shapes must not be inside a group"));
  }
  return slide->id;
}

void scale_group_children(std::vector<Shape>& children, double sx, double sy) {
  for (Shape& c : children) {
    Transform& t = c.transform;
    t.x = scaled(t.x, sx);
    t.y = scaled(t.y, sy);
    t.w = scaled(t.w, sx);
    t.h = scaled(t.h, sy);
    // Must follow the scaling of t.w and t.h, because the grid is spread over the new size.
    if (auto* table = std::get_if<Table>(&c.kind)) table_grid_resize(*table, t.w, t.h);
    // Groups nest at most kMaxGroupDepth levels, which bounds the recursion.
    if (auto* g = std::get_if<ShapeGroup>(&c.kind)) scale_group_children(g->children, sx, sy);
  }
}

void apply_shape_style(Shape& shape, const Clearable<Fill>& fill, const Clearable<Line>& line) {
  if (auto* g = std::get_if<ShapeGroup>(&shape.kind)) {
    for (Shape& member : g->children) apply_shape_style(member, fill, line);
    return;
  }
  // Two optional layers: the outer one says whether to touch the fill, the inner one whether there
  // is a value or a clear.
  if (fill) shape.fill = *fill ? **fill : Fill{FillNone{}};
  if (line) {
    if (*line) {
      shape.line = **line;
    } else {
      shape.line = Line{};
      shape.line.fill = Fill{FillNone{}};
      shape.line.width = 12700;
      shape.line.compound = CompoundLine::single;
      shape.line.dash = LineDash::solid;
    }
  }
}

std::optional<std::uint32_t> name_number(std::string_view name) {
  const std::size_t space = name.rfind(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view digits = name.substr(space + 1);
  // std::from_chars takes no plus sign, so one is stripped here: "Box +5" gives 5, while "Box ++5"
  // fails the digit test below.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  std::uint32_t v = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // Rejects trailing text such as "Box 5a" and numbers beyond 32 bits; neither counts as a
  // numbered name.
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return v;
}

void max_name_number(const std::vector<Shape>& shapes, std::uint32_t& running) {
  for (const Shape& s : shapes) {
    if (auto n = name_number(s.name)) running = std::max(running, *n);
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) max_name_number(g->children, running);
  }
}

std::expected<void, CoreError> check_new_group_depth(const NewShape& shape) {
  // Walked with an explicit stack: the description comes from the page.
  std::vector<std::pair<const NewShape*, std::size_t>> todo{{&shape, 0}};
  while (!todo.empty()) {
    auto [s, depth] = todo.back();
    todo.pop_back();
    const auto* g = std::get_if<NewShapeGroup>(&s->kind);
    if (!g) continue;
    // depth counts the groups around s, so s itself sits at level depth + 1; a group with no
    // children is still counted.
    if (depth + 1 > kMaxGroupDepth) return std::unexpected(too_deep());
    for (const NewShape& c : g->children) todo.emplace_back(&c, depth + 1);
  }
  return {};
}

std::expected<void, CoreError> check_group_depth(const std::vector<Shape>& shapes) {
  if (group_depth(shapes) > kMaxGroupDepth) return std::unexpected(too_deep());
  return {};
}

}  // namespace dravo::core
