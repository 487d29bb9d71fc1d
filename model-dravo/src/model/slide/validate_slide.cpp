/*
 * Looks for the first fault in a slide's content and words it for the user of the model. The
 * checks run from transition to tables, connectors and animations, each returning a message or
 * nothing, and the entry point adds the slide id to the first message and stops. Shapes are looked
 * up by id through the whole tree, so groups are covered at any depth.
 */
#include "model/slide/validate_slide.hpp"

#include <algorithm>
#include <charconv>

#include "model/animation/animation_rules.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/table/table_check.hpp"

namespace dravo {
namespace {

std::string decimal(std::uint64_t v) {
  // The largest 64-bit value has 20 digits, so 24 characters suffice and the error code needs no
  // check. to_chars writes no terminator, hence the string is built from the start and end
  // pointers.
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Walks depth first in list order, so a table inside a group is reported before a faulty one in a
// later sibling.
std::optional<std::string> check_tables(std::span<const Shape> shapes) {
  for (const Shape& s : shapes) {
    if (const auto* t = std::get_if<Table>(&s.kind)) {
      if (auto r = check_table(*t); !r) return "table " + decimal(s.id) + ": " + r.error();
    }
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind)) {
      if (auto f = check_tables(g->children)) return f;
    }
  }
  return std::nullopt;
}

std::optional<std::string> check_connectors(std::span<const Shape> shapes) {
  for (NodeId id : collect_connector_ids(shapes)) {
    const Shape* s = shape_tree_find(shapes, id);
    const auto* c = s ? std::get_if<Connector>(&s->kind) : nullptr;
    if (!c) continue;
    for (const std::optional<Attach>* end : {&c->start, &c->end}) {
      if (!*end) continue;
      const NodeId target = (*end)->shape;
      // A connector attached to itself is treated like one whose target is missing, without asking
      // whether its kind takes connectors: connector 6 with an end on shape 6 gives the "cannot
      // take it" message.
      const Shape* t = target == id ? nullptr : shape_tree_find(shapes, target);
      if (!t || !shape_takes_connectors(*t))
        return "connector " + decimal(id) + " is attached to shape " + decimal(target) + ", which cannot take it";
    }
  }
  return std::nullopt;
}

// Null means either that no shape has the id or that the shape is no media clip; callers that must
// tell these apart look the shape up first.
const MediaClip* media_of(std::span<const Shape> shapes, NodeId id) {
  const Shape* s = shape_tree_find(shapes, id);
  return s ? std::get_if<MediaClip>(&s->kind) : nullptr;
}

std::optional<std::string> check_animations(std::span<const Shape> shapes, std::span<const Animation> animations) {
  for (std::size_t i = 0; i < animations.size(); ++i) {
    const Animation& a = animations[i];
    const std::string id = decimal(a.id);
    // Compares only with earlier entries, so of two animations with id 4 the second raises the
    // fault. The work grows with the square of the list length.
    const bool repeated = std::any_of(animations.begin(), animations.begin() + static_cast<std::ptrdiff_t>(i),
                                      [&](const Animation& b) { return b.id == a.id; });
    if (repeated) return "animation id " + id + " is used twice";
    if (auto m = check_animation(a)) return "animation " + id + ": " + *m;
    if (!shape_tree_find(shapes, a.shape))
      return "animation " + id + " targets shape " + decimal(a.shape) + ", which is not on the slide";
    // The target is known to exist by now, so a null clip here can only mean the wrong kind of
    // shape.
    if (a.kind == AnimationKind::media && !media_of(shapes, a.shape))
      return "media animation " + id + " targets shape " + decimal(a.shape) + ", which is no audio/video";
    if (!a.start_on) continue;
    // A plain number is the id of the shape whose click starts the animation; it only has to
    // exist, whatever its kind.
    if (const auto* click = std::get_if<std::uint64_t>(&*a.start_on)) {
      if (!shape_tree_find(shapes, *click))
        return "animation " + id + " is triggered by shape " + decimal(*click) + ", which is not on the slide";
      continue;
    }
    const auto& bm = std::get<StartOnBookmark>(*a.start_on);
    const MediaClip* clip = media_of(shapes, bm.shape);
    // Names are compared exactly, case included. A missing shape, a shape that is no clip and an
    // unknown name all give the one message below.
    const bool found = clip && std::any_of(clip->bookmarks.begin(), clip->bookmarks.end(),
                                           [&](const Bookmark& b) { return b.name == bm.name; });
    if (!found)
      return "animation " + id + " is triggered by bookmark " + bm.name + " of shape " + decimal(bm.shape) +
             ", which does not exist";
  }
  return std::nullopt;
}

}  // namespace

// The order of the checks decides which fault is seen when a slide has several; the tests rely on
// it.
std::optional<SlideFault> validate_slide_content(NodeId slide, const std::optional<Transition>& transition,
                                                 std::span<const Shape> shapes,
                                                 std::span<const Animation> animations) {
  auto fault = [&](std::string m) { return SlideFault{slide, std::move(m)}; };
  if (transition) {
    if (auto m = check_transition(*transition)) return fault(*m);
  }
  if (auto m = check_tables(shapes)) return fault(*m);
  if (auto m = check_connectors(shapes)) return fault(*m);
  if (auto m = check_animations(shapes, animations)) return fault(*m);
  return std::nullopt;
}

}  // namespace dravo
