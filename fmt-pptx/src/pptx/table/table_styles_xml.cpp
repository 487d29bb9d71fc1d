/*
 * Converts between the a:tblStyleLst XML and TableStyleDef values. Reading goes from the list to
 * each style, then to its parts and background; unknown borders, 3-D cell settings and unknown
 * parts become warnings in the context's sink. Writing starts from a Presentation: the style ids
 * its tables name are gathered, put in order and looked up, first among the presentation's own
 * styles and then among the built-in ones. Built-in styles are written out but skipped on reading,
 * so a list that is written and read back returns only the file's own styles.
 */
#include "pptx/table/table_styles_xml.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "ooxml/xml/writer.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "model/presentation/presentation.hpp"
#include "model/table_style/builtin_table_styles.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;
using ooxml::xml_child_elements;

// This is the order in which the parts are written, and it follows the sequence the DrawingML
// schema sets for a:tblStyle, so it must not be rearranged. A name that table_style_part_by_name
// doesn't know would be passed over without a message.
constexpr std::string_view kPartNames[] = {"wholeTbl", "band1H", "band2H",  "band1V", "band2V",
                                           "lastCol",  "firstCol", "lastRow", "seCell", "swCell",
                                           "firstRow", "neCell", "nwCell"};

// Three outcomes are kept apart: "on", "off", and no statement at all. A missing attribute, "def"
// or any other word gives nullopt, which the writer turns into no attribute.
std::optional<bool> on_off(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  if (v == "on") return true;
  if (v == "off") return false;
  return std::nullopt;
}

// 1, 2 and 3 give 6350, 12700 and 19050 EMU; larger values the widest;
// missing, unreadable or 0 the thinnest.
std::int64_t line_ref_width(const XmlElement& ln_ref) {
  std::string_view idx = xml_attr(ln_ref, "idx").value_or("");
  // A plus sign is dropped, so "+2" counts as 2. A minus sign stays and fails the digit check,
  // which gives "-1" the thinnest width.
  if (!idx.empty() && idx.front() == '+') idx.remove_prefix(1);
  if (idx.empty() || !std::all_of(idx.begin(), idx.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 6350;
  // With leading zeros gone, the length alone shows whether the value is above 9: "002" becomes
  // "2" and gives 12700, while "10" keeps two digits and gives 19050. No number is parsed, so a
  // very long idx can't overflow.
  std::size_t first = idx.find_first_not_of('0');
  if (first == std::string_view::npos) return 6350;
  idx.remove_prefix(first);
  if (idx.size() > 1) return 19050;
  switch (idx.front()) {
    case '1': return 6350;
    case '2': return 12700;
    default: return 19050;
  }
}

// The idx of the reference is not used: whichever theme fill it points at, the result is a plain
// fill in the reference's colour. Without a colour there is no fill.
std::optional<Fill> ref_fill(const XmlElement& ref, DrawingReadContext& ctx) {
  auto c = read_color_choice(ref, ctx);
  if (!c) return std::nullopt;
  return Fill{*c};
}

// Members left unset mean that the style says nothing about them. A part without tcStyle still
// returns the text settings read before it.
TableStylePart read_part(const XmlElement& el, DrawingReadContext& ctx) {
  TableStylePart part;
  if (const XmlElement* tx = xml_child(el, "tcTxStyle")) {
    part.bold = on_off(*tx, "b");
    part.italic = on_off(*tx, "i");
    part.text_color = read_color_choice(*tx, ctx);
  }
  const XmlElement* tc = xml_child(el, "tcStyle");
  if (!tc) return part;
  if (const XmlElement* bdr = xml_child(*tc, "tcBdr")) {
    // Maps element names to members of TableStylePart. write_part holds the matching table, so a
    // new side has to be added in both places.
    const std::pair<std::string_view, std::optional<Line> TableStylePart::*> sides[] = {
        {"left", &TableStylePart::left},       {"right", &TableStylePart::right},
        {"top", &TableStylePart::top},         {"bottom", &TableStylePart::bottom},
        {"insideH", &TableStylePart::inside_h}, {"insideV", &TableStylePart::inside_v},
    };
    // The loop walks the elements that are there instead of asking for the six names, since that
    // is how a side such as tl2br is noticed; each one adds its own warning.
    for (const XmlElement& side : xml_child_elements(*bdr)) {
      auto it = std::find_if(std::begin(sides), std::end(sides), [&](const auto& s) { return s.first == side.name; });
      if (it == std::end(sides)) {
        warnings_push(ctx.sink, NewWarning("pptx.tableStyle.diagonal"));
        continue;
      }
      // The line stays empty when the side has neither ln nor lnRef, or a lnRef without a colour.
      // It is assigned even then, so of two elements for the same side the later one counts.
      std::optional<Line> line;
      if (const XmlElement* ln = xml_child(side, "ln")) {
        line = read_line(ln, std::nullopt, ctx);
      } else if (const XmlElement* ref = xml_child(side, "lnRef")) {
        if (auto c = read_color_choice(*ref, ctx))
          line = Line{Fill{*c}, line_ref_width(*ref), LineDash::solid, CompoundLine::single};
      }
      part.*(it->second) = line;
    }
  }
  if (const XmlElement* fill = xml_child(*tc, "fill")) part.fill = read_fill(*fill, ctx);
  else if (const XmlElement* ref = xml_child(*tc, "fillRef")) part.fill = ref_fill(*ref, ctx);
  if (xml_child(*tc, "cell3D")) warnings_push(ctx.sink, NewWarning("pptx.tableStyle.threeD"));
  return part;
}

// The table background: a style reference (an idx of 2 with a plain theme
// colour is the lighter tint such backgrounds are drawn with), the schema's
// a:fill wrapper, or a fill placed directly in a:tblBg.
std::optional<Fill> read_background(const XmlElement& bg, DrawingReadContext& ctx) {
  const XmlElement* ref = xml_child(bg, "fillRef");
  if (!ref) {
    if (const XmlElement* fill = xml_child(bg, "fill")) return read_fill(*fill, ctx);
    return read_fill(bg, ctx);
  }
  auto c = read_color_choice(*ref, ctx);
  if (!c) return std::nullopt;
  // The pointer leads into c itself, so the tint set here is part of the returned fill. With idx
  // 2, accent1 at tint 0 becomes 0.27; an RGB colour, another idx or a tint the file already gives
  // is left as it is.
  if (auto* theme = std::get_if<ColorTheme>(&*c); theme && xml_attr(*ref, "idx") == "2" && theme->tint == 0)
    theme->tint = 0.27;
  return Fill{*c};
}

// Works on ASCII letters alone and doesn't depend on the locale; other bytes pass unchanged.
std::string ascii_upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool same_id(std::string_view a, std::string_view b) { return ascii_upper(a) == ascii_upper(b); }

// Upper-casing before the insert makes "{abc}" and "{ABC}" one entry and gives ids the spelling of
// kDefaultTableStyleId. Top-level shapes are depth 0 and groups are entered while depth is below
// 256.
void collect_ids(const std::vector<Shape>& shapes, std::set<std::string>& ids, std::size_t depth = 0) {
  for (const Shape& s : shapes) {
    if (const auto* t = std::get_if<Table>(&s.kind); t && t->style_id) ids.insert(ascii_upper(*t->style_id));
    // Group depth is bounded by the model's reader; the walk keeps its own
    // bound as well.
    if (const auto* g = std::get_if<ShapeGroup>(&s.kind); g && depth < 256) collect_ids(g->children, ids, depth + 1);
  }
}

void write_fill_choice(DrawingWriteContext& ctx, const Fill& fill) { write_fill(ctx, fill); }

// Text settings come before the cell style, as the schema orders them. a:tcStyle is written even
// when it stays empty.
void write_part(DrawingWriteContext& ctx, std::string_view name, const TableStylePart& part) {
  auto& w = ctx.xml;
  std::string el = "a:" + std::string(name);
  ooxml::xml_write_start(w, el);
  if (part.bold || part.italic || part.text_color) {
    std::vector<std::pair<std::string, std::string>> attrs;
    if (part.bold) attrs.emplace_back("b", *part.bold ? "on" : "off");
    if (part.italic) attrs.emplace_back("i", *part.italic ? "on" : "off");
    ooxml::xml_write_start(w, "a:tcTxStyle", attrs);
    // The font reference is the same for every style and goes before the text colour. Its black
    // belongs to the reference, and read_part doesn't take it for the text colour.
    ooxml::xml_write_start(w, "a:fontRef", {{"idx", "minor"}});
    ooxml::xml_write_empty(w, "a:prstClr", {{"val", "black"}});
    ooxml::xml_write_end(w, "a:fontRef");
    if (part.text_color) write_color(ctx, *part.text_color, 1.0);
    ooxml::xml_write_end(w, "a:tcTxStyle");
  }
  ooxml::xml_write_start(w, "a:tcStyle");
  const std::pair<const char*, const std::optional<Line>*> sides[] = {
      {"a:left", &part.left},  {"a:right", &part.right},      {"a:top", &part.top},
      {"a:bottom", &part.bottom}, {"a:insideH", &part.inside_h}, {"a:insideV", &part.inside_v},
  };
  // Checked beforehand so that a part without borders gets no empty a:tcBdr.
  bool any_border = std::any_of(std::begin(sides), std::end(sides), [](const auto& s) { return s.second->has_value(); });
  if (any_border) {
    ooxml::xml_write_start(w, "a:tcBdr");
    for (const auto& [side, line] : sides) {
      if (!*line) continue;
      ooxml::xml_write_start(w, side);
      write_line(ctx, "a:ln", **line);
      ooxml::xml_write_end(w, side);
    }
    ooxml::xml_write_end(w, "a:tcBdr");
  }
  // A fill that was read from a fillRef is also written in this explicit form, so the reference
  // itself is not restored.
  if (part.fill) {
    ooxml::xml_write_start(w, "a:fill");
    write_fill_choice(ctx, *part.fill);
    ooxml::xml_write_end(w, "a:fill");
  }
  ooxml::xml_write_end(w, "a:tcStyle");
  ooxml::xml_write_end(w, el);
}

}  // namespace

std::vector<TableStyleDef> read_table_styles(const XmlElement& list, DrawingReadContext& ctx) {
  std::vector<TableStyleDef> out;
  for (const XmlElement& st : xml_child_elements(list)) {
    if (st.name != "tblStyle") continue;
    auto id = xml_attr(st, "styleId");
    // A style without an id is skipped, as no table could name it.
    if (!id || builtin_table_style_by_id(*id)) continue;
    TableStyleDef style = new_table_style(std::string(*id), std::string(xml_attr(st, "styleName").value_or("")));
    for (const XmlElement& child : xml_child_elements(st)) {
      // The whole part is assigned, not merged: a second band1H in the same style replaces all of
      // the first.
      if (TableStylePart* part = table_style_part_by_name(style, child.name)) {
        *part = read_part(child, ctx);
      } else if (child.name == "tblBg") {
        style.background = read_background(child, ctx);
      } else {
        warnings_push(ctx.sink, NewWarning("pptx.tableStyle.partDropped").with_param("part", child.name));
      }
    }
    out.push_back(std::move(style));
  }
  return out;
}

bool table_style_id_order(std::string_view a, std::string_view b) {
  // Equal ids must come first: std::sort needs a strict order, and without this line the default
  // id would count as less than itself. The comparison respects case, so the ids should already
  // share one spelling.
  if (a == b) return false;
  if (a == kDefaultTableStyleId) return true;
  if (b == kDefaultTableStyleId) return false;
  return a < b;
}

std::vector<std::string> used_table_style_ids(const Presentation& p) {
  std::set<std::string> ids;
  for (const Slide& s : p.slides) collect_ids(s.shapes, ids);
  for (const Layout& l : p.layouts) collect_ids(l.shapes, ids);
  collect_ids(p.master.shapes, ids);
  // Every further design too: a style used only there must keep its
  // definition in the file.
  for (const Design& d : p.designs) {
    for (const Layout& l : d.layouts) collect_ids(l.shapes, ids);
    collect_ids(d.master.shapes, ids);
  }
  // Added even when no table uses it, because the def attribute of the list names this id.
  ids.insert(std::string(kDefaultTableStyleId));
  std::vector<std::string> out(ids.begin(), ids.end());
  // The set is already in byte order; sorting again serves to bring the default id to the front.
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return table_style_id_order(a, b); });
  return out;
}

// Styles are written in the order given, and the pointers must not be null.
void write_table_style_list(DrawingWriteContext& ctx, const std::vector<const TableStyleDef*>& styles) {
  auto& w = ctx.xml;
  ooxml::xml_write_start(w, "a:tblStyleLst",
                         {{"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
                          {"def", kDefaultTableStyleId}});
  for (const TableStyleDef* style : styles) {
    ooxml::xml_write_start(w, "a:tblStyle", {{"styleId", style->id}, {"styleName", style->name}});
    if (style->background) {
      // The schema wants the fill inside a:fill, as in a cell style.
      ooxml::xml_write_start(w, "a:tblBg");
      ooxml::xml_write_start(w, "a:fill");
      write_fill_choice(ctx, *style->background);
      ooxml::xml_write_end(w, "a:fill");
      ooxml::xml_write_end(w, "a:tblBg");
    }
    for (std::string_view name : kPartNames) {
      const TableStylePart* part = table_style_part_by_name(*style, name);
      // wholeTbl is written even when empty, while the other parts appear only with content.
      if (!part || (name != "wholeTbl" && table_style_part_is_empty(*part))) continue;
      write_part(ctx, name, *part);
    }
    ooxml::xml_write_end(w, "a:tblStyle");
  }
  ooxml::xml_write_end(w, "a:tblStyleLst");
}

Bytes write_table_styles(const Presentation& p) {
  std::vector<const TableStyleDef*> styles;
  for (const std::string& id : used_table_style_ids(p)) {
    // The ids are upper-cased but the styles keep their own spelling, hence the comparison without
    // case. The first match wins and is written with the spelling of its definition.
    auto it = std::find_if(p.table_styles.begin(), p.table_styles.end(),
                           [&](const TableStyleDef& s) { return same_id(s.id, id); });
    const TableStyleDef* style = it != p.table_styles.end() ? &*it : builtin_table_style_by_id(id);
    // An id found in neither list is left out of the part without a warning.
    if (style) styles.push_back(style);
  }
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  DrawingWriteContext ctx{w};
  write_table_style_list(ctx, styles);
  return std::move(w).into_bytes();
}

}  // namespace dravo::pptx
