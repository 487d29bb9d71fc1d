/*
 * Builds presentations, appends slides to them, resolves the layouts that slides use and checks
 * loaded documents. New and loaded presentations both start from presentation_with_size; loading
 * then replaces the parts the data gives and derives the id counter from the result. Loading
 * itself refuses nothing, so check_loaded_presentation has to be asked before the result is
 * installed. New slides and shapes draw their ids from next_id.
 */
#include "model/presentation/presentation.hpp"

#include <algorithm>
#include <span>
#include <tuple>

#include "model/design/layout_shapes.hpp"
#include "model/design/standard_records.hpp"
#include "model/presentation/presentation_checks.hpp"
#include "model/shape/group_depth.hpp"
#include "model/section/sections.hpp"

namespace dravo {

Presentation presentation_with_size(std::int64_t width, std::int64_t height) {
  Presentation p;
  p.slide_size = SlideSize{width, height};
  p.master = default_master(width, height);
  // The layouts are built on p.master, so the master has to be set before them.
  p.layouts = standard_layouts(p.master, width, height);
  return p;
}

Presentation new_presentation() {
  Presentation p = presentation_with_size(kDefaultSlideWidth, kDefaultSlideHeight);
  // A fresh counter starts at 1: three ids always fit.
  (void)add_layout_slide(p, LayoutKind{BuiltinLayout::title});
  return p;
}

Presentation presentation_from_data(PresentationData data) {
  const std::int64_t width = data.slide_size.width;
  const std::int64_t height = data.slide_size.height;
  // A new document of the size: the default master and, on it, the
  // standard layouts, which stay when the data gives no layouts (whatever
  // master it gives).
  Presentation p = presentation_with_size(width, height);
  if (data.master) p.master = std::move(*data.master);
  if (data.layouts) {
    // The given layouts first, then the built-in kinds they lack, on the
    // document's (possibly given) master.
    p.layouts = std::move(*data.layouts);
    for (Layout& standard : standard_layouts(p.master, width, height)) {
      // A given layout keeps the standard one of its kind out. An empty given list therefore ends
      // up with every standard layout, and one holding only the title layout gains the others.
      const bool present =
          std::any_of(p.layouts.begin(), p.layouts.end(), [&](const Layout& l) { return l.kind == standard.kind; });
      if (!present) p.layouts.push_back(std::move(standard));
    }
  }
  p.slides = std::move(data.slides);
  p.theme = std::move(data.theme);
  p.designs = std::move(data.designs);
  p.sections = std::move(data.sections);
  p.media = std::move(data.media.store);
  p.view = std::move(data.view);
  p.show_settings = std::move(data.show_settings);
  p.custom_shows = std::move(data.custom_shows);
  p.table_styles = std::move(data.table_styles);
  // Has to follow the moves above, because it walks the slides, master, layouts and designs as
  // they now stand. Computed earlier, it would miss ids, and the counter could hand out one
  // already in use.
  p.next_id = next_node_id_from_content(p);
  return p;
}

std::expected<NodeId, IdsExhausted> add_layout_slide(Presentation& p, const LayoutKind& kind) {
  // A kind the presentation does not list falls back to the standard layout, so a missing layout
  // does not stop the slide from being built.
  const Layout layout = clone_layout(p, kind);
  std::vector<Shape> shapes = shapes_from_layout(layout);
  for (Shape& s : header_footer_shapes(p.master.header_footer, kind, layout.placeholders, p.master.placeholders,
                                       p.slide_size.width, p.slide_size.height))
    shapes.push_back(std::move(s));

  // The slide and each of its shapes take one id; all must fit before any
  // is handed out.
  const std::size_t needed = 1 + shapes.size();
  // The ids left number kMaxNodeId - next_id + 1. The first test keeps that subtraction from
  // wrapping when the counter already stands past the maximum. With next_id at kMaxNodeId - 1 two
  // ids are left, so a slide with two shapes, which needs three, is refused.
  if (p.next_id > kMaxNodeId || kMaxNodeId - p.next_id + 1 < needed)
    return std::unexpected(IdsExhausted{IdsExhausted::Space::Node});

  Slide slide;
  // The slide is numbered before its shapes: in a new presentation it takes 1, its title 2 and its
  // subtitle 3, leaving next_id at 4.
  slide.id = *allocate_node_id(p.next_id);
  slide.layout = kind;
  for (Shape& s : shapes) (void)assign_shape_ids(p.next_id, s);
  slide.shapes = std::move(shapes);
  p.slides.push_back(std::move(slide));
  // validate_presentation wants the sections to hold every slide once in slide order, so they are
  // repaired after the new slide has joined the list.
  repair_sections(p.sections, p.slides);
  return p.slides.back().id;
}

// The result points into p.layouts and lasts only until that vector changes; clone_layout gives a
// copy that outlives it.
const Layout* find_layout(const Presentation& p, const LayoutKind& kind) {
  const auto index = find_layout_index(p.layouts, kind);
  return index ? &p.layouts[*index] : nullptr;
}

Layout clone_layout(const Presentation& p, const LayoutKind& kind) {
  if (const Layout* l = find_layout(p, kind)) return *l;
  return standard_layout(kind, p.master, p.slide_size.width, p.slide_size.height);
}

// Walks the slides in order and neither reads nor updates p.lookup, unlike slide_of_shape. The two
// pointers refer into the presentation, so they must not be kept across a change to its slides.
std::optional<SlideAndShape> find_shape_with_slide(const Presentation& p, NodeId shape) {
  for (const Slide& s : p.slides) {
    if (const Shape* found = shape_tree_find(s.shapes, shape)) return SlideAndShape{&s, found};
  }
  return std::nullopt;
}

// The same fallback as clone_layout, but with the layouts and master of the view. The fallback
// dereferences view.master, so the view must have one.
Layout layout_for_design(const PresentationDesign& view, const LayoutKind& kind, std::int64_t width,
                         std::int64_t height) {
  if (const Layout* l = find_layout_in_design(view, kind)) return *l;
  return standard_layout(kind, *view.master, width, height);
}

Layout slide_layout(const Presentation& p, const Slide& slide) {
  return layout_for_design(slide_design_refs(p, slide), slide.layout, p.slide_size.width, p.slide_size.height);
}

// Nothing is reserved: two calls with no design added between them give the same id.
std::expected<std::uint32_t, IdsExhausted> next_design_id(const Presentation& p) {
  std::vector<std::uint32_t> ids;
  ids.reserve(p.designs.size());
  for (const Design& d : p.designs) ids.push_back(d.id);
  return next_design_id(std::span<const std::uint32_t>(ids));
}

std::expected<void, IdsExhausted> assign_shape_ids(Presentation& p, Shape& shape) {
  return assign_shape_ids(p.next_id, shape);
}

NodeId reserve_shape_id(Presentation& p, NodeId id) { return reserve_node_id(p.next_id, id); }

std::expected<void, ModelError> validate_presentation(const Presentation& p) {
  // The explicit template argument selects the template in presentation_checks.hpp. A plain call
  // would prefer this non-template overload and recurse without end.
  return validate_presentation<Presentation>(p);
}

namespace {

// "group {} is nested deeper than 25 levels" for the first such group of the
// slides, the master, the layouts and the designs, or none.
std::optional<std::string> check_group_depth(const Presentation& p) {
  std::optional<NodeId> deep;
  // After the first hit the remaining calls do nothing, so the order of the calls below decides
  // which group is reported.
  auto look = [&](const std::vector<Shape>& shapes) {
    if (!deep) deep = first_group_deeper_than(shapes, kMaxGroupDepth);
  };
  for (const Slide& s : p.slides) look(s.shapes);
  look(p.master.shapes);
  for (const Layout& l : p.layouts) look(l.shapes);
  for (const Design& d : p.designs) {
    look(d.master.shapes);
    for (const Layout& l : d.layouts) look(l.shapes);
  }
  if (!deep) return std::nullopt;
  return "group " + presentation_detail::decimal(*deep) + " is nested deeper than " +
         presentation_detail::decimal(kMaxGroupDepth) + " levels";
}

}  // namespace

std::optional<std::string> check_loaded_presentation(const Presentation& p) {
  // Ids are checked first, so that a slide or group id named in a later message stands for a
  // single node.
  if (auto fault = check_document_node_ids(p)) return fault;
  if (auto fault = check_group_depth(p)) return fault;
  if (auto valid = validate_presentation(p); !valid) return model_error_message(valid.error());
  return std::nullopt;
}

}  // namespace dravo

namespace dravo::json {

void Codec<Presentation>::write(std::string& out, const Presentation& v) {
  // The master and the layouts are always there, so always written.
  static constexpr auto fields = presentation_fields<Presentation>([](auto f) { return f; });
  detail::write_record(out, v, fields);
}

}  // namespace dravo::json
