/*
 * Streams the parts of slide masters and layouts as XML into the writer held by the context, so
 * the order of calls is the order of elements in the output. A placeholder shape is written from
 * one request: its p:ph identity, then its frame, body properties, list style and paragraphs.
 * Paragraph, run and body values equal to the request's reference are left out, so a reader has to
 * lay the result over the same reference to recover them. Text styles and list styles share one
 * level writer. Elements are opened and closed by hand, so early returns must leave them balanced
 * too.
 */
#include "pptx/master_pieces/master_pieces_write.hpp"

#include <algorithm>
#include <cmath>

#include "model/design/default_master.hpp"
#include "model/patch/apply_patch.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/text/text_write.hpp"
#include "pptx/drawing/xfrm.hpp"
#include "pptx/text/text_functions.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {
namespace {

using Attrs = std::vector<std::pair<std::string, std::string>>;
using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;

// The language tag put on runs, fields, paragraph ends and the default run properties, whatever
// language the text is in.
constexpr std::string_view kLang = "en-US";

// Counts from 1 like the element names, while the lvl attribute of a:pPr counts from 0:
// level_element(2) gives a:lvl2pPr, which styles paragraphs with lvl="1".
std::string level_element(std::size_t n) { return "a:lvl" + std::to_string(n) + "pPr"; }

// These kinds take their text from the request's HeaderFooter, so write_layout_placeholder ignores
// a prompt set on them.
bool is_header_footer_kind(PlaceholderKind k) {
  return k == PlaceholderKind::dateTime || k == PlaceholderKind::footer || k == PlaceholderKind::slideNumber;
}

// Gives the stem of the shape name; the caller appends a number. For a body, vertical is tested
// before text_only, so a vertical text-only body is named "Vertical Text Placeholder".
std::string_view placeholder_name(const PlaceholderDef& p) {
  switch (p.kind) {
    case PlaceholderKind::title:
    case PlaceholderKind::centeredTitle: return "Title Placeholder";
    case PlaceholderKind::subtitle: return "Subtitle Placeholder";
    case PlaceholderKind::body:
      return p.vertical ? "Vertical Text Placeholder" : (p.text_only ? "Text Placeholder" : "Content Placeholder");
    case PlaceholderKind::picture: return "Picture Placeholder";
    case PlaceholderKind::chart: return "Chart Placeholder";
    case PlaceholderKind::table: return "Table Placeholder";
    case PlaceholderKind::dateTime: return "Date Placeholder";
    case PlaceholderKind::footer: return "Footer Placeholder";
    case PlaceholderKind::slideNumber: return "Slide Number Placeholder";
  }
  return "Content Placeholder";
}

// Standard text for a placeholder without a prompt of its own. Kinds without one give an empty
// string, for which write_text_run writes no run.
std::string_view prompt_text(PlaceholderKind k) {
  switch (k) {
    case PlaceholderKind::title:
    case PlaceholderKind::centeredTitle: return "Click to edit Master title style";
    case PlaceholderKind::subtitle: return "Click to edit Master subtitle style";
    case PlaceholderKind::body: return "Click to edit Master text styles";
    case PlaceholderKind::picture: return "Click icon to add picture";
    case PlaceholderKind::chart: return "Click icon to add chart";
    case PlaceholderKind::table: return "Click icon to add table";
    default: break;
  }
  return "";
}

// A level of a text style or list style: margin, indent and alignment, then
// whatever `extra` adds, then the spacing and bullet children and the run
// properties.
void write_level(DrawingWriteContext& ctx, std::string_view name, const LevelStyle& level, const Attrs& extra,
                 bool force_run) {
  Attrs attrs;
  // An unset optional leaves its attribute out, which is not the same as zero: a margin of 0 is
  // written as marL="0" and overrides an inherited one.
  if (level.margin_left) attrs.emplace_back("marL", format_i64(*level.margin_left));
  if (level.indent) attrs.emplace_back("indent", format_i64(*level.indent));
  if (level.paragraph.alignment) attrs.emplace_back("algn", alignment_token(*level.paragraph.alignment));
  attrs.insert(attrs.end(), extra.begin(), extra.end());
  xml_write_start(ctx.xml, name, attrs);
  write_paragraph_props_children(ctx, level.paragraph);
  // With force_run false, an empty run leaves out a:defRPr, so a level that sets nothing but its
  // alignment has no children.
  write_run_props(ctx, "a:defRPr", level.run, force_run, std::nullopt);
  xml_write_end(ctx.xml, name);
}

void write_style_list(DrawingWriteContext& ctx, std::string_view name, const std::vector<LevelStyle>& levels,
                      bool with_default) {
  // Put on every level of the master text styles, after marL, indent and algn. The levels of a
  // placeholder's list style pass an empty list instead and so leave these settings to
  // inheritance.
  static const Attrs kFixed = {{"defTabSz", "914400"}, {"rtl", "0"},          {"eaLnBrk", "1"},
                               {"latinLnBrk", "0"},    {"hangingPunct", "1"}};
  xml_write_start(ctx.xml, name);
  if (with_default) {
    xml_write_start(ctx.xml, "a:defPPr");
    xml_write_empty(ctx.xml, "a:defRPr", {{"lang", kLang}});
    xml_write_end(ctx.xml, "a:defPPr");
  }
  // The format names levels 1 to 9, so entries from index 9 on are dropped without notice. A
  // shorter vector gives fewer elements; nothing is padded.
  for (std::size_t i = 0; i < levels.size() && i < 9; ++i) write_level(ctx, level_element(i + 1), levels[i], kFixed, true);
  xml_write_end(ctx.xml, name);
}

// Writes the run even for an empty text; write_text_run is the entry that filters those out.
void write_run_with_lang(DrawingWriteContext& ctx, std::string_view text) {
  xml_write_start(ctx.xml, "a:r");
  xml_write_empty(ctx.xml, "a:rPr", {{"lang", kLang}});
  ooxml::xml_write_text_element(ctx.xml, "a:t", {}, text);
  xml_write_end(ctx.xml, "a:r");
}

// Closes an a:p the caller opened. a:endParaRPr has to be the last child of a paragraph, so runs
// and fields must be written before this call.
void end_paragraph(DrawingWriteContext& ctx) {
  xml_write_empty(ctx.xml, "a:endParaRPr", {{"lang", kLang}});
  xml_write_end(ctx.xml, "a:p");
}

// Fills the a:p that the caller has open and leaves closing it to end_paragraph. Despite the name
// it also serves the other kinds, which get their standard prompt in the last branch.
void write_header_footer_text(DrawingWriteContext& ctx, const PlaceholderWriteRequest& req) {
  const PlaceholderDef& p = req.placeholder;
  if (p.kind == PlaceholderKind::dateTime) {
    // With the date switched off, the layout still gets a date field, with an empty text, so the
    // placeholder keeps its field.
    if (std::holds_alternative<HfDateOff>(req.header_footer.date)) {
      write_text_field(ctx, "datetimeFigureOut", "");
    } else if (const auto* a = std::get_if<HfDateAuto>(&req.header_footer.date)) {
      // The field type comes from the format number and the shown text from the context's date
      // texts: format 4 gives type datetime4. A format without a text still gets its field, with
      // an empty a:t.
      write_text_field(ctx, field_type_text(TextField{FieldDateTime{a->format}}),
                       date_text_for_format(ctx, a->format).value_or(""));
    } else {
      // std::get throws std::bad_variant_access for anything but HfDateFixed, so a further
      // alternative of the date variant needs a branch of its own above.
      write_text_run(ctx, std::get<HfDateFixed>(req.header_footer.date).text);
    }
  } else if (p.kind == PlaceholderKind::footer) {
    // A missing footer and an empty one come out the same: a paragraph without a run.
    if (req.header_footer.footer && !req.header_footer.footer->empty()) write_text_run(ctx, *req.header_footer.footer);
  } else if (p.kind == PlaceholderKind::slideNumber) {
    xml_write_start(ctx.xml, "a:fld", {{"id", kSlideNumberFieldId}, {"type", "slidenum"}});
    xml_write_empty(ctx.xml, "a:rPr", {{"lang", kLang}});
    // The bytes are UTF-8. A hex escape runs on over any hex digits that follow; here '#' ends the
    // first group, so a digit or a letter from a to f in its place would need a split literal.
    ooxml::xml_write_text_element(ctx.xml, "a:t", {}, "\xE2\x80\xB9#\xE2\x80\xBA");
    xml_write_end(ctx.xml, "a:fld");
  } else {
    write_text_run(ctx, prompt_text(p.kind));
  }
}

// Writes just what differs from ref, since an attribute left out is inherited. The vertical flag
// is the exception: it is not compared and gives vert="eaVert" whenever it is set.
void write_layout_body_props(DrawingWriteContext& ctx, const BodyProps& b, const BodyProps& ref, bool vertical) {
  Attrs attrs;
  if (vertical) attrs.emplace_back("vert", "eaVert");
  if (b.wrap != ref.wrap) attrs.emplace_back("wrap", b.wrap ? "square" : "none");
  if (b.insets.left != ref.insets.left) attrs.emplace_back("lIns", format_i64(b.insets.left));
  if (b.insets.top != ref.insets.top) attrs.emplace_back("tIns", format_i64(b.insets.top));
  if (b.insets.right != ref.insets.right) attrs.emplace_back("rIns", format_i64(b.insets.right));
  if (b.insets.bottom != ref.insets.bottom) attrs.emplace_back("bIns", format_i64(b.insets.bottom));
  if (b.anchor != ref.anchor) attrs.emplace_back("anchor", anchor_token(b.anchor));
  // The three autofit values are compared as a group because write_autofit writes them from b in
  // one go: a changed font_scale alone is enough to write the autofit child again.
  if (b.autofit == ref.autofit && b.font_scale == ref.font_scale && b.line_reduction == ref.line_reduction) {
    xml_write_empty(ctx.xml, "a:bodyPr", attrs);
    return;
  }
  xml_write_start(ctx.xml, "a:bodyPr", attrs);
  write_autofit(ctx, b);
  xml_write_end(ctx.xml, "a:bodyPr");
}

// Only the four background and text slots come from the map; accents and hyperlinks map to
// themselves. The element name is a parameter because p:clrMap and a:overrideClrMapping take the
// same attributes.
void write_map_element(ooxml::XmlWriter& w, std::string_view name, const ColorMap& map) {
  xml_write_empty(w, name,
                  {{"bg1", theme_slot_token(map.bg1)},
                   {"tx1", theme_slot_token(map.tx1)},
                   {"bg2", theme_slot_token(map.bg2)},
                   {"tx2", theme_slot_token(map.tx2)},
                   {"accent1", "accent1"},
                   {"accent2", "accent2"},
                   {"accent3", "accent3"},
                   {"accent4", "accent4"},
                   {"accent5", "accent5"},
                   {"accent6", "accent6"},
                   {"hlink", "hlink"},
                   {"folHlink", "folHlink"}});
}

}  // namespace

void write_color_map(DrawingWriteContext& ctx, const ColorMap& map) { write_map_element(ctx.xml, "p:clrMap", map); }

void write_color_map_override(ooxml::XmlWriter& w, const std::optional<ColorMap>& map) {
  xml_write_start(w, "p:clrMapOvr");
  if (map) write_map_element(w, "a:overrideClrMapping", *map);
  else xml_write_empty(w, "a:masterClrMapping");
  xml_write_end(w, "p:clrMapOvr");
}

// The schema fixes the order title, body, other. Only p:otherStyle carries the a:defPPr.
void write_text_styles(DrawingWriteContext& ctx, const TextStyles& styles) {
  xml_write_start(ctx.xml, "p:txStyles");
  write_style_list(ctx, "p:titleStyle", styles.title, false);
  write_style_list(ctx, "p:bodyStyle", styles.body, false);
  write_style_list(ctx, "p:otherStyle", styles.other, true);
  xml_write_end(ctx.xml, "p:txStyles");
}

void write_background(DrawingWriteContext& ctx, const Background& background) {
  auto& w = ctx.xml;
  xml_write_start(w, "p:bg");
  // p:bg holds either a p:bgRef or a p:bgPr. A style reference is the first kind, so this branch
  // closes p:bg itself and returns before p:bgPr is opened.
  if (const auto* style = std::get_if<BackgroundStyle>(&background)) {
    xml_write_start(w, "p:bgRef", {{"idx", format_i64(style->index)}});
    write_color(ctx, style->color, 1.0);
    xml_write_end(w, "p:bgRef");
    xml_write_end(w, "p:bg");
    return;
  }
  xml_write_start(w, "p:bgPr");
  if (const auto* fill = std::get_if<Fill>(&background)) {
    write_fill(ctx, *fill);
  } else if (const auto* g = std::get_if<BgGradient>(&background)) {
    xml_write_start(w, "a:gradFill", {{"flip", "none"}, {"rotWithShape", "1"}});
    xml_write_start(w, "a:gsLst");
    for (const BgStop& s : g->stops) {
      // Clamping keeps stops outside 0 to 1 within the range of the format, where a position runs
      // from 0 to 100000: 0.25 becomes 25000 and 1.2 becomes 100000.
      double pos = std::clamp(s.pos, 0.0, 1.0);
      double transparency = std::clamp(s.transparency, 0.0, 1.0);
      xml_write_start(w, "a:gs", {{"pos", format_i64(static_cast<std::int64_t>(std::round(pos * 100000.0)))}});
      // write_color is given opacity, the complement of the stored transparency: a stop that is
      // 0.25 transparent is passed as 0.75.
      write_color(ctx, s.color, 1.0 - transparency);
      xml_write_end(w, "a:gs");
    }
    xml_write_end(w, "a:gsLst");
    if (g->shape == GradientShape::linear) {
      // Infinity and NaN become 0 first, since converting a NaN to an integer is undefined. fmod
      // keeps the sign of its argument, so a negative remainder gets a full turn added: -90
      // becomes 270 and is written, in 60000ths of a degree, as 16200000.
      double angle = std::fmod(std::isfinite(g->angle_deg) ? g->angle_deg : 0.0, 360.0);
      if (angle < 0) angle += 360.0;
      xml_write_empty(w, "a:lin",
                      {{"ang", format_i64(static_cast<std::int64_t>(std::round(angle * 60000.0)))}, {"scaled", "1"}});
    } else {
      // Path gradients have no angle, so angle_deg is not written for them. Any shape other than
      // circle and rect is written as "shape".
      std::string_view path = g->shape == GradientShape::circle ? "circle"
                                                                : (g->shape == GradientShape::rect ? "rect" : "shape");
      xml_write_start(w, "a:path", {{"path", path}});
      // Insets of 50 percent from each side shrink the focus rectangle to the centre point, so the
      // colours run between the middle and the edges.
      xml_write_empty(w, "a:fillToRect", {{"l", "50000"}, {"t", "50000"}, {"r", "50000"}, {"b", "50000"}});
      xml_write_end(w, "a:path");
    }
    xml_write_empty(w, "a:tileRect");
    xml_write_end(w, "a:gradFill");
  } else if (const auto* p = std::get_if<PatternFill>(&background)) {
    xml_write_start(w, "a:pattFill", {{"prst", p->preset}});
    xml_write_start(w, "a:fgClr");
    write_color(ctx, p->fg, 1.0);
    xml_write_end(w, "a:fgClr");
    xml_write_start(w, "a:bgClr");
    write_color(ctx, p->bg, 1.0);
    xml_write_end(w, "a:bgClr");
    xml_write_end(w, "a:pattFill");
  } else {
    xml_write_empty(w, "a:noFill");  // a picture: written by the package writer
  }
  // Shared by the fill, gradient, pattern and picture branches. The schema wants the fill before
  // the effects within p:bgPr.
  xml_write_empty(w, "a:effectLst");
  xml_write_end(w, "p:bgPr");
  xml_write_end(w, "p:bg");
}

Attrs placeholder_ph_attrs(PlaceholderKind kind, bool text_only, bool vertical, std::uint32_t idx) {
  Attrs attrs;
  std::string_view type;
  switch (kind) {
    case PlaceholderKind::title: type = "title"; break;
    case PlaceholderKind::centeredTitle: type = "ctrTitle"; break;
    case PlaceholderKind::subtitle: type = "subTitle"; break;
    case PlaceholderKind::picture: type = "pic"; break;
    case PlaceholderKind::chart: type = "chart"; break;
    case PlaceholderKind::table: type = "tbl"; break;
    case PlaceholderKind::dateTime: type = "dt"; break;
    case PlaceholderKind::footer: type = "ftr"; break;
    case PlaceholderKind::slideNumber: type = "sldNum"; break;
    // A body that takes any content has no type attribute, because a missing type means "obj".
    // Only a text-only body is written as "body".
    case PlaceholderKind::body: type = text_only ? "body" : ""; break;
  }
  if (!type.empty()) attrs.emplace_back("type", type);
  if (vertical) attrs.emplace_back("orient", "vert");
  // An index of 0 is the schema default, so leaving it out reads back as 0.
  if (idx != 0) attrs.emplace_back("idx", format_i64(idx));
  return attrs;
}

void write_list_style(DrawingWriteContext& ctx, const TextParagraphProps& paragraph, const RunProperties& run,
                      const std::vector<LevelStyle>& levels) {
  // Level 1 comes from the paragraph and run arguments; levels starts at level 2. If neither has
  // anything to say, one empty element is enough and everything is inherited.
  bool own_level1 = !paragraph_props_is_empty(paragraph) || !run_props_is_empty(run);
  bool any_level = std::any_of(levels.begin(), levels.end(), [](const LevelStyle& l) { return !text_style_is_default(l); });
  if (!own_level1 && !any_level) {
    xml_write_empty(ctx.xml, "a:lstStyle");
    return;
  }
  xml_write_start(ctx.xml, "a:lstStyle");
  if (own_level1) {
    xml_write_start(ctx.xml, "a:lvl1pPr", write_paragraph_props(paragraph, false));
    write_paragraph_props_children(ctx, paragraph);
    write_run_props(ctx, "a:defRPr", run, false, std::nullopt);
    xml_write_end(ctx.xml, "a:lvl1pPr");
  }
  // Index 0 is level 2, so the eight entries allowed here end at a:lvl9pPr.
  for (std::size_t i = 0; i < levels.size() && i < 8; ++i) {
    // A default level is skipped but still counts: two default entries followed by a changed one
    // give a lone a:lvl4pPr.
    if (text_style_is_default(levels[i])) continue;
    write_level(ctx, level_element(i + 2), levels[i], {}, false);
  }
  xml_write_end(ctx.xml, "a:lstStyle");
}

// Uses the date field id for any type it is given, which is why the slide number field is written
// separately with its own id.
void write_text_field(DrawingWriteContext& ctx, std::string_view type, std::string_view text) {
  xml_write_start(ctx.xml, "a:fld", {{"id", kDateTimeFieldId}, {"type", type}});
  xml_write_empty(ctx.xml, "a:rPr", {{"lang", kLang}});
  ooxml::xml_write_text_element(ctx.xml, "a:t", {}, text);
  xml_write_end(ctx.xml, "a:fld");
}

// An empty line of a prompt therefore becomes a paragraph holding just its end properties.
void write_text_run(DrawingWriteContext& ctx, std::string_view text) {
  if (text.empty()) return;
  write_run_with_lang(ctx, text);
}

void write_layout_placeholder(DrawingWriteContext& ctx, const PlaceholderWriteRequest& req) {
  auto& w = ctx.xml;
  const PlaceholderDef& p = req.placeholder;
  // The number in the name is one below the shape id: id 3 gives "Content Placeholder 2". Widening
  // before the subtraction makes an id of 0 give -1 instead of wrapping round.
  std::string name = std::string(placeholder_name(p)) + " " + format_i64(std::int64_t{req.id} - 1);
  xml_write_start(w, "p:sp");
  xml_write_start(w, "p:nvSpPr");
  xml_write_empty(w, "p:cNvPr", {{"id", format_i64(req.id)}, {"name", name}});
  xml_write_start(w, "p:cNvSpPr");
  xml_write_empty(w, "a:spLocks", {{"noGrp", "1"}});
  xml_write_end(w, "p:cNvSpPr");
  xml_write_start(w, "p:nvPr");
  Attrs ph = placeholder_ph_attrs(p.kind, p.text_only, p.vertical, p.idx);
  bool header_footer = is_header_footer_kind(p.kind);
  // Marks the text as the author's own, not the standard prompt. Date, footer and slide number
  // placeholders never get the mark, because their prompt is not written.
  if (p.prompt && !header_footer) ph.emplace_back("hasCustomPrompt", "1");
  xml_write_empty(w, "p:ph", ph);
  xml_write_end(w, "p:nvPr");
  xml_write_end(w, "p:nvSpPr");
  if (req.write_frame) {
    xml_write_start(w, "p:spPr");
    write_xfrm(ctx, p.transform, false);
    xml_write_start(w, "a:prstGeom", {{"prst", "rect"}});
    xml_write_empty(w, "a:avLst");
    xml_write_end(w, "a:prstGeom");
    xml_write_end(w, "p:spPr");
  } else {
    // The schema requires p:spPr in a shape, so it stays, empty, when the frame is to be
    // inherited.
    xml_write_empty(w, "p:spPr");
  }
  xml_write_start(w, "p:txBody");
  // Without a reference there is nothing to inherit from, so the body properties go through
  // write_body_props instead of being reduced to differences.
  if (req.reference_body) write_layout_body_props(ctx, p.body_defaults, *req.reference_body, p.vertical);
  else write_body_props(ctx, p.body_defaults, p.vertical);
  // Paragraph and run defaults are reduced to what differs from the reference. The further levels
  // are passed as they are, and write_list_style drops the default ones.
  write_list_style(ctx, paragraph_props_difference(p.paragraph_defaults, req.reference_paragraph),
                   run_props_difference(p.run_defaults, req.reference_run), p.levels);
  if (!p.prompt || header_footer) {
    xml_write_start(w, "a:p");
    write_header_footer_text(ctx, req);
    end_paragraph(ctx);
  } else {
    // A view into the request's prompt, so cutting lines off the front copies nothing. An empty
    // prompt still passes through the loop once and gives one paragraph, which p:txBody needs.
    std::string_view rest = *p.prompt;
    std::size_t index = 0;
    while (true) {
      std::size_t nl = rest.find('\n');
      std::string_view piece = rest.substr(0, nl);
      xml_write_start(w, "a:p");
      // On a master body, line n of the prompt shows level n: "one\ntwo\nthree" gets no lvl, then
      // 1, then 2. Lines after the ninth have no level left and are written without one. a:pPr
      // must come before the run.
      if (req.master && p.kind == PlaceholderKind::body && index >= 1 && index <= 8)
        xml_write_empty(w, "a:pPr", {{"lvl", format_i64(static_cast<std::int64_t>(index))}});
      write_text_run(ctx, piece);
      end_paragraph(ctx);
      // Has to stop before the prefix is removed: npos + 1 wraps to 0, which would remove nothing
      // and repeat the last line forever.
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
      ++index;
    }
  }
  xml_write_end(w, "p:txBody");
  xml_write_end(w, "p:sp");
}

}  // namespace dravo::pptx
