#include "pptx/shapes/shape_tree_read.hpp"

#include <memory>
#include <utility>
#include <variant>

#include "pptx/drawing/xfrm.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/shapes/auto_shape_read.hpp"
#include "pptx/shapes/graphic_frame_read.hpp"
#include "pptx/shapes/picture_read.hpp"
#include "pptx/shapes/shape_frame_read.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

// The child space of a group whose frame (already mapped) is `frame`.
GroupSpace child_space(const XfrmData& x, const Transform& frame) {
  GroupSpace g;
  g.off_x = x.child_offset ? x.child_offset->first : x.x;
  g.off_y = x.child_offset ? x.child_offset->second : x.y;
  std::int64_t ext_x = x.child_extent ? x.child_extent->first : x.cx;
  std::int64_t ext_y = x.child_extent ? x.child_extent->second : x.cy;
  g.scale_x = ext_x > 0 ? static_cast<double>(frame.w) / static_cast<double>(ext_x) : 1.0;
  g.scale_y = ext_y > 0 ? static_cast<double>(frame.h) / static_cast<double>(ext_y) : 1.0;
  return g;
}

XfrmData group_xfrm(const XmlElement& grp, WarningSink& sink) {
  const XmlElement* sp_pr = ooxml::xml_child(grp, "grpSpPr");
  const XmlElement* xfrm = sp_pr ? ooxml::xml_child(*sp_pr, "xfrm") : nullptr;
  return xfrm ? read_xfrm(*xfrm, &sink) : XfrmData{};
}

// One element of a tree being read: its children from `pos` on go to
// `out`. A kept group becomes `group` with `out` as its members; anything
// else (the tree itself, an alternate-content branch, a group flattened
// past the depth limit) hands its shapes on to the element below it.
struct Level {
  const XmlElement* tree = nullptr;
  std::size_t pos = 0;
  GroupSpace space;
  std::size_t depth = 0;  // kept groups around and including this one
  std::vector<Shape> out;
  std::optional<Shape> group;   // a kept group
  const XmlElement* group_element = nullptr;
};

std::optional<Shape> read_graphic_frame(ReadContext& ctx, const XmlElement& el, const GroupSpace& space,
                                        const ShapeTreeContext& tree_ctx) {
  const XmlElement* data = ooxml::xml_find_descendant(el, "graphicData");
  std::optional<std::string_view> uri = data ? ooxml::xml_attr(*data, "uri") : std::nullopt;
  if (uri && uri->ends_with("/table")) return read_table_frame(ctx, el, space, tree_ctx);
  if (uri && uri->ends_with("/chart")) return read_chart_frame(ctx, el, space, tree_ctx);
  warnings_push(ctx.warnings, NewWarning("pptx.shape.graphicFrames"));
  return std::nullopt;
}

bool is_placeholder_element(const XmlElement& el) {
  const XmlElement* nv = first_nv_element(el);
  const XmlElement* nv_pr = nv ? ooxml::xml_child(*nv, "nvPr") : nullptr;
  return nv_pr && ooxml::xml_child(*nv_pr, "ph");
}

// The tree reader; with `skip_placeholders` the placeholders among the
// tree's own children are passed over.
std::vector<Shape> read_tree(ReadContext& ctx, const XmlElement& tree, const GroupSpace& space,
                             const ShapeTreeContext& tree_ctx, bool skip_placeholders) {
  // An explicit stack rather than recursion: the XML may nest groups and
  // alternate content as deep as the parser allows.
  std::vector<Level> stack;
  stack.push_back(Level{.tree = &tree, .space = space});
  while (true) {
    Level& top = stack.back();
    const XmlElement* el = nullptr;
    while (top.pos < top.tree->children.size() && !el) el = top.tree->children[top.pos++].element();
    if (!el) {
      if (stack.size() == 1) break;
      Level done = std::move(stack.back());
      stack.pop_back();
      std::vector<Shape>& into = stack.back().out;
      if (done.group) {
        std::get<ShapeGroup>(done.group->kind).children = std::move(done.out);
        into.push_back(apply_shape_nv_props(std::move(*done.group), *done.group_element, ctx.warnings));
      } else {
        for (Shape& s : done.out) into.push_back(std::move(s));
      }
      continue;
    }
    if (skip_placeholders && stack.size() == 1 && is_placeholder_element(*el)) continue;
    const std::string& name = el->name;
    std::optional<Shape> shape;
    if (name == "sp") {
      shape = read_auto_shape(ctx, *el, top.space, tree_ctx);
    } else if (name == "pic") {
      shape = read_picture(ctx, *el, top.space, tree_ctx);
    } else if (name == "cxnSp") {
      shape = read_connector(ctx, *el, top.space, tree_ctx);
    } else if (name == "graphicFrame") {
      shape = read_graphic_frame(ctx, *el, top.space, tree_ctx);
    } else if (name == "contentPart") {
      warnings_push(ctx.warnings, NewWarning("pptx.shape.ink"));
    } else if (name == "AlternateContent") {
      const XmlElement* branch = ooxml::xml_child(*el, "Fallback");
      if (!branch) branch = ooxml::xml_child(*el, "Choice");
      if (branch) stack.push_back(Level{.tree = branch, .space = top.space, .depth = top.depth});
      continue;  // `top` may dangle now
    } else if (name == "grpSp") {
      XfrmData x = group_xfrm(*el, ctx.warnings);
      Transform frame = map_frame(x, top.space);
      GroupSpace inner = child_space(x, frame);
      if (top.depth < kMaxGroupDepth) {
        Shape g = start_shape(*el, "nvGrpSpPr");
        g.transform = frame;
        g.kind = ShapeGroup{};
        stack.push_back(Level{.tree = el, .space = inner, .depth = top.depth + 1, .group = std::move(g),
                              .group_element = el});
      } else {
        // Too deep for the model: the members join the enclosing group,
        // placed where this group's frame puts them.
        warnings_push(ctx.warnings, NewWarning("pptx.shape.elementDropped").with_param("name", "grpSp"));
        inner.base_x = static_cast<double>(frame.x);
        inner.base_y = static_cast<double>(frame.y);
        stack.push_back(Level{.tree = el, .space = inner, .depth = top.depth});
      }
      continue;
    } else if (name == "nvGrpSpPr" || name == "grpSpPr" || name == "extLst") {
      // the group's own properties, read with the group
    } else {
      warnings_push(ctx.warnings,
                    NewWarning("pptx.shape.elementDropped").with_param("name", ooxml::xml_qualified_name(*el)));
    }
    if (shape) top.out.push_back(apply_shape_nv_props(std::move(*shape), *el, ctx.warnings));
  }
  return std::move(stack.front().out);
}

}  // namespace

std::vector<Shape> read_shape_tree(ReadContext& ctx, const XmlElement& tree, const GroupSpace& space,
                                   const ShapeTreeContext& tree_ctx) {
  return read_tree(ctx, tree, space, tree_ctx, false);
}

std::vector<Shape> read_design_shape_tree(ReadContext& ctx, std::string_view part, const XmlElement& sp_tree,
                                          const ColorMap& color_map) {
  // The placeholders are read as placeholder definitions elsewhere.
  ShapeTreeContext tree_ctx{.layout = Layout{.kind = BuiltinLayout::blank}, .slide_layout = std::nullopt,
                            .part = std::string(part), .color_map = color_map};
  std::vector<Shape> shapes = read_tree(ctx, sp_tree, GroupSpace{}, tree_ctx, true);

  RidLinkResolver resolver = rid_link_resolver(ctx.package, std::string(part));
  for_each_hyperlink(shapes, [&](std::optional<Hyperlink>& slot) { resolve_rid_link(resolver, ctx.warnings, slot); });

  ShapeIdMap ids;
  for (Shape& s : shapes) renumber_shape(ctx.presentation, s, ids);
  if (remap_connector_attachments(shapes, ids))
    warnings_push(ctx.warnings, NewWarning("pptx.connector.missingShapes"));
  return shapes;
}

void renumber_shape(Presentation& presentation, Shape& shape, ShapeIdMap& ids) {
  // Depth first with an explicit stack, the group before its members.
  std::vector<Shape*> stack{&shape};
  while (!stack.empty()) {
    Shape* s = stack.back();
    stack.pop_back();
    NodeId old = s->id;
    s->id = presentation.next_id++;
    ensure_shape_name(*s);
    if (old != 0 && old <= 0xFFFFFFFFull) ids.try_emplace(static_cast<std::uint32_t>(old), s->id);
    if (auto* g = std::get_if<ShapeGroup>(&s->kind))
      for (auto it = g->children.rbegin(); it != g->children.rend(); ++it) stack.push_back(&*it);
  }
}

}  // namespace dravo::pptx
