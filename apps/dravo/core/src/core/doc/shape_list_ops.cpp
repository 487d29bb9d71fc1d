/*
 * Edits shape and slide lists in place and repairs glued connectors once a slide has changed. List
 * operations that concern groups work on each nested list separately, so a shape never leaves its
 * parent. The connector repair compares the slide with its copy from before the edit: it first
 * decides for each connector which ends to release and whether to lay it out again, then applies
 * the releases, then the layouts. It needs the copy to be taken before any change, since frames,
 * kinds and connection sites are all compared against it.
 */
#include "core/doc/shape_list_ops.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/connector/attach.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/slide/slide_ops.hpp"

namespace dravo::core {
namespace {

// Casting a double outside the int64 range is undefined, so NaN becomes 0 and both limits are
// tested first. The upper literal rounds to 2^63 as a double, which is why the test is >= and not
// >.
std::int64_t round_saturating(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  if (r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

bool listed(const Shape& s, const std::set<NodeId>& ids) { return ids.contains(s.id); }

bool same_frame(const std::optional<Transform>& a, const std::optional<Transform>& b) {
  // Two absent frames count as equal; one absent frame is a difference.
  if (!a || !b) return !a && !b;
  // Rotation compares by value: a NaN never equals itself.
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h && a->rotation_deg == b->rotation_deg &&
         a->flip_h == b->flip_h && a->flip_v == b->flip_v;
}

const Connector* connector_of(const Slide& slide, NodeId id) {
  const Shape* s = find_shape_in_slide(slide, id);
  return s ? std::get_if<Connector>(&s->kind) : nullptr;
}

Connector* connector_of(Slide& slide, NodeId id) {
  Shape* s = shape_tree_find_mut(slide.shapes, id);
  return s ? std::get_if<Connector>(&s->kind) : nullptr;
}

// The glued shape moved with the connector by the same offset, unchanged in
// itself.
bool moved_together(const Slide& before, const Slide& after, NodeId glued, const Transform& c0, const Transform& c1) {
  const Shape* s0 = find_shape_in_slide(before, glued);
  const Shape* s1 = find_shape_in_slide(after, glued);
  const auto f0 = shape_frame_in_slide(before, glued);
  const auto f1 = shape_frame_in_slide(after, glued);
  if (!s0 || !s1 || !f0 || !f1) return false;
  if (!(s0->kind == s1->kind)) return false;
  if (f0->w != f1->w || f0->h != f1->h || !(f0->rotation_deg == f1->rotation_deg) || f0->flip_h != f1->flip_h ||
      f0->flip_v != f1->flip_v)
    return false;
  // Compares offsets, not positions: a connector going from x 100 to 107 matches a shape going
  // from 1000 to 1007.
  return f1->x - f0->x == c1.x - c0.x && f1->y - f0->y == c1.y - c0.y;
}

}  // namespace

void remove_empty_groups(std::vector<Shape>& shapes) {
  for (Shape& s : shapes)
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) remove_empty_groups(g->children);
  // Runs after the children were handled, so a group whose last members were just removed is
  // already empty here and goes too.
  std::erase_if(shapes, [](const Shape& s) {
    const auto* g = std::get_if<ShapeGroup>(&s.kind);
    return g && g->children.empty();
  });
}

std::pair<std::vector<Shape>, std::vector<Shape>> partition_selected(std::vector<Shape> shapes,
                                                                     const std::set<NodeId>& ids) {
  std::pair<std::vector<Shape>, std::vector<Shape>> out;
  for (Shape& s : shapes) (listed(s, ids) ? out.first : out.second).push_back(std::move(s));
  return out;
}

void reorder_shapes(std::vector<Shape>& shapes, const std::set<NodeId>& ids, ZOrderOp op) {
  for (Shape& s : shapes)
    if (auto* g = std::get_if<ShapeGroup>(&s.kind)) reorder_shapes(g->children, ids, op);
  switch (op) {
    case ZOrderOp::bringForward:
      // Walks from the top down so that neighbouring listed shapes move one step as a block. With
      // A and B listed in ABC, B passes C to give ACB, then A passes C to give CAB. A listed shape
      // already on top stays.
      for (std::size_t i = shapes.size(); i-- > 1;)
        if (listed(shapes[i - 1], ids) && !listed(shapes[i], ids)) std::swap(shapes[i - 1], shapes[i]);
      break;
    case ZOrderOp::sendBackward:
      // The mirror image, walking from the bottom up: with B and C listed, ABC becomes BAC and
      // then BCA.
      for (std::size_t i = 1; i < shapes.size(); ++i)
        if (listed(shapes[i], ids) && !listed(shapes[i - 1], ids)) std::swap(shapes[i - 1], shapes[i]);
      break;
    case ZOrderOp::bringToFront:
    case ZOrderOp::sendToBack: {
      // Partitioning keeps the relative order within both halves, so bringing A and C of ABCD to
      // the front gives BDAC.
      auto [chosen, others] = partition_selected(std::move(shapes), ids);
      auto& first = op == ZOrderOp::sendToBack ? chosen : others;
      auto& second = op == ZOrderOp::sendToBack ? others : chosen;
      shapes = std::move(first);
      for (Shape& s : second) shapes.push_back(std::move(s));
      break;
    }
  }
}

Transform crop_picture_frame(const Transform& frame, const Crop& from, const Crop& to) {
  const double vx = 1 - from.left - from.right;
  const double vy = 1 - from.top - from.bottom;
  // Written as !(v > 0) so that a NaN also returns the frame unchanged, and the divisions below
  // never see zero.
  if (!(vx > 0) || !(vy > 0)) return frame;
  const double full_w = static_cast<double>(frame.w) / vx;
  const double full_h = static_cast<double>(frame.h) / vy;
  Transform out = frame;
  // Steps back to the left edge of the uncropped picture, then in by the new crop. A frame at x
  // 25, width 75 and left crop 0.25 has a full width of 100; with the crop removed it lands at x
  // 0, width 100.
  out.x = round_saturating(static_cast<double>(frame.x) - from.left * full_w + to.left * full_w);
  out.y = round_saturating(static_cast<double>(frame.y) - from.top * full_h + to.top * full_h);
  // Crops that add up to more than 1 would give a negative size, so it stops at 0.
  out.w = std::max<std::int64_t>(0, round_saturating((1 - to.left - to.right) * full_w));
  out.h = std::max<std::int64_t>(0, round_saturating((1 - to.top - to.bottom) * full_h));
  return out;
}

void remove_animations_with_id(std::vector<Animation>& animations, NodeId id) {
  std::erase_if(animations, [&](const Animation& a) { return a.id == id; });
}

void remove_slides_in_set(std::vector<Slide>& slides, const std::set<NodeId>& ids) {
  std::erase_if(slides, [&](const Slide& s) { return ids.contains(s.id); });
}

bool glued_shape_changed(const Slide& before, const Slide& after, NodeId shape) {
  const Shape* s0 = find_shape_in_slide(before, shape);
  const Shape* s1 = find_shape_in_slide(after, shape);
  if (!s0 && !s1) return false;
  // A shape that appeared or vanished counts as changed; one absent from both copies, handled
  // above, does not.
  if (!s0 || !s1) return true;
  if (!same_frame(shape_frame_in_slide(before, shape), shape_frame_in_slide(after, shape))) return true;
  // Catches edits that leave the frame alone but move the points a connector can attach to.
  return shape_connection_sites(*s0) != shape_connection_sites(*s1);
}

void reroute_connectors_after_edit(const Slide& before, Slide& after) {
  // Comes first so that an end it cuts makes the connector differ from its old copy, which marks
  // it as edited and gets it laid out again.
  detach_invalid_connector_ends(after);
  struct Cut {
    NodeId id;
    bool start;
    bool end;
  };
  std::vector<Cut> cuts;
  std::vector<NodeId> reroute;
  for (NodeId c : slide_connector_ids(after)) {
    const Connector* now = connector_of(after, c);
    if (!now) continue;
    const Connector* was = connector_of(before, c);
    const bool edited = !was || !(*was == *now);
    const auto frame0 = shape_frame_in_slide(before, c);
    const auto frame1 = shape_frame_in_slide(after, c);
    // Only a connector whose own data is unchanged counts as moved; an edited one goes straight to
    // the layout list and keeps its glue.
    const bool moved = !edited && !same_frame(frame0, frame1);
    const bool start_changed = now->start && glued_shape_changed(before, after, now->start->shape);
    const bool end_changed = now->end && glued_shape_changed(before, after, now->end->shape);
    if (moved) {
      if (!now->start && !now->end) continue;
      // An end is released only if its shape stayed as it was. If just one of the two shapes
      // changed, the other end is cut and the connector is still laid out again.
      const bool cut_start = now->start && !start_changed;
      const bool cut_end = now->end && !end_changed;
      if (cut_start || cut_end) cuts.push_back(Cut{c, cut_start, cut_end});
      bool together = frame0.has_value() && frame1.has_value();
      if (together && now->start) together = moved_together(before, after, now->start->shape, *frame0, *frame1);
      if (together && now->end) together = moved_together(before, after, now->end->shape, *frame0, *frame1);
      // Everything shifted by the same offset, so the existing route still fits and a new layout
      // is skipped.
      if (together) continue;
    }
    if (edited || start_changed || end_changed) reroute.push_back(c);
  }
  // Cuts are applied before any layout so that routing sees only the ends that remain glued.
  for (const Cut& cut : cuts) {
    Connector* c = connector_of(after, cut.id);
    if (!c) continue;
    if (cut.start) c->start.reset();
    if (cut.end) c->end.reset();
  }
  for (NodeId c : reroute) (void)reroute_connector(after.shapes, c);
}

}  // namespace dravo::core
