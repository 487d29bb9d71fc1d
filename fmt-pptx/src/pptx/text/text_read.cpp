#include "pptx/text/text_read.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "ooxml/xml/values.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/text/symbol_fonts.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/text/text_functions.hpp"

namespace dravo::pptx {
namespace {

using ooxml::XmlElement;
using ooxml::xml_attr;
using ooxml::xml_child;
using ooxml::xml_child_elements;

void warn(DrawingReadContext& ctx, std::string_view code) { warnings_push(ctx.sink, NewWarning(code)); }

void warn(DrawingReadContext& ctx, std::string_view code, std::string_view param, std::string_view value) {
  warnings_push(ctx.sink, NewWarning(code).with_param(param, value));
}

bool has_child_element(const XmlElement& el) {
  auto children = xml_child_elements(el);
  return children.begin() != children.end();
}

// "1"/"true"/"on" and "0"/"false"/"off" read as a number or text.
std::optional<bool> bool_attr(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  return v ? ooxml::xml_parse_bool(*v) : std::nullopt;
}

Underline underline_from_token(std::string_view u) {
  if (u == "none") return Underline::none;
  if (u == "words") return Underline::words;
  if (u == "dbl") return Underline::double_;
  if (u == "dotted" || u == "dottedHeavy") return Underline::dotted;
  if (u == "wavy" || u == "wavyHeavy" || u == "wavyDbl") return Underline::wavy;
  if (u.starts_with("dash") || (u.size() >= 7 && u.starts_with("dotDash")) ||
      (u.size() >= 10 && u.starts_with("dotDotDash")))
    return Underline::dashed;
  return Underline::single;
}

std::optional<FontFace> font_from_typeface(std::string_view face) {
  static constexpr std::pair<std::string_view, ThemeFontSlot> kTokens[] = {
      {"+mj-lt", ThemeFontSlot::majorLatin},        {"+mn-lt", ThemeFontSlot::minorLatin},
      {"+mj-ea", ThemeFontSlot::majorEastAsian},    {"+mn-ea", ThemeFontSlot::minorEastAsian},
      {"+mj-cs", ThemeFontSlot::majorComplexScript}, {"+mn-cs", ThemeFontSlot::minorComplexScript},
  };
  if (face.empty()) return std::nullopt;
  for (const auto& [token, slot] : kTokens)
    if (face == token) return FontFace{slot};
  return FontFace{std::string(face)};
}

// The paragraph's runs grow through append_run; a field always gets a run
// of its own.
struct RunParts {
  RunProperties props;
  std::optional<Hyperlink> link;
  std::string text;
};

RunParts read_run_parts(const XmlElement& run, DrawingReadContext& ctx) {
  RunParts parts;
  if (const XmlElement* r_pr = xml_child(run, "rPr")) {
    parts.props = read_run_props(*r_pr, ctx);
    if (const XmlElement* click = xml_child(*r_pr, "hlinkClick")) parts.link = read_hlink(*click, ctx.sink);
  }
  if (const XmlElement* t = xml_child(run, "t")) parts.text = ooxml::xml_text(*t);
  return parts;
}

TextParagraph read_paragraph(const XmlElement& p, DrawingReadContext& ctx) {
  TextParagraph para;
  for (const XmlElement& child : xml_child_elements(p)) {
    const std::string& n = child.name;
    if (n == "pPr") {
      para.props = read_paragraph_props(child, ctx);
    } else if (n == "r") {
      RunParts parts = read_run_parts(child, ctx);
      append_run(para.runs, parts.props, parts.text, parts.link);
    } else if (n == "br") {
      RunParts parts = read_run_parts(child, ctx);
      append_run(para.runs, parts.props, "\n", parts.link);
    } else if (n == "fld") {
      RunParts parts = read_run_parts(child, ctx);
      TextRun run;
      run.props = std::move(parts.props);
      run.text = std::move(parts.text);
      run.field = text_field_from_type(xml_attr(child, "type").value_or(""));
      run.hyperlink = std::move(parts.link);
      para.runs.push_back(std::move(run));
    } else if (n == "endParaRPr" || n == "extLst") {
    } else if (n == "AlternateContent") {
      warn(ctx, "pptx.text.equations");
    } else {
      warn(ctx, "pptx.text.contentDropped", "name", ooxml::xml_qualified_name(child));
    }
  }
  return para;
}

std::optional<std::int64_t> i64_attr(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  return v ? ooxml::xml_parse_i64(*v) : std::nullopt;
}

std::optional<std::uint32_t> u32_attr(const XmlElement& el, std::string_view name) {
  auto v = xml_attr(el, name);
  return v ? ooxml::xml_parse_u32(*v) : std::nullopt;
}

}  // namespace

void append_run(std::vector<TextRun>& runs, const RunProperties& props, std::string_view text,
                const std::optional<Hyperlink>& link) {
  if (text.empty()) return;
  if (!runs.empty()) {
    TextRun& last = runs.back();
    if (!last.field && last.props == props && last.hyperlink == link) {
      last.text += text;
      return;
    }
  }
  TextRun run;
  run.props = props;
  run.text = std::string(text);
  run.hyperlink = link;
  runs.push_back(std::move(run));
}

std::optional<std::uint32_t> parse_text_percent(std::string_view text) {
  if (text.ends_with('%')) {
    std::string_view rest = ooxml::xml_trim_white_space(text.substr(0, text.size() - 1));
    double v = 0;
    auto [p, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    if (rest.empty() || ec != std::errc() || p != rest.data() + rest.size() || !std::isfinite(v))
      return std::nullopt;
    double scaled = std::round(v * 1000.0);  // half away from zero
    if (scaled <= 0) return 0u;
    if (scaled >= 4294967295.0) return 4294967295u;
    return static_cast<std::uint32_t>(scaled);
  }
  std::string_view t = ooxml::xml_trim_white_space(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  for (char c : t)
    if (c < '0' || c > '9') return std::nullopt;
  if (negative) return 0u;
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (ec != std::errc() || v > 4294967295u) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

std::optional<TextSpacing> read_text_spacing(const XmlElement& el) {
  if (const XmlElement* pct = xml_child(el, "spcPct")) {
    if (auto val = xml_attr(*pct, "val")) {
      auto v = val->ends_with('%') ? parse_text_percent(*val) : ooxml::xml_parse_u32(*val);
      if (!v) return std::nullopt;
      return TextSpacing{SpacingPercent{*v}};
    }
  }
  if (const XmlElement* pts = xml_child(el, "spcPts"))
    if (auto v = u32_attr(*pts, "val")) return TextSpacing{SpacingPoints{*v}};
  return std::nullopt;
}

void read_body_props(const XmlElement& body_pr, BodyProps& props, DrawingReadContext& ctx) {
  if (auto wrap = xml_attr(body_pr, "wrap")) {
    if (*wrap == "square") props.wrap = true;
    else if (*wrap == "none") props.wrap = false;
  }
  if (auto v = i64_attr(body_pr, "lIns")) props.insets.left = *v;
  if (auto v = i64_attr(body_pr, "tIns")) props.insets.top = *v;
  if (auto v = i64_attr(body_pr, "rIns")) props.insets.right = *v;
  if (auto v = i64_attr(body_pr, "bIns")) props.insets.bottom = *v;
  if (auto anchor = xml_attr(body_pr, "anchor")) {
    if (*anchor == "t") props.anchor = TextAnchor::top;
    else if (*anchor == "ctr") props.anchor = TextAnchor::middle;
    else if (*anchor == "b") props.anchor = TextAnchor::bottom;
    else warn(ctx, "pptx.text.anchor", "value", *anchor);
  }
  if (auto vert = xml_attr(body_pr, "vert")) {
    if (*vert == "horz") props.vert = TextVert::horizontal;
    else if (*vert == "vert" || *vert == "eaVert") props.vert = TextVert::rotate90;
    else if (*vert == "vert270" || *vert == "mongolianVert") props.vert = TextVert::rotate270;
    else if (*vert == "wordArtVert" || *vert == "wordArtVertRtl") props.vert = TextVert::stacked;
    else warn(ctx, "pptx.text.direction", "value", *vert);
  }
  if (auto v = u32_attr(body_pr, "numCol")) props.columns = *v == 0 ? 1 : (*v >= 16 ? 16 : *v);
  if (auto v = i64_attr(body_pr, "spcCol")) props.column_spacing = *v < 1 ? 0 : *v;
  if (auto v = i64_attr(body_pr, "rot"); v && *v != 0) warn(ctx, "pptx.text.rotation");

  for (const XmlElement& child : xml_child_elements(body_pr)) {
    const std::string& n = child.name;
    if (n == "noAutofit") {
      props.autofit = Autofit::none;
    } else if (n == "spAutoFit") {
      props.autofit = Autofit::resize;
    } else if (n == "normAutofit") {
      props.autofit = Autofit::shrink;
      auto scale = xml_attr(child, "fontScale");
      auto s = scale ? parse_text_percent(*scale) : std::nullopt;
      props.font_scale = s ? (*s < 1000 ? 1000 : (*s > 100000 ? 100000 : *s)) : 100000;
      auto reduction = xml_attr(child, "lnSpcReduction");
      auto r = reduction ? parse_text_percent(*reduction) : std::nullopt;
      props.line_reduction = r ? (*r > 100000 ? 100000 : *r) : 0;
    } else if (n == "sp3d" || n == "scene3d" || n == "flatTx") {
      warn(ctx, "pptx.text.threeD");
    } else if (n == "prstTxWarp") {
      warn(ctx, "pptx.text.warp");
    }
  }
}

TextParagraphProps read_paragraph_props(const XmlElement& p_pr, DrawingReadContext& ctx) {
  TextParagraphProps props;
  if (auto algn = xml_attr(p_pr, "algn")) {
    if (*algn == "l") props.alignment = Alignment::left;
    else if (*algn == "ctr") props.alignment = Alignment::center;
    else if (*algn == "r") props.alignment = Alignment::right;
    else if (*algn == "just") props.alignment = Alignment::justify;
    else {
      props.alignment = Alignment::justify;
      warn(ctx, "pptx.paragraph.alignment", "value", *algn);
    }
  }
  if (auto lvl = u32_attr(p_pr, "lvl")) props.level = static_cast<std::uint8_t>(*lvl > 8 ? 8 : *lvl);
  if (auto rtl = bool_attr(p_pr, "rtl"); rtl && *rtl) warn(ctx, "pptx.paragraph.rtl");

  for (const XmlElement& child : xml_child_elements(p_pr)) {
    const std::string& n = child.name;
    if (n == "lnSpc") {
      props.line_spacing = read_text_spacing(child);
    } else if (n == "spcBef") {
      props.spacing_before = read_text_spacing(child);
    } else if (n == "spcAft") {
      props.spacing_after = read_text_spacing(child);
    } else if (n == "buNone") {
      props.bullet = Bullet{BulletNone{}};
    } else if (n == "buChar") {
      props.bullet = Bullet{std::string(xml_attr(child, "char").value_or("\xE2\x80\xA2"))};
    } else if (n == "buBlip") {
      warn(ctx, "pptx.bullet.picture");
      props.bullet = Bullet{std::string("\xE2\x80\xA2")};
    } else if (n == "buAutoNum") {
      if (auto start = u32_attr(child, "startAt"); start && *start != 1) warn(ctx, "pptx.bullet.startAt");
      std::string_view type = xml_attr(child, "type").value_or("arabicPeriod");
      AutoNumScheme scheme = AutoNumScheme::arabicPeriod;
      bool known = false;
      for (std::size_t i = 0; i < kAutoNumSchemeNames.size(); ++i)
        if (kAutoNumSchemeNames[i] == type) {
          scheme = static_cast<AutoNumScheme>(i);
          known = true;
        }
      if (!known) warn(ctx, "pptx.bullet.scheme", "scheme", type);
      props.bullet = Bullet{scheme};
    } else if (n == "tabLst") {
      if (has_child_element(child)) warn(ctx, "pptx.paragraph.tabs");
    } else if (n == "buClr" || n == "buClrTx" || n == "buSzTx" || n == "buSzPct" || n == "buSzPts" ||
               n == "buFont" || n == "buFontTx" || n == "defRPr" || n == "extLst") {
    } else {
      warn(ctx, "pptx.paragraph.propertyDropped", "name", ooxml::xml_qualified_name(child));
    }
  }
  // A bullet character of a symbol font is kept as what it draws there.
  if (auto* text = props.bullet ? std::get_if<std::string>(&*props.bullet) : nullptr)
    if (const XmlElement* font = xml_child(p_pr, "buFont"))
      if (auto symbol = symbol_font_of(xml_attr(*font, "typeface").value_or("")))
        *text = symbol_font_text(*symbol, *text);
  return props;
}

RunProperties read_run_props(const XmlElement& r_pr, DrawingReadContext& ctx) {
  RunProperties props;
  if (auto v = u32_attr(r_pr, "sz")) props.size = *v;
  props.bold = bool_attr(r_pr, "b");
  props.italic = bool_attr(r_pr, "i");
  if (auto u = xml_attr(r_pr, "u")) props.underline = underline_from_token(*u);
  if (auto s = xml_attr(r_pr, "strike")) props.strike = *s != "noStrike";
  if (auto b = i64_attr(r_pr, "baseline"))
    props.vertical_align = *b > 0 ? VerticalAlign::superscript
                                  : (*b < 0 ? VerticalAlign::subscript : VerticalAlign::baseline);
  if (auto cap = xml_attr(r_pr, "cap"); cap && *cap != "none") warn(ctx, "pptx.run.caps");
  if (auto spc = i64_attr(r_pr, "spc"); spc && *spc != 0) warn(ctx, "pptx.run.spacing");

  for (const XmlElement& child : xml_child_elements(r_pr)) {
    const std::string& n = child.name;
    if (n == "latin") {
      props.font = font_from_typeface(xml_attr(child, "typeface").value_or(""));
    } else if (n == "solidFill") {
      props.color = read_color_choice(child, ctx);
    } else if (n == "highlight") {
      props.highlight = read_color_choice(child, ctx);
    } else if (n == "gradFill") {
      warn(ctx, "pptx.run.gradient");
      const XmlElement* gs = ooxml::xml_find_descendant(child, "gs");
      props.color = gs ? read_color_choice(*gs, ctx) : std::nullopt;
    } else if (n == "noFill") {
      warn(ctx, "pptx.run.noFill");
    } else if (n == "ln") {
      warn(ctx, "pptx.run.outline");
    } else if (n == "effectLst" || n == "effectDag") {
      if (has_child_element(child)) warn(ctx, "pptx.run.effects");
    } else if (n == "hlinkMouseOver") {
      warn(ctx, "pptx.run.mouseOver");
    } else if (n == "hlinkClick" || n == "ea" || n == "cs" || n == "sym" || n == "rtl" || n == "uLn" ||
               n == "uLnTx" || n == "uFill" || n == "uFillTx" || n == "extLst") {
    } else {
      warn(ctx, "pptx.run.propertyDropped", "name", ooxml::xml_qualified_name(child));
    }
  }
  return props;
}

TextBody read_text_body(const XmlElement& body, BodyProps start, DrawingReadContext& ctx) {
  TextBody out;
  out.props = start;
  for (const XmlElement& child : xml_child_elements(body)) {
    if (child.name == "bodyPr") {
      read_body_props(child, out.props, ctx);
    } else if (child.name == "lstStyle") {
      if (has_child_element(child)) warn(ctx, "pptx.text.listStyles");
    } else if (child.name == "p") {
      out.paragraphs.push_back(read_paragraph(child, ctx));
    }
  }
  return out;
}

}  // namespace dravo::pptx
