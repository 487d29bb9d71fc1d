#include "pptx/drawing/xfrm.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "geometry/rounding.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/write/routines.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

bool bool_or_false(const XmlElement& el, std::string_view name) {
  auto text = ooxml::xml_attr(el, name);
  if (!text) return false;
  return ooxml::xml_parse_bool(*text).value_or(false);
}

}  // namespace

XfrmData read_xfrm(const XmlElement& el) {
  XfrmData d;
  if (const XmlElement* off = ooxml::xml_child(el, "off")) {
    d.x = ooxml::xml_attr_i64_or_zero(*off, "x");
    d.y = ooxml::xml_attr_i64_or_zero(*off, "y");
  }
  if (const XmlElement* ext = ooxml::xml_child(el, "ext")) {
    d.cx = ooxml::xml_attr_i64_or_zero(*ext, "cx");
    d.cy = ooxml::xml_attr_i64_or_zero(*ext, "cy");
  }
  d.rot = ooxml::xml_attr_i64_or_zero(el, "rot");
  d.flip_h = bool_or_false(el, "flipH");
  d.flip_v = bool_or_false(el, "flipV");
  if (const XmlElement* c = ooxml::xml_child(el, "chOff")) d.child_offset = {{ooxml::xml_attr_i64_or_zero(*c, "x"), ooxml::xml_attr_i64_or_zero(*c, "y")}};
  if (const XmlElement* c = ooxml::xml_child(el, "chExt"))
    d.child_extent = {{ooxml::xml_attr_i64_or_zero(*c, "cx"), ooxml::xml_attr_i64_or_zero(*c, "cy")}};
  return d;
}

void write_xfrm(DrawingWriteContext& ctx, const Transform& t, bool is_group) {
  constexpr std::int64_t kTurn = 21600000;
  std::int64_t rot = 0;
  if (std::isfinite(t.rotation_deg)) {
    rot = round_to_i64(t.rotation_deg * 60000.0) % kTurn;
    if (rot < 0) rot += kTurn;
  }
  std::string rot_text = format_i64(rot);
  std::vector<ooxml::XmlWriteAttr> attrs;
  if (rot != 0) attrs.push_back({"rot", rot_text});
  if (t.flip_h) attrs.push_back({"flipH", "1"});
  if (t.flip_v) attrs.push_back({"flipV", "1"});
  ooxml::xml_write_start(ctx.xml, "a:xfrm", attrs);
  std::string x = format_i64(t.x), y = format_i64(t.y);
  std::string cx = format_i64(t.w < 0 ? 0 : t.w), cy = format_i64(t.h < 0 ? 0 : t.h);
  ooxml::xml_write_empty(ctx.xml, "a:off", {{"x", x}, {"y", y}});
  ooxml::xml_write_empty(ctx.xml, "a:ext", {{"cx", cx}, {"cy", cy}});
  if (is_group) {
    ooxml::xml_write_empty(ctx.xml, "a:chOff", {{"x", "0"}, {"y", "0"}});
    ooxml::xml_write_empty(ctx.xml, "a:chExt", {{"cx", cx}, {"cy", cy}});
  }
  ooxml::xml_write_end(ctx.xml, "a:xfrm");
}

}  // namespace dravo::pptx
