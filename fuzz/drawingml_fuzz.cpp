// The DrawingML readers never crash on any input: every element reader runs
// on every element of the input's XML (an XML part, or each XML part of a
// package when the input is a ZIP archive), the theme reader on the whole
// part, and what the writers make of the results parses again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/parse.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/element_lists.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/drawing/geometry.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/text/text_functions.hpp"
#include "pptx/theme/theme_xml.hpp"
#include "pptx/drawing/ext_list.hpp"

namespace {

using namespace dravo;
using namespace dravo::pptx;
using ooxml::XmlElement;

void check_parses(const ooxml::XmlWriter& w) {
  if (!ooxml::xml_parse_document(w.buffer(), "/written.xml")) std::abort();
}

void run_element(const XmlElement& el) {
  WarningSink sink;
  DrawingReadContext ctx{sink};
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  DrawingWriteContext out{w};
  xml_write_start(w, "a:root");

  if (auto c = read_color(el, ctx)) {
    if (const auto* t = std::get_if<ColorTheme>(&*c); t && !(t->tint >= -1 && t->tint <= 1)) std::abort();
    write_color(out, *c, 0.5);
  }
  read_color_choice(el, ctx);
  if (auto ca = read_color_with_alpha(el, ctx)) {
    if (!(ca->second >= 0 && ca->second <= 1)) std::abort();
    write_color(out, ca->first, ca->second);
  }
  if (auto f = read_fill(el, ctx)) write_fill(out, *f);
  Line line = read_line(&el, std::nullopt, ctx);
  auto [head, tail] = read_line_ends(&el, ctx);
  write_line(out, "a:ln", line, head, tail);
  XfrmData x = read_xfrm(el);
  Transform t{x.x, x.y, x.cx, x.cy, static_cast<double>(x.rot) / 60000.0, x.flip_h, x.flip_v};
  write_xfrm(out, t, x.child_extent.has_value());
  auto [geom, adjust] = read_geometry(&el, static_cast<double>(x.cx), static_cast<double>(x.cy), sink);
  write_geometry(out, geom, adjust);
  if (auto link = read_hlink(el, sink)) {
    RidLinkResolver none = [](std::string_view) { return std::optional<RidLinkTarget>{}; };
    std::optional<Hyperlink> slot = link;
    resolve_rid_link(none, sink, slot);
    resolve_part_link({}, sink, slot);
  }
  read_bg_gradient_stop(el, ctx);
  if (auto s = read_style_fill(el)) write_style_fill(w, *s);
  if (auto s = read_style_color(el)) write_style_color(w, *s);
  text_field_from_type(el.name);
  collect_ext_guides(ext_list_children(el, "sldGuideLst"));
  read_guide_list(el);

  xml_write_end(w, "a:root");
  check_parses(w);
}

void run_xml(std::string_view text) {
  auto bytes = dravo::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  if (auto theme = read_theme(bytes, "/ppt/theme/theme1.xml")) {
    Bytes written = write_theme_xml(*theme);
    if (!read_theme(written, "/ppt/theme/theme1.xml")) std::abort();
  }
  auto root = ooxml::xml_parse_document(text, "/fuzz.xml");
  if (!root) return;
  std::vector<const XmlElement*> stack{&*root};
  while (!stack.empty()) {
    const XmlElement* el = stack.back();
    stack.pop_back();
    run_element(*el);
    for (const auto& n : el->children)
      if (const XmlElement* c = n.element()) stack.push_back(c);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (in.starts_with("PK")) {
    auto pkg = ooxml::read_package(dravo::ByteView(data, size));
    if (!pkg) return 0;
    for (const auto& part : pkg->parts)
      if (part.content_type.ends_with("xml"))
        run_xml(std::string_view(reinterpret_cast<const char*>(part.data.data()), part.data.size()));
    return 0;
  }
  run_xml(in);
  return 0;
}
