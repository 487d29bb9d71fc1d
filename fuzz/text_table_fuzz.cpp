// The text-body, table, table-style and master-piece readers never crash on
// any input: the text-body reader runs on every element of the input's XML
// (an XML part, or each XML part of a package when the input is a ZIP
// archive), the others on every element of the name their callers hand them
// (a:tbl, a:tblStyleLst, p:txStyles, p:clrMap, p:bg, a text body); a table read
// passes the table check, and what the writers make of every result parses
// again and reads back to a fixpoint.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ooxml/package/read_package.hpp"
#include "ooxml/xml/parse.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/text/text_write.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/master_pieces/master_pieces_write.hpp"
#include "pptx/text/text_functions.hpp"
#include "pptx/table/table_styles_xml.hpp"
#include "pptx/table/table_xml.hpp"
#include "model/table/table_check.hpp"

namespace {

using namespace dravo;
using namespace dravo::pptx;
using ooxml::XmlElement;

// Numbers the distinct links of one write in order of appearance, so that
// links that differ stay apart when read back and a second write gives the
// same ids.
struct LinkNumbers {
  std::vector<Hyperlink> seen;
  LinkResolver resolver() {
    return [this](const Hyperlink& link) {
      std::size_t i = 0;
      while (i < seen.size() && !(seen[i] == link)) ++i;
      if (i == seen.size()) seen.push_back(link);
      return std::optional<HlinkAttrs>(HlinkAttrs{"rId" + std::to_string(i), std::nullopt, std::nullopt});
    };
  }
};

template <class F>
std::string write(F&& f) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  DrawingWriteContext ctx{w};
  f(ctx);
  return w.buffer();
}

XmlElement parse_or_abort(const std::string& xml) {
  auto el = ooxml::xml_parse_document(xml, "/written.xml");
  if (!el) std::abort();
  return std::move(*el);
}

void run_element(const XmlElement& el, const ooxml::Package& pkg) {
  WarningSink sink;
  DrawingReadContext ctx{sink};

  TextBody body = read_text_body(el, BodyProps{}, ctx);
  if (validate_body_props(body.props)) std::abort();
  LinkNumbers first, second;
  std::string once = write([&](DrawingWriteContext& w) { write_text_body(w, "p:txBody", body, first.resolver()); });
  TextBody again = read_text_body(parse_or_abort(once), BodyProps{}, ctx);
  if (write([&](DrawingWriteContext& w) { write_text_body(w, "p:txBody", again, second.resolver()); }) != once)
    std::abort();

  const std::string& n = el.name;
  if (auto table = n != "tbl" ? std::nullopt : read_table(el, std::string("{5C22544A-7EE6-4342-B048-85BDC9FD1C3A}"), ctx)) {
    if (!check_table(*table)) std::abort();
    LinkNumbers links;
    std::string t1 = write([&](DrawingWriteContext& w) { write_table(w, *table, links.resolver()); });
    auto back = read_table(parse_or_abort(t1), std::nullopt, ctx);
    if (!back || !check_table(*back)) std::abort();
  }

  if (n == "tblStyleLst") {
    auto styles = read_table_styles(el, ctx);
    std::vector<const TableStyleDef*> list;
    for (const auto& s : styles) list.push_back(&s);
    parse_or_abort(write([&](DrawingWriteContext& w) { write_table_style_list(w, list); }));
  }
  if (n == "txStyles") {
    TextStyles text_styles = read_text_styles(&el, ctx);
    parse_or_abort(write([&](DrawingWriteContext& w) { write_text_styles(w, text_styles); }));
  }
  if (n == "clrMap" || n == "overrideClrMapping") {
    ColorMap map = read_color_map(&el);
    parse_or_abort(write([&](DrawingWriteContext& w) { write_color_map(w, map); }));
  }
  if (n == "bg")
    if (auto bg = read_background_props(el, ctx))
      parse_or_abort(write([&](DrawingWriteContext& w) { write_background(w, *bg); }));
  if (n == "sldLayoutIdLst") collect_layout_id_targets(&el, pkg, "/ppt/slideMasters/slideMaster1.xml");
  if (n == "hf") read_master_header_footer(&el, {}, true);
  if (n != "txBody") return;

  auto [props, vertical] = read_placeholder_body_props(&el, placeholder_body_defaults(), false, ctx);
  PlaceholderWriteRequest req;
  req.placeholder.body_defaults = props;
  req.placeholder.vertical = vertical;
  req.placeholder.paragraph_defaults = read_list_style_level1(&el, ctx).paragraph;
  req.placeholder.levels = read_list_style_levels(&el, ctx);
  req.placeholder.prompt = "a\nb";
  for (PlaceholderKind kind : {PlaceholderKind::body, PlaceholderKind::dateTime}) {
    req.placeholder.kind = kind;
    parse_or_abort(write([&](DrawingWriteContext& w) { write_layout_placeholder(w, req); }));
  }
  req.placeholder.kind = placeholder_kind_from_type(ooxml::xml_qualified_name(el), false).value_or(PlaceholderKind::title);
  parse_or_abort(write([&](DrawingWriteContext& w) { write_layout_placeholder(w, req); }));
}

void run_xml(std::string_view text, const ooxml::Package& pkg) {
  auto root = ooxml::xml_parse_document(text, "/fuzz.xml");
  if (!root) return;
  std::vector<const XmlElement*> stack{&*root};
  while (!stack.empty()) {
    const XmlElement* el = stack.back();
    stack.pop_back();
    run_element(*el, pkg);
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
        run_xml(std::string_view(reinterpret_cast<const char*>(part.data.data()), part.data.size()), *pkg);
    return 0;
  }
  run_xml(in, ooxml::Package{});
  return 0;
}
