#include "pptx/drawing/xfrm.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "coremodel/geometry/rounding.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

bool bool_or_false(const XmlElement& el, std::string_view name) {
  auto text = ooxml::xml_attr(el, name);
  if (!text) return false;
  return ooxml::xml_parse_bool(*text).value_or(false);
}

}  // namespace

std::int64_t clamp_coordinate(std::int64_t v) { return std::clamp(v, kMinCoordinate, kMaxCoordinate); }
std::int64_t clamp_extent(std::int64_t v) { return std::clamp<std::int64_t>(v, 0, kMaxCoordinate); }

XfrmData read_xfrm(const XmlElement& el, WarningSink* sink) {
  XfrmData d;
  // Reads one value clamped into [lo, hi], noting when it was not in it (a
  // number past 64 bits among them); what is no number at all reads as 0.
  auto read = [&](const XmlElement& from, std::string_view name, std::int64_t lo, std::int64_t hi) {
    const auto text = ooxml::xml_attr(from, name);
    const std::int64_t v = text ? ooxml::xml_parse_i64_saturated(*text).value_or(0) : 0;
    const std::int64_t c = std::clamp(v, lo, hi);
    if (c != v) d.clamped = true;
    return c;
  };
  // Negative sizes are kept for the readers (they are written as 0); only
  // their magnitude is bounded.
  auto pos = [&](const XmlElement& from, std::string_view name) { return read(from, name, kMinCoordinate, kMaxCoordinate); };
  auto size = [&](const XmlElement& from, std::string_view name) { return read(from, name, -kMaxCoordinate, kMaxCoordinate); };
  if (const XmlElement* off = ooxml::xml_child(el, "off")) {
    d.x = pos(*off, "x");
    d.y = pos(*off, "y");
  }
  if (const XmlElement* ext = ooxml::xml_child(el, "ext")) {
    d.cx = size(*ext, "cx");
    d.cy = size(*ext, "cy");
  }
  d.rot = ooxml::xml_attr_i64_or_zero(el, "rot");
  d.flip_h = bool_or_false(el, "flipH");
  d.flip_v = bool_or_false(el, "flipV");
  if (const XmlElement* c = ooxml::xml_child(el, "chOff")) d.child_offset = {{pos(*c, "x"), pos(*c, "y")}};
  if (const XmlElement* c = ooxml::xml_child(el, "chExt")) d.child_extent = {{size(*c, "cx"), size(*c, "cy")}};
  if (d.clamped && sink) warnings_push(*sink, NewWarning("pptx.shape.outOfRange"));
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
  std::string x = format_i64(clamp_coordinate(t.x)), y = format_i64(clamp_coordinate(t.y));
  std::string cx = format_i64(clamp_extent(t.w)), cy = format_i64(clamp_extent(t.h));
  ooxml::xml_write_empty(ctx.xml, "a:off", {{"x", x}, {"y", y}});
  ooxml::xml_write_empty(ctx.xml, "a:ext", {{"cx", cx}, {"cy", cy}});
  if (is_group) {
    ooxml::xml_write_empty(ctx.xml, "a:chOff", {{"x", "0"}, {"y", "0"}});
    ooxml::xml_write_empty(ctx.xml, "a:chExt", {{"cx", cx}, {"cy", cy}});
  }
  ooxml::xml_write_end(ctx.xml, "a:xfrm");
}

}  // namespace dravo::pptx
