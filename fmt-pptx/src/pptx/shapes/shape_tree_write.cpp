/*
 * Writes one model shape as its PresentationML element into the XML of the part being built.
 * write_shape chooses the writer by the kind the shape holds, and a group calls it again for each
 * child, so the output follows document order. The writers share the PartWriter: write_cnvpr takes
 * the next XML id and starts the shape's timing record, links add relationships to the part, and
 * text shapes later complete their record. The calls within a writer follow the order the schema
 * sets for child elements, so they cannot be swapped freely.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>

#include "model/design/default_master.hpp"
#include "coremodel/geometry/connector.hpp"
#include "ooxml/xml/values.hpp"
#include "model/patch/text_upkeep.hpp"
#include "model/presentation/presentation.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/drawing/geometry.hpp"
#include "pptx/text/text_write.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/master_pieces/master_pieces_write.hpp"
#include "pptx/drawing/routines.hpp"
#include "pptx/shapes/shape_writers.hpp"
#include "model/shape/shape.hpp"
#include "model/shape/shape_tree.hpp"

namespace dravo::pptx {

using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;
using Attrs = std::vector<std::pair<std::string, std::string>>;

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The range is checked before the cast
// because converting a double that does not fit, or a NaN, to an integer is undefined in C++. NaN
// has to go first, as both comparisons are false for it.
std::int64_t round_i64(double v) {
  if (std::isnan(v)) return 0;
  double r = std::round(v);
  // 2^63 is exactly representable; anything at or above it is out of range.
  if (r >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  // Strictly less, because -2^63 is itself a valid 64-bit value and converts exactly.
  if (r < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

std::string round_text(double v) { return format_i64(round_i64(v)); }

// ---------------------------------------------------------------- links

namespace {

// The visitor needs an overload for each alternative, so a new kind of slide reference does not
// compile until it is named here. A slide id has no jump name and gives an empty one;
// resolve_hyperlink deals with ids before it calls this.
std::string_view jump_name(const SlideRef& ref) {
  struct Name {
    std::string_view operator()(std::uint64_t) const { return {}; }
    std::string_view operator()(const SlideFirst&) const { return "firstslide"; }
    std::string_view operator()(const SlideLast&) const { return "lastslide"; }
    std::string_view operator()(const SlideNext&) const { return "nextslide"; }
    std::string_view operator()(const SlidePrevious&) const { return "previousslide"; }
    std::string_view operator()(const SlideLastViewed&) const { return "lastslideviewed"; }
  };
  return std::visit(Name{}, static_cast<const SlideRef::variant&>(ref));
}

}  // namespace

// A web address needs only an external relationship, a link to a given slide needs a relationship
// and an action, and show jumps and custom shows need only the action. None comes back for a blank
// address and for a slide id the document does not hold; both leave before a relationship is
// added, so no unused one stays behind.
std::optional<HlinkAttrs> resolve_hyperlink(PartWriter& w, const Hyperlink& link) {
  HlinkAttrs out;
  out.tooltip = link.tooltip;
  const LinkTarget::variant& target = link.target;
  if (const auto* url = std::get_if<std::string>(&target)) {
    // The target goes into the relationship part, whose writer does not
    // clean: characters XML forbids are dropped here, as the XML writer
    // does for everything else.
    std::string cleaned = ooxml::xml_clean_chars(*url);
    // Trimming serves only this test; the address is stored with the white space it has.
    if (ooxml::xml_trim_white_space(cleaned).empty()) return std::nullopt;
    out.rid = get_or_add_relationship(w.relationships, w.link_relationships, kHyperlinkRelType, cleaned,
                                      ooxml::TargetMode::External);
    return out;
  }
  if (const auto* slide = std::get_if<SlideRef>(&target)) {
    if (const auto* id = std::get_if<std::uint64_t>(slide)) {
      std::optional<std::size_t> index = slide_index_by_id(w.doc, *id);
      if (!index) return std::nullopt;
      // The part name comes from the slide's position, not its id: index 0 is slide1.xml. The
      // slides' own parts must be named by the same rule, or the link leads to another slide.
      std::string part = w.slide_link_prefix + "slide" + format_i64(static_cast<std::int64_t>(*index + 1)) + ".xml";
      out.rid = get_or_add_relationship(w.relationships, w.link_relationships, kSlideRelType, part,
                                        ooxml::TargetMode::Internal);
      out.action = "ppaction://hlinksldjump";
      return out;
    }
    out.action = "ppaction://hlinkshowjump?jump=" + std::string(jump_name(*slide));
    return out;
  }
  if (std::holds_alternative<LinkEndShow>(target)) {
    out.action = "ppaction://hlinkshowjump?jump=endshow";
    return out;
  }
  // The last alternative is taken without a test, so a new kind of link target needs its own
  // branch above; otherwise std::get throws here.
  const auto& show = std::get<LinkCustomShow>(target);
  out.action = "ppaction://customshow?id=" + format_i64(show.id);
  if (show.return_after) *out.action += "&return=true";
  return out;
}

// The resolver keeps a reference to the writer and adds relationships to it when called, so it
// must not outlive the writer.
LinkResolver part_link_resolver(PartWriter& w) {
  return [&w](const Hyperlink& link) { return resolve_hyperlink(w, link); };
}

// ---------------------------------------------------------------- non-visual properties

void write_cnvpr(PartWriter& w, const Shape& shape) {
  // Each call uses up one id, so it must run exactly once for each shape written.
  std::uint32_t id = w.next_xml_id++;
  std::string name = shape.name;
  if (name.empty()) {
    // The number in a default name is one below the XML id: id 5 gives the kind's name followed by
    // 4. Widening before the subtraction keeps it from wrapping around at 0.
    name = shape_kind_display_name(shape);
    name += ' ';
    name += format_i64(static_cast<std::int64_t>(id) - 1);
  }
  // This replaces the whole record of the shape. write_auto_shape fills in the text details
  // afterwards, and would lose them if it did so before this call.
  w.shape_info[shape.id] = TimingShapeInfo{.spid = id, .has_text_body = false, .is_placeholder = false, .paragraphs = {}};
  Attrs attrs{{"id", format_i64(id)}, {"name", std::move(name)}};
  if (shape.alt && !shape.alt->empty()) attrs.emplace_back("descr", *shape.alt);
  if (shape.hidden) attrs.emplace_back("hidden", "1");

  std::optional<HlinkAttrs> click;
  // A shape's own click action comes before the media one. Since the media action is only the else
  // branch, a clip whose own link cannot be resolved is written with no click action at all.
  if (shape.click_action)
    click = resolve_hyperlink(w, *shape.click_action);
  else if (std::holds_alternative<MediaClip>(shape.kind))
    click = HlinkAttrs{.rid = "", .action = "ppaction://media", .tooltip = std::nullopt};
  if (!click) {
    xml_write_empty(w.xml(), "p:cNvPr", attrs);
    return;
  }
  xml_write_start(w.xml(), "p:cNvPr", attrs);
  write_hlink_click(w.xml(), *click);
  xml_write_end(w.xml(), "p:cNvPr");
}

namespace {

// 0 stands for a shape without an entry; layout_placeholder turns it into no index, so the search
// then goes by the placeholder alone.
std::uint32_t placeholder_index(const PartWriter& w, const Shape& shape) {
  auto it = w.placeholder_indexes.find(shape.id);
  return it != w.placeholder_indexes.end() ? it->second : 0;
}

// The layout placeholder a placeholder shape is written against, if any.
const PlaceholderDef* layout_placeholder(const PartWriter& w, const Shape& shape, std::uint32_t idx) {
  if (!w.layout_placeholders || !shape.placeholder) return nullptr;
  return find_master_placeholder(*w.layout_placeholders, *shape.placeholder,
                                 idx != 0 ? std::optional<std::uint32_t>(idx) : std::nullopt);
}

}  // namespace

// Whether a body takes text only and whether it is vertical is known from the layout's definition,
// not from the shape. Without a matching definition both count as false.
void write_nvpr(PartWriter& w, const Shape& shape) {
  if (!shape.placeholder) {
    xml_write_empty(w.xml(), "p:nvPr");
    return;
  }
  std::uint32_t idx = placeholder_index(w, shape);
  const PlaceholderDef* def = layout_placeholder(w, shape, idx);
  bool text_only = def && def->kind == PlaceholderKind::body && def->text_only;
  bool vertical = def && def->vertical;
  xml_write_start(w.xml(), "p:nvPr");
  xml_write_empty(w.xml(), "p:ph", placeholder_ph_attrs(*shape.placeholder, text_only, vertical, idx));
  xml_write_end(w.xml(), "p:nvPr");
}

// ---------------------------------------------------------------- kinds

namespace {

// Having a text is enough, even one with no paragraphs; a placeholder is never marked as a text
// box, whatever it looks like.
bool is_text_box(const Shape& shape, const ShapeAuto& a) {
  return !shape.placeholder && a.geometry.kind == PresetKind::rect && std::holds_alternative<FillNone>(shape.fill) &&
         std::holds_alternative<FillNone>(shape.line.fill) && a.text.has_value();
}

// Other fills, including no fill, write nothing at all here, not even an a:noFill.
void write_solid_fill_only(PartWriter& w, const Fill& fill) {
  if (std::holds_alternative<Color>(fill)) write_fill(w.draw, fill);
}

// Writes neither a text body nor p:ph, since p:cxnSp has no place for text. That is why
// write_auto_shape sends only lines here that are no placeholder and whose text is missing or
// blank.
void write_line_shape(PartWriter& w, const Shape& shape) {
  auto& xml = w.xml();
  xml_write_start(xml, "p:cxnSp");
  xml_write_start(xml, "p:nvCxnSpPr");
  write_cnvpr(w, shape);
  if (shape.lock_aspect) {
    xml_write_start(xml, "p:cNvCxnSpPr");
    xml_write_empty(xml, "a:cxnSpLocks", {{"noChangeAspect", "1"}});
    xml_write_end(xml, "p:cNvCxnSpPr");
  } else {
    xml_write_empty(xml, "p:cNvCxnSpPr");
  }
  xml_write_empty(xml, "p:nvPr");
  xml_write_end(xml, "p:nvCxnSpPr");
  xml_write_start(xml, "p:spPr");
  write_xfrm(w.draw, shape.transform, false);
  xml_write_start(xml, "a:prstGeom", {{"prst", "line"}});
  xml_write_empty(xml, "a:avLst");
  xml_write_end(xml, "a:prstGeom");
  write_solid_fill_only(w, shape.fill);
  write_line(w.draw, "a:ln", shape.line);
  xml_write_end(xml, "p:spPr");
  xml_write_end(xml, "p:cxnSp");
}

// The schema wants all four references in this order once p:style is there. Index 0 for line and
// fill takes nothing from the theme, so those written in p:spPr stand alone.
void write_style(PartWriter& w, const Shape& shape) {
  auto& xml = w.xml();
  xml_write_start(xml, "p:style");
  xml_write_empty(xml, "a:lnRef", {{"idx", "0"}});
  xml_write_empty(xml, "a:fillRef", {{"idx", "0"}});
  if (shape.effect_ref > 0) {
    // Indexes above 3 are written as 3, so 5 gives idx 3 while 2 stays 2.
    xml_write_start(xml, "a:effectRef", {{"idx", format_i64(std::min<int>(shape.effect_ref, 3))}});
    xml_write_empty(xml, "a:schemeClr", {{"val", "accent1"}});
    xml_write_end(xml, "a:effectRef");
  } else {
    xml_write_empty(xml, "a:effectRef", {{"idx", "0"}});
  }
  // Without a text colour the font reference stays empty: a colour here
  // would read back as one the shape never had.
  if (shape.text_color) {
    xml_write_start(xml, "a:fontRef", {{"idx", "minor"}});
    write_color(w.draw, *shape.text_color);
    xml_write_end(xml, "a:fontRef");
  } else {
    xml_write_empty(xml, "a:fontRef", {{"idx", "minor"}});
  }
  xml_write_end(xml, "p:style");
}

// A placeholder whose text has no paragraph and the body properties of its
// layout placeholder is written without a text body: the reader gives such
// a placeholder exactly that text, while a written body would need one
// (empty) paragraph and read back with it.
bool text_left_to_layout(const PartWriter& w, const Shape& shape, const ShapeAuto& a) {
  if (!shape.placeholder || !a.text || !a.text->paragraphs.empty()) return false;
  const PlaceholderDef* def = layout_placeholder(w, shape, placeholder_index(w, shape));
  // A single body property that differs from the layout's makes this false, and so does a missing
  // definition; the text body is then written, as its properties would be lost otherwise.
  return def && def->body_defaults == a.text->props;
}

void write_auto_shape(PartWriter& w, const Shape& shape, const ShapeAuto& a) {
  // A line that carries real text stays a p:sp with line geometry, the form that can hold a text
  // body.
  if (a.geometry.kind == PresetKind::line && !shape.placeholder && (!a.text || text_body_is_blank(*a.text))) {
    write_line_shape(w, shape);
    return;
  }
  auto& xml = w.xml();
  xml_write_start(xml, "p:sp");
  xml_write_start(xml, "p:nvSpPr");
  write_cnvpr(w, shape);
  Attrs sp_attrs;
  // The attribute list may stay empty; the element itself is written in every case, with the locks
  // inside it when there are some.
  if (is_text_box(shape, a)) sp_attrs.emplace_back("txBox", "1");
  if (shape.placeholder || shape.lock_aspect) {
    Attrs locks;
    if (shape.placeholder) locks.emplace_back("noGrp", "1");
    if (shape.lock_aspect) locks.emplace_back("noChangeAspect", "1");
    xml_write_start(xml, "p:cNvSpPr", sp_attrs);
    xml_write_empty(xml, "a:spLocks", locks);
    xml_write_end(xml, "p:cNvSpPr");
  } else {
    xml_write_empty(xml, "p:cNvSpPr", sp_attrs);
  }
  write_nvpr(w, shape);
  xml_write_end(xml, "p:nvSpPr");

  xml_write_start(xml, "p:spPr");
  write_xfrm(w.draw, shape.transform, false);
  write_geometry(w.draw, a.geometry, a.adjust);
  write_fill(w.draw, shape.fill);
  write_line(w.draw, "a:ln", shape.line);
  xml_write_end(xml, "p:spPr");

  // The style has to stand between p:spPr and p:txBody, and is left out when it would hold only
  // zero references and an empty font.
  if (shape.text_color || shape.effect_ref > 0) write_style(w, shape);

  if (a.text && !text_left_to_layout(w, shape, a)) {
    write_text_body(w.draw, "p:txBody", *a.text, part_link_resolver(w));
    // Finds the record that write_cnvpr stored above. When no text body is written, the record
    // keeps its initial values, so is_placeholder stays false even for a placeholder.
    TimingShapeInfo& info = w.shape_info[shape.id];
    info.has_text_body = true;
    info.is_placeholder = shape.placeholder.has_value();
    info.paragraphs.clear();
    for (const TextParagraph& p : a.text->paragraphs) {
      // A field counts as content even when its text is empty. A paragraph without runs has none,
      // but still gets an entry, so the entries keep the positions of the paragraphs.
      bool content = std::any_of(p.runs.begin(), p.runs.end(),
                                 [](const TextRun& r) { return !r.text.empty() || r.field.has_value(); });
      info.paragraphs.push_back(ParagraphSummary{.has_content = content, .level = p.props.level});
    }
  }
  xml_write_end(xml, "p:sp");
}

// Children are written depth first, between the group's properties and its end tag. The first
// child that fails ends the whole group with its error, leaving p:grpSp open, so the XML written
// up to then cannot be used.
std::expected<void, PptxError> write_group(PartWriter& w, const Shape& shape, const ShapeGroup& g) {
  auto& xml = w.xml();
  xml_write_start(xml, "p:grpSp");
  xml_write_start(xml, "p:nvGrpSpPr");
  write_cnvpr(w, shape);
  if (shape.lock_aspect) {
    xml_write_start(xml, "p:cNvGrpSpPr");
    xml_write_empty(xml, "a:grpSpLocks", {{"noChangeAspect", "1"}});
    xml_write_end(xml, "p:cNvGrpSpPr");
  } else {
    xml_write_empty(xml, "p:cNvGrpSpPr");
  }
  xml_write_empty(xml, "p:nvPr");
  xml_write_end(xml, "p:nvGrpSpPr");
  xml_write_start(xml, "p:grpSpPr");
  // The true asks for the group form of the frame; the other calls in this unit pass false. The
  // children below go out with their model coordinates unchanged, so the child space declared here
  // has to match those.
  write_xfrm(w.draw, shape.transform, true);
  xml_write_end(xml, "p:grpSpPr");
  for (const Shape& child : g.children) {
    auto r = write_shape(w, child);
    if (!r) return r;
  }
  xml_write_end(xml, "p:grpSp");
  return {};
}

void write_connector(PartWriter& w, const Shape& shape, const Connector& c) {
  auto& xml = w.xml();
  xml_write_start(xml, "p:cxnSp");
  xml_write_start(xml, "p:nvCxnSpPr");
  write_cnvpr(w, shape);
  std::optional<ConnectorEndAttrs> ends[2];
  // The ends are looked up in w.xml_ids by model id, so that map must already agree with the ids
  // write_cnvpr gives out, also for shapes that come later in the tree. An end without a result is
  // left out and the connector is still written.
  if (c.start) ends[0] = connector_end_attrs(w.xml_ids, "a:stCxn", *c.start);
  if (c.end) ends[1] = connector_end_attrs(w.xml_ids, "a:endCxn", *c.end);
  if (!shape.lock_aspect && !ends[0] && !ends[1]) {
    xml_write_empty(xml, "p:cNvCxnSpPr");
  } else {
    xml_write_start(xml, "p:cNvCxnSpPr");
    if (shape.lock_aspect) xml_write_empty(xml, "a:cxnSpLocks", {{"noChangeAspect", "1"}});
    // Locks, then start, then end is the order the schema sets, and the array keeps it even when
    // only one end is present.
    for (const auto& e : ends)
      if (e) xml_write_empty(xml, e->element, {{"id", e->id}, {"idx", e->idx}});
    xml_write_end(xml, "p:cNvCxnSpPr");
  }
  xml_write_empty(xml, "p:nvPr");
  xml_write_end(xml, "p:nvCxnSpPr");
  xml_write_start(xml, "p:spPr");
  write_xfrm(w.draw, shape.transform, false);
  // The preset depends on both the kind and the number of bends, so the adjust values written
  // inside it have to belong to that same pair.
  xml_write_start(xml, "a:prstGeom", {{"prst", connector_preset_name(c.kind, c.bends)}});
  write_adjust_list(w.draw, c.adjust);
  xml_write_end(xml, "a:prstGeom");
  write_solid_fill_only(w, shape.fill);
  // The head and tail are the connector's own fields, not part of the shape's line, so they are
  // handed over separately; the other line calls here pass none.
  write_line(w.draw, "a:ln", shape.line, c.head, c.tail);
  xml_write_end(xml, "p:spPr");
  xml_write_end(xml, "p:cxnSp");
}

}  // namespace

// Plain shapes and connectors cannot fail here, while the other kinds pass on their writer's
// error. What matches no test is written as media, so a new kind needs its own test above the last
// line.
std::expected<void, PptxError> write_shape(PartWriter& w, const Shape& shape) {
  const ShapeKind::variant& kind = shape.kind;
  if (const auto* a = std::get_if<ShapeAuto>(&kind)) {
    write_auto_shape(w, shape, *a);
    return {};
  }
  if (const auto* g = std::get_if<ShapeGroup>(&kind)) return write_group(w, shape, *g);
  if (const auto* c = std::get_if<Connector>(&kind)) {
    write_connector(w, shape, *c);
    return {};
  }
  if (std::holds_alternative<Table>(kind)) return write_table_frame(w, shape);
  if (std::holds_alternative<ShapeChart>(kind)) return write_chart_frame(w, shape);
  if (std::holds_alternative<ShapePicture>(kind)) return write_picture(w, shape);
  return write_media(w, shape);
}

}  // namespace dravo::pptx
