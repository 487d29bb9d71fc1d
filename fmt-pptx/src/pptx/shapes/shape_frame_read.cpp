/*
 * Turns a DrawingML transform into a model frame and fills in the properties that shapes of
 * different kinds share. A reader begins with start_shape, then sets its own kind and frame;
 * apply_shape_nv_props comes last and overwrites the hidden flag and aspect lock. Both find their
 * data through the first child whose name begins with "nv", so one code path serves shapes,
 * pictures and groups.
 */
#include "pptx/shapes/shape_frame_read.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ooxml/xml/values.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/package/read_context.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

std::int64_t round_to_emu(double value) {
  if (std::isnan(value)) return 0;
  double r = std::round(value);  // halves away from zero
  // As a double this limit is exactly 2^63, one more than the largest integer. The comparison must
  // therefore include equality, since casting that value would be undefined.
  if (r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

Transform map_frame(const XfrmData& x, const GroupSpace& g) {
  Transform t;
  t.x = round_to_emu(g.base_x + (static_cast<double>(x.x) - static_cast<double>(g.off_x)) * g.scale_x);
  t.y = round_to_emu(g.base_y + (static_cast<double>(x.y) - static_cast<double>(g.off_y)) * g.scale_y);
  t.w = round_to_emu(static_cast<double>(x.cx) * g.scale_x);
  t.h = round_to_emu(static_cast<double>(x.cy) * g.scale_y);
  // A group's scale can carry a frame that was in range out of it.
  t.x = clamp_coordinate(t.x);
  t.y = clamp_coordinate(t.y);
  t.w = std::clamp(t.w, -kMaxCoordinate, kMaxCoordinate);
  t.h = std::clamp(t.h, -kMaxCoordinate, kMaxCoordinate);
  // The file counts rotation in 60000ths of a degree, clockwise or counter-clockwise: -5400000 is
  // -90, which fmod keeps negative and the next line turns into 270.
  double rot = std::fmod(static_cast<double>(x.rot) / 60000.0, 360.0);
  if (rot < 0) rot += 360.0;
  if (rot == 0 || rot >= 360.0) rot = 0;  // negative zero, and a remainder that rounds up to a turn
  t.rotation_deg = rot;
  t.flip_h = x.flip_h;
  t.flip_v = x.flip_v;
  return t;
}

const XmlElement* first_nv_element(const XmlElement& shape) {
  for (const XmlElement& c : ooxml::xml_child_elements(shape))
    if (c.name.size() >= 2 && c.name.starts_with("nv")) return &c;
  return nullptr;
}

std::string nv_shape_name(const XmlElement& shape, std::string_view nv_name) {
  const XmlElement* nv = ooxml::xml_child(shape, nv_name);
  const XmlElement* c_nv_pr = nv ? ooxml::xml_child(*nv, "cNvPr") : nullptr;
  if (!c_nv_pr) return {};
  return std::string(ooxml::xml_attr(*c_nv_pr, "name").value_or(""));
}

Shape start_shape(const XmlElement& shape, std::string_view nv_name) {
  Shape s;
  if (const XmlElement* nv = first_nv_element(shape))
    if (const XmlElement* c_nv_pr = ooxml::xml_child(*nv, "cNvPr"))
      if (auto id = ooxml::xml_attr(*c_nv_pr, "id"))
        if (auto v = ooxml::xml_parse_u32(*id)) s.id = *v;
  // The name is looked up under the exact element name given, unlike the id above, which comes
  // from whichever "nv" element is first.
  s.name = nv_shape_name(shape, nv_name);
  s.alt = read_shape_descr(shape);
  s.fill = Fill{FillNone{}};
  s.line = default_line();
  return s;
}

namespace {

bool bool_attr(const XmlElement* el, std::string_view name) {
  if (!el) return false;
  auto v = ooxml::xml_attr(*el, name);
  return v && ooxml::xml_parse_bool(*v).value_or(false);
}

}  // namespace

Shape apply_shape_nv_props(Shape shape, const XmlElement& element, WarningSink& sink) {
  const XmlElement* nv = first_nv_element(element);
  shape.hidden = false;
  shape.lock_aspect = false;
  if (nv) {
    const XmlElement* c_nv_pr = ooxml::xml_child(*nv, "cNvPr");
    shape.hidden = bool_attr(c_nv_pr, "hidden");
    for (const XmlElement& c : ooxml::xml_child_elements(*nv)) {
      // The first cNv element besides cNvPr is the kind's own, such as cNvPicPr, and its first
      // child ending in "Locks" decides. Both loops stop there, so later elements cannot change
      // the lock.
      if (!c.name.starts_with("cNv") || c.name == "cNvPr") continue;
      for (const XmlElement& lock : ooxml::xml_child_elements(c)) {
        if (!lock.name.ends_with("Locks")) continue;
        shape.lock_aspect = bool_attr(&lock, "noChangeAspect");
        break;
      }
      break;
    }
    if (c_nv_pr)
      if (const XmlElement* click = ooxml::xml_child(*c_nv_pr, "hlinkClick"))
        shape.click_action = read_hlink(*click, sink);
  }
  // The search is limited to the "nv" children, so a group does not report the mouse-over actions
  // of its members. One shape adds at most one warning.
  for (const XmlElement& c : ooxml::xml_child_elements(element)) {
    if (!c.name.starts_with("nv")) continue;
    if (ooxml::xml_find_descendant(c, "hlinkMouseOver")) {
      warnings_push(sink, NewWarning("pptx.shape.mouseOver"));
      break;
    }
  }
  return shape;
}

}  // namespace dravo::pptx
