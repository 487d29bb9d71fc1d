/*
 * Fits shapes, master and layouts to a new slide size, either by one factor about the slide centre
 * or by separate factors per axis. Fitting the design only computes a new master and layouts from
 * a const presentation; installing them is a separate step that swaps them in and hands back the
 * old values for undo. Both scaling modes share the handling of nested contents, which expects the
 * shape's own frame to have been scaled already.
 */
#include "core/doc/slide_size.hpp"

#include <algorithm>
#include <utility>

#include "model/design/standard_records.hpp"
#include "coremodel/geometry/rounding.hpp"
#include "model/table/table_ops.hpp"

namespace dravo::core {
namespace {

std::int64_t scaled(std::int64_t v, double f) { return round_saturating<std::int64_t>(static_cast<double>(v) * f); }

// A frame moved and sized about the slide centres; rotation and flips stay.
void scale_frame_about_centre(Transform& t, double f, std::int64_t w0, std::int64_t h0, std::int64_t w1,
                              std::int64_t h1) {
  // Scales the distance from the old centre and adds it to the new one. With widths 1000 and 2000
  // and factor 1, x 400 lies 100 left of the old centre and becomes 900, again 100 left of the new
  // one.
  t.x = round_saturating<std::int64_t>((static_cast<double>(t.x) - static_cast<double>(w0) * 0.5) * f +
                                       static_cast<double>(w1) * 0.5);
  t.y = round_saturating<std::int64_t>((static_cast<double>(t.y) - static_cast<double>(h0) * 0.5) * f +
                                       static_cast<double>(h1) * 0.5);
  t.w = scaled(t.w, f);
  t.h = scaled(t.h, f);
}

void scale_frame(Transform& t, double fx, double fy) {
  t.x = scaled(t.x, fx);
  t.y = scaled(t.y, fy);
  t.w = scaled(t.w, fx);
  t.h = scaled(t.h, fy);
}

// What a shape's kind adds to its scaled frame: members of a group follow
// it, a table's grid is spread over the new frame.
void scale_contents(Shape& shape, double fx, double fy) {
  if (auto* group = std::get_if<ShapeGroup>(&shape.kind)) {
    // Members are scaled without the centre shift even when their group was scaled about the
    // centre; only top-level frames get that shift.
    scale_shapes(group->children, fx, fy);
  } else if (auto* table = std::get_if<Table>(&shape.kind)) {
    // Reads the frame after scaling, so calling this before the frame is updated would spread the
    // grid over the old size.
    table_grid_resize(*table, shape.transform.w, shape.transform.h);
  }
}

double axis_ratio(std::int64_t to, std::int64_t from) {
  // A stored size of zero or less is treated as 1, which avoids dividing by zero.
  return static_cast<double>(to) / static_cast<double>(std::max<std::int64_t>(from, 1));
}

}  // namespace

void scale_shapes_about_centre(std::vector<Shape>& shapes, double factor, std::int64_t old_width,
                               std::int64_t old_height, std::int64_t new_width, std::int64_t new_height) {
  for (Shape& s : shapes) {
    scale_frame_about_centre(s.transform, factor, old_width, old_height, new_width, new_height);
    scale_contents(s, factor, factor);
  }
}

// Groups nest at most kMaxGroupDepth levels in any document the core holds,
// so the recursion is bounded.
void scale_shapes(std::vector<Shape>& shapes, double fx, double fy) {
  for (Shape& s : shapes) {
    scale_frame(s.transform, fx, fy);
    scale_contents(s, fx, fy);
  }
}

FittedDesign fit_design_to_slide_size(const Presentation& p, std::int64_t width, std::int64_t height, bool scaled,
                                      double factor) {
  const std::int64_t w0 = p.slide_size.width;
  const std::int64_t h0 = p.slide_size.height;
  if (!scaled) {
    SlideMaster old_default = default_master(w0, h0);
    // Only a design that equals the defaults for the old size exactly is regenerated for the new
    // one; a single changed placeholder or layout sends it to the scaling below, which keeps the
    // customisation.
    if (p.master == old_default && p.layouts == standard_layouts(old_default, w0, h0)) {
      SlideMaster master = default_master(width, height);
      std::vector<Layout> layouts = standard_layouts(master, width, height);
      return FittedDesign{std::move(master), std::move(layouts)};
    }
  }
  // Works on copies, so the presentation keeps its design until the result is installed.
  FittedDesign out{p.master, p.layouts};
  const double fx = axis_ratio(width, w0);
  const double fy = axis_ratio(height, h0);
  // Placeholder definitions and ordinary shapes lie in separate lists and must be scaled by the
  // same rule, or they would drift apart on the slide.
  auto adapt = [&](std::vector<PlaceholderDef>& placeholders, std::vector<Shape>& shapes) {
    for (PlaceholderDef& def : placeholders) {
      if (scaled)
        scale_frame_about_centre(def.transform, factor, w0, h0, width, height);
      else
        scale_frame(def.transform, fx, fy);
    }
    if (scaled)
      scale_shapes_about_centre(shapes, factor, w0, h0, width, height);
    else
      scale_shapes(shapes, fx, fy);
  };
  adapt(out.master.placeholders, out.master.shapes);
  for (Layout& layout : out.layouts) adapt(layout.placeholders, layout.shapes);
  return out;
}

RestoreSlideSize install_slide_size(Presentation& p, SlideSize size, SlideMaster master, std::vector<Layout> layouts,
                                    ChangeRecorder& recorder) {
  // Each exchange puts in the new value and yields the old one, so the returned record holds the
  // complete former size and design. Shapes on the slides are not touched here.
  RestoreSlideSize old{std::exchange(p.slide_size, size), std::exchange(p.master, std::move(master)),
                       std::exchange(p.layouts, std::move(layouts))};
  // Both flags are set even if the new values equal the old ones, as nothing is compared.
  recorder.slide_size_changed = true;
  recorder.design_changed = true;
  return old;
}

}  // namespace dravo::core
