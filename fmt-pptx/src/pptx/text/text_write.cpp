/*
 * Serialises model text bodies into the XML writer held by the DrawingWriteContext, going down
 * from body to paragraph to run to run properties. Output is streamed, so the order of the calls
 * is the order of attributes and children in the result, and each start call needs its end call
 * before the function returns. The state shared between calls is ctx.date_texts: it has to be
 * installed before a paragraph with a date field is written, because the field looks its text up
 * at that moment.
 */
#include "pptx/text/text_write.hpp"

#include "model/patch/apply_patch.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/text/text_functions.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {
namespace {

using Attrs = std::vector<std::pair<std::string, std::string>>;
using ooxml::xml_write_empty;
using ooxml::xml_write_end;
using ooxml::xml_write_start;

// Single underline leaves the switch and shares the final return, which also covers a value
// without a case.
std::string_view underline_token(Underline u) {
  switch (u) {
    case Underline::none: return "none";
    case Underline::double_: return "dbl";
    case Underline::dotted: return "dotted";
    case Underline::dashed: return "dash";
    case Underline::wavy: return "wavy";
    case Underline::words: return "words";
    case Underline::single: break;
  }
  return "sng";
}

// The id depends on the kind of field alone, so two slide-number fields in one document carry the
// same id.
std::string_view field_id(const TextField& field) {
  if (std::holds_alternative<FieldSlideNumber>(field)) return kSlideNumberFieldId;
  if (std::holds_alternative<FieldDateTime>(field)) return kDateTimeFieldId;
  return kOtherFieldId;
}

// An automatic colour counts as absent, so it produces no a:solidFill or a:highlight. A true
// result also means the optional holds a value, which the callers rely on when they dereference
// it.
bool is_set_colour(const std::optional<Color>& c) { return c && !std::holds_alternative<ColorAuto>(*c); }

// `links` is tested before the call because calling an empty std::function throws
// std::bad_function_call.
std::optional<HlinkAttrs> resolve(const LinkResolver& links, const TextRun& run) {
  if (!run.hyperlink || !links) return std::nullopt;
  return links(**run.hyperlink);
}

// Collects characters in `pending` and writes them as one a:r whenever a break or the end of the
// text is reached. "A\r\n\vB" becomes a run A, two a:br and a run B. An empty text writes nothing
// at all.
void write_plain_run(DrawingWriteContext& ctx, const TextRun& run, const std::optional<HlinkAttrs>& link) {
  std::string pending;
  auto flush = [&] {
    // Breaks at the start, at the end or next to each other flush with nothing pending; returning
    // here keeps empty a:r elements out of the output.
    if (pending.empty()) return;
    xml_write_start(ctx.xml, "a:r");
    write_run_props(ctx, "a:rPr", run.props, false, link);
    ooxml::xml_write_text_element(ctx.xml, "a:t", {}, pending);
    xml_write_end(ctx.xml, "a:r");
    pending.clear();
  };
  // Going byte by byte cannot split a UTF-8 character, since the bytes of a multi-byte sequence
  // are all 0x80 or above and never equal these control codes.
  for (char c : run.text) {
    // Dropping the carriage return makes "\r\n" count as one break, not two.
    if (c == '\r') continue;
    if (c == '\n' || c == '\v') {
      flush();
      // A break repeats the properties and link of its run, so that it is formatted like the text
      // around it. Without either, write_run_props would write nothing, and the short empty
      // element is used.
      if (!link && run_props_is_empty(run.props)) {
        xml_write_empty(ctx.xml, "a:br");
      } else {
        xml_write_start(ctx.xml, "a:br");
        write_run_props(ctx, "a:rPr", run.props, false, link);
        xml_write_end(ctx.xml, "a:br");
      }
      continue;
    }
    pending += c;
  }
  flush();
}

}  // namespace

std::string_view anchor_token(TextAnchor a) {
  switch (a) {
    case TextAnchor::middle: return "ctr";
    case TextAnchor::bottom: return "b";
    case TextAnchor::top: break;
  }
  return "t";
}

std::string_view alignment_token(Alignment a) {
  switch (a) {
    case Alignment::center: return "ctr";
    case Alignment::right: return "r";
    case Alignment::justify: return "just";
    case Alignment::left: break;
  }
  return "l";
}

std::string font_typeface(const FontFace& font) {
  if (const auto* named = std::get_if<std::string>(&font)) return *named;
  switch (std::get<ThemeFontSlot>(font)) {
    case ThemeFontSlot::majorLatin: return "+mj-lt";
    case ThemeFontSlot::minorLatin: return "+mn-lt";
    case ThemeFontSlot::majorEastAsian: return "+mj-ea";
    case ThemeFontSlot::minorEastAsian: return "+mn-ea";
    case ThemeFontSlot::majorComplexScript: return "+mj-cs";
    case ThemeFontSlot::minorComplexScript: return "+mn-cs";
  }
  // Reached for a slot that has no case above; the minor Latin font is the fallback.
  return "+mn-lt";
}

// write_body_props picks these by index as lIns, tIns, rIns and bIns, so the order must not
// change.
std::array<std::string, 4> format_insets(const BodyProps& props) {
  return {format_i64(props.insets.left), format_i64(props.insets.top), format_i64(props.insets.right),
          format_i64(props.insets.bottom)};
}

void write_autofit(DrawingWriteContext& ctx, const BodyProps& props) {
  switch (props.autofit) {
    case Autofit::none: xml_write_empty(ctx.xml, "a:noAutofit"); return;
    case Autofit::resize: xml_write_empty(ctx.xml, "a:spAutoFit"); return;
    case Autofit::shrink: break;
  }
  // Both values are in thousandths of a percent: a font_scale of 62500 means 62.5 % and 100000
  // means full size. Leaving the neutral values out gives a bare a:normAutofit.
  Attrs attrs;
  if (props.font_scale != 100000) attrs.emplace_back("fontScale", format_i64(props.font_scale));
  if (props.line_reduction != 0) attrs.emplace_back("lnSpcReduction", format_i64(props.line_reduction));
  xml_write_empty(ctx.xml, "a:normAutofit", attrs);
}

void write_body_props(DrawingWriteContext& ctx, const BodyProps& props, bool east_asian_vertical) {
  Attrs attrs;
  // The flag takes precedence over props.vert: a stacked body written with it gets eaVert, not
  // wordArtVert. Horizontal text gets no vert attribute.
  if (east_asian_vertical) {
    attrs.emplace_back("vert", "eaVert");
  } else {
    switch (props.vert) {
      case TextVert::rotate90: attrs.emplace_back("vert", "vert"); break;
      case TextVert::rotate270: attrs.emplace_back("vert", "vert270"); break;
      case TextVert::stacked: attrs.emplace_back("vert", "wordArtVert"); break;
      case TextVert::horizontal: break;
    }
  }
  attrs.emplace_back("wrap", props.wrap ? "square" : "none");
  auto insets = format_insets(props);
  attrs.emplace_back("lIns", insets[0]);
  attrs.emplace_back("tIns", insets[1]);
  attrs.emplace_back("rIns", insets[2]);
  attrs.emplace_back("bIns", insets[3]);
  attrs.emplace_back("rtlCol", "0");
  attrs.emplace_back("anchor", anchor_token(props.anchor));
  // Spacing has no meaning for one column, so a column_spacing stored with columns at 1 is not
  // written. With 3 columns and spacing 0 just numCol appears.
  if (props.columns > 1) {
    attrs.emplace_back("numCol", format_i64(props.columns));
    if (props.column_spacing > 0) attrs.emplace_back("spcCol", format_i64(props.column_spacing));
  }
  xml_write_start(ctx.xml, "a:bodyPr", attrs);
  write_autofit(ctx, props);
  xml_write_end(ctx.xml, "a:bodyPr");
}

// Character bullets and numbering need a hanging indent: marL moves the text right and the
// negative indent pulls the bullet back by the same base. A character bullet at level 2 gives marL
// 228600 + 2 * 457200 = 1143000 and indent -228600. No bullet, or BulletNone, leaves `base` unset
// and both attributes out. Without `with_level` the level still counts towards marL.
Attrs write_paragraph_props(const TextParagraphProps& props, bool with_level) {
  Attrs attrs;
  std::optional<std::int64_t> base;
  if (props.bullet) {
    if (std::holds_alternative<std::string>(*props.bullet)) base = 228600;
    else if (std::holds_alternative<AutoNumScheme>(*props.bullet)) base = 342900;
  }
  if (base) attrs.emplace_back("marL", format_i64(*base + std::int64_t{props.level} * 457200));
  // DrawingML levels run from 0 to 8, so anything deeper is written as 8. The cap applies to lvl
  // alone; marL uses the level as stored.
  if (with_level && props.level != 0) attrs.emplace_back("lvl", format_i64(props.level > 8 ? 8 : props.level));
  if (base) attrs.emplace_back("indent", format_i64(-*base));
  if (props.alignment) attrs.emplace_back("algn", alignment_token(*props.alignment));
  return attrs;
}

// The values pass through unscaled, in DrawingML units: 1200 under a:spcPts is 12 points, 80000
// under a:spcPct is 80 %.
void write_text_spacing(DrawingWriteContext& ctx, std::string_view name, const TextSpacing& spacing) {
  xml_write_start(ctx.xml, name);
  if (const auto* pts = std::get_if<SpacingPoints>(&spacing))
    xml_write_empty(ctx.xml, "a:spcPts", {{"val", format_i64(pts->value)}});
  else
    xml_write_empty(ctx.xml, "a:spcPct", {{"val", format_i64(std::get<SpacingPercent>(spacing).value)}});
  xml_write_end(ctx.xml, name);
}

// The schema fixes this sequence: line spacing, space before, space after, then the bullet with
// its font ahead of the number scheme or character.
void write_paragraph_props_children(DrawingWriteContext& ctx, const TextParagraphProps& props) {
  if (props.line_spacing) write_text_spacing(ctx, "a:lnSpc", *props.line_spacing);
  if (props.spacing_before) write_text_spacing(ctx, "a:spcBef", *props.spacing_before);
  if (props.spacing_after) write_text_spacing(ctx, "a:spcAft", *props.spacing_after);
  if (!props.bullet) return;
  if (std::holds_alternative<BulletNone>(*props.bullet)) {
    xml_write_empty(ctx.xml, "a:buNone");
  } else if (const auto* scheme = std::get_if<AutoNumScheme>(&*props.bullet)) {
    xml_write_empty(ctx.xml, "a:buFont", {{"typeface", "+mj-lt"}});
    // The enum value is the index into the name table, so the two must stay in the same order.
    xml_write_empty(ctx.xml, "a:buAutoNum", {{"type", kAutoNumSchemeNames[static_cast<std::size_t>(*scheme)]}});
  } else {
    xml_write_empty(ctx.xml, "a:buFont", {{"typeface", "Arial"}});
    xml_write_empty(ctx.xml, "a:buChar", {{"char", std::get<std::string>(*props.bullet)}});
  }
}

// Optional properties have three states: unset writes no attribute and inherits, while an explicit
// false writes "0" or "noStrike" and so overrides an inherited setting. With `force` an element
// without any content still appears, as fields require.
void write_run_props(DrawingWriteContext& ctx, std::string_view name, const RunProperties& props, bool force,
                     const std::optional<HlinkAttrs>& link) {
  if (!link && run_props_is_empty(props) && !force) return;
  Attrs attrs;
  if (props.size) attrs.emplace_back("sz", format_i64(*props.size));
  if (props.bold) attrs.emplace_back("b", *props.bold ? "1" : "0");
  if (props.italic) attrs.emplace_back("i", *props.italic ? "1" : "0");
  if (props.underline) attrs.emplace_back("u", underline_token(*props.underline));
  if (props.strike) attrs.emplace_back("strike", *props.strike ? "sngStrike" : "noStrike");
  // Baseline shifts are in thousandths of a percent: 30000 raises the text by 30 %, -25000 lowers
  // it by 25 %.
  if (props.vertical_align) {
    switch (*props.vertical_align) {
      case VerticalAlign::baseline: attrs.emplace_back("baseline", "0"); break;
      case VerticalAlign::superscript: attrs.emplace_back("baseline", "30000"); break;
      case VerticalAlign::subscript: attrs.emplace_back("baseline", "-25000"); break;
    }
  }
  // Must name the same conditions as the child writes below; a child added there and missed here
  // would be lost whenever it is the only one.
  bool children = link || is_set_colour(props.color) || is_set_colour(props.highlight) || props.font;
  if (!children) {
    xml_write_empty(ctx.xml, name, attrs);
    return;
  }
  xml_write_start(ctx.xml, name, attrs);
  // Children follow the schema's order: fill, highlight, latin font, link.
  if (is_set_colour(props.color)) {
    xml_write_start(ctx.xml, "a:solidFill");
    write_color(ctx, *props.color, 1.0);
    xml_write_end(ctx.xml, "a:solidFill");
  }
  if (is_set_colour(props.highlight)) {
    xml_write_start(ctx.xml, "a:highlight");
    write_color(ctx, *props.highlight, 1.0);
    xml_write_end(ctx.xml, "a:highlight");
  }
  if (props.font) xml_write_empty(ctx.xml, "a:latin", {{"typeface", font_typeface(*props.font)}});
  if (link) write_hlink_click(ctx.xml, *link);
  xml_write_end(ctx.xml, name);
}

// Collapses to a bare a:p when there are no paragraph properties and no run would write anything.
// A field counts as content even with an empty text, because its element is still written.
void write_paragraph(DrawingWriteContext& ctx, const TextParagraph& paragraph, const LinkResolver& links) {
  bool empty_props = paragraph_props_is_empty(paragraph.props);
  bool has_content = false;
  for (const TextRun& run : paragraph.runs)
    if (run.field || !run.text.empty()) has_content = true;
  if (empty_props && !has_content) {
    xml_write_empty(ctx.xml, "a:p");
    return;
  }
  xml_write_start(ctx.xml, "a:p");
  if (!empty_props) {
    Attrs attrs = write_paragraph_props(paragraph.props, true);
    const TextParagraphProps& p = paragraph.props;
    // These are the members that write_paragraph_props_children turns into elements. BulletNone
    // counts too, since it writes a:buNone.
    if (!p.line_spacing && !p.spacing_before && !p.spacing_after && !p.bullet) {
      xml_write_empty(ctx.xml, "a:pPr", attrs);
    } else {
      xml_write_start(ctx.xml, "a:pPr", attrs);
      write_paragraph_props_children(ctx, p);
      xml_write_end(ctx.xml, "a:pPr");
    }
  }
  for (const TextRun& run : paragraph.runs) {
    std::optional<HlinkAttrs> link = resolve(links, run);
    if (run.field) {
      xml_write_start(ctx.xml, "a:fld", {{"id", field_id(**run.field)}, {"type", field_type_text(**run.field)}});
      write_run_props(ctx, "a:rPr", run.props, true, link);
      // A date field takes the text installed for its format. When the table has no entry, or the
      // field is of another kind, the text stored in the run is used.
      std::optional<std::string> text;
      if (const auto* dt = std::get_if<FieldDateTime>(&**run.field)) text = date_text_for_format(ctx, dt->format);
      ooxml::xml_write_text_element(ctx.xml, "a:t", {}, strip_control_chars(text ? *text : run.text));
      xml_write_end(ctx.xml, "a:fld");
    } else {
      write_plain_run(ctx, run, link);
    }
  }
  xml_write_end(ctx.xml, "a:p");
}

void write_text_body(DrawingWriteContext& ctx, std::string_view name, const TextBody& body,
                     const LinkResolver& links) {
  xml_write_start(ctx.xml, name);
  write_body_props(ctx, body.props, false);
  xml_write_empty(ctx.xml, "a:lstStyle");
  for (const TextParagraph& p : body.paragraphs) write_paragraph(ctx, p, links);
  // The schema requires at least one a:p in a text body.
  if (body.paragraphs.empty()) xml_write_empty(ctx.xml, "a:p");
  xml_write_end(ctx.xml, name);
}

// The old table is moved out to the caller, who has to keep it for restore_date_texts.
DateTexts install_date_texts(DrawingWriteContext& ctx, DateTexts texts) {
  return std::exchange(ctx.date_texts, std::move(texts));
}

void restore_date_texts(DrawingWriteContext& ctx, DateTexts previous) { ctx.date_texts = std::move(previous); }

// Returns a copy, which stays valid after the table is replaced. A missing format gives nullopt,
// so write_paragraph can tell it from an entry with empty text.
std::optional<std::string> date_text_for_format(const DrawingWriteContext& ctx, std::uint8_t format) {
  auto it = ctx.date_texts.find(format);
  if (it == ctx.date_texts.end()) return std::nullopt;
  return it->second;
}

}  // namespace dravo::pptx
