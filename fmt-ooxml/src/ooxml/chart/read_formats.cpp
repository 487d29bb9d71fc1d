#include "ooxml/chart/read_formats.hpp"

#include <algorithm>
#include <cmath>

#include "coremodel/color/rgb.hpp"
#include "coremodel/color/scheme.hpp"
#include "coremodel/color/tint.hpp"
#include "ooxml/chart/collect.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {
namespace {

std::optional<Rgb> hex(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  auto c = parse_hex_color(*text);
  if (!c) return std::nullopt;
  return *c;
}

}  // namespace

double color_tint_from_mods(const XmlElement& color) {
  double lum_off = 0, lum_mod = 1, tint = 0;
  for (const XmlElement& m : xml_child_elements(color)) {
    const bool known = m.name == "tint" || m.name == "shade" || m.name == "lumMod" || m.name == "lumOff";
    if (!known) continue;
    double v = 1;
    if (auto val = xml_attr_val(m))
      if (auto i = xml_parse_i64(*val)) v = static_cast<double>(*i) / 100000.0;
    if (m.name == "tint") tint = 1 - v;
    else if (m.name == "shade") tint = -(1 - v);
    else if (m.name == "lumMod") lum_mod = v;
    else lum_off = v;
  }
  double t = lum_off > 0 ? lum_off : lum_mod < 1 ? lum_mod - 1 : tint;
  t = std::clamp(t, -1.0, 1.0);
  return std::round(t * 100000.0) / 100000.0;
}

std::optional<Color> read_chart_color(const XmlElement& holder) {
  for (const XmlElement& c : xml_child_elements(holder)) {
    std::optional<Rgb> rgb;
    if (c.name == "srgbClr") {
      rgb = hex(xml_attr_val(c));
    } else if (c.name == "sysClr") {
      rgb = hex(xml_attr(c, "lastClr"));
    } else if (c.name == "prstClr") {
      if (auto v = xml_attr_val(c)) rgb = chart_preset_color(*v);
    } else if (c.name == "schemeClr") {
      auto v = xml_attr_val(c);
      if (!v) continue;
      std::uint8_t slot = theme_color_slot_from_name(*v);
      if (slot == kUnknownThemeSlot) continue;
      return ColorTheme{static_cast<ThemeColorSlot>(slot), color_tint_from_mods(c)};
    }
    if (rgb) return apply_color_tint(*rgb, color_tint_from_mods(c));
  }
  return std::nullopt;
}

std::optional<ChartFill> read_chart_fill(const XmlElement& parent) {
  for (const XmlElement& c : xml_child_elements(parent)) {
    if (c.name == "noFill") return ChartFillNone{};
    if (c.name == "solidFill") {
      if (auto color = read_chart_color(c)) return ChartFillSolid{*color};
      return std::nullopt;
    }
    if (c.name == "gradFill") {
      const XmlElement* gs = xml_find_descendant(c, "gs");
      if (gs)
        if (auto color = read_chart_color(*gs)) return ChartFillSolid{*color};
      return std::nullopt;
    }
    if (c.name == "pattFill") {
      const XmlElement* fg = xml_child(c, "fgClr");
      if (fg)
        if (auto color = read_chart_color(*fg)) return ChartFillSolid{*color};
      return std::nullopt;
    }
  }
  return std::nullopt;
}

LineFormat read_line(const XmlElement& ln) {
  LineFormat line;
  if (auto w = xml_attr(ln, "w"))
    if (auto v = xml_parse_i64(*w); v && *v >= 0) line.width = *v;
  if (const XmlElement* d = xml_child(ln, "prstDash"))
    if (auto v = xml_attr_val(*d)) line.dash = chart_dash_from_name(*v);
  if (auto fill = read_chart_fill(ln)) {
    if (std::holds_alternative<ChartFillNone>(*fill))
      line.none = true;
    else
      line.color = std::get<ChartFillSolid>(*fill).color;
  }
  return line;
}

std::pair<std::optional<ChartFill>, std::optional<LineFormat>> read_fill_and_line(const XmlElement& sp_pr) {
  std::optional<LineFormat> line;
  if (const XmlElement* ln = xml_child(sp_pr, "ln")) line = read_line(*ln);
  return {read_chart_fill(sp_pr), line};
}

namespace {

std::optional<AreaFill> read_area_fill(const XmlElement& sp_pr, ChartReadContext* ctx) {
  for (const XmlElement& c : xml_child_elements(sp_pr)) {
    if (c.name == "noFill") return AreaFillNone{};
    if (c.name == "solidFill") {
      if (auto color = read_chart_color(c)) return AreaFillSolid{*color};
      return std::nullopt;
    }
    if (c.name == "gradFill") {
      const XmlElement* lst = xml_child(c, "gsLst");
      if (!lst) return std::nullopt;
      AreaFillGradient g;
      g.stops = chart_gradient_stops(*lst);
      if (g.stops.empty()) return std::nullopt;
      std::ranges::stable_sort(g.stops, [](const ChartGradientStop& a, const ChartGradientStop& b) {
        return std::strong_order(a.pos, b.pos) < 0;
      });
      if (const XmlElement* lin = xml_child(c, "lin"))
        if (auto ang = xml_attr(*lin, "ang"))
          if (auto v = xml_parse_i64(*ang)) g.angle = std::fmod(static_cast<double>(*v) / 60000.0, 360.0);
      g.radial = xml_child(c, "path") != nullptr;
      return g;
    }
    if (c.name == "pattFill") {
      const XmlElement* fg = xml_child(c, "fgClr");
      if (fg)
        if (auto color = read_chart_color(*fg)) return AreaFillSolid{*color};
      return std::nullopt;
    }
    if (c.name == "blipFill") {
      const XmlElement* blip = xml_child(c, "blip");
      const std::optional<std::string_view> rid = blip ? xml_attr(*blip, "embed") : std::nullopt;
      if (!rid) return std::nullopt;
      const bool tile = xml_child(c, "tile") != nullptr;
      if (!ctx || !ctx->pictures) return AreaFillPicture{Media{}, tile};
      std::optional<Media> picture = (*ctx->pictures)(*rid);
      if (!picture) {
        ctx->drop("blipFill");
        return std::nullopt;
      }
      return AreaFillPicture{*std::move(picture), tile};
    }
  }
  return std::nullopt;
}

}  // namespace

ShapeFormat read_shape_format(const XmlElement& sp_pr, ChartReadContext* ctx) {
  ShapeFormat f;
  f.fill = read_area_fill(sp_pr, ctx);
  f.line = read_fill_and_line(sp_pr).second;
  if (const XmlElement* eff = xml_child(sp_pr, "effectLst")) f.shadow = xml_child(*eff, "outerShdw") != nullptr;
  return f;
}

bool has_picture_fill(const XmlElement& sp_pr) {
  for (const XmlElement& c : xml_child_elements(sp_pr)) {
    if (c.name == "blipFill") return true;
    if (c.name == "noFill" || c.name == "solidFill" || c.name == "gradFill" || c.name == "pattFill") return false;
  }
  return false;
}

bool shape_format_is_empty(const ShapeFormat& f) { return !f.fill && !f.line && !f.shadow; }

std::optional<ShapeFormat> read_shape_format_opt(const XmlElement* sp_pr, ChartReadContext* ctx) {
  if (!sp_pr) return std::nullopt;
  ShapeFormat f = read_shape_format(*sp_pr, ctx);
  if (shape_format_is_empty(f)) return std::nullopt;
  return f;
}

void apply_run_properties(const XmlElement& r, TextFormat& f) {
  if (auto sz = xml_attr(r, "sz"))
    if (auto v = xml_parse_i64(*sz); v && *v > 0) f.size = static_cast<double>(*v) / 100.0;
  if (auto b = xml_attr(r, "b"))
    if (auto v = xml_parse_bool(*b)) f.bold = *v;
  if (auto i = xml_attr(r, "i"))
    if (auto v = xml_parse_bool(*i)) f.italic = *v;
  if (const XmlElement* fill = xml_child(r, "solidFill"))
    if (auto c = read_chart_color(*fill)) f.color = *c;
  if (const XmlElement* latin = xml_child(r, "latin"))
    if (auto face = xml_attr(*latin, "typeface"); face && !face->empty() && !face->starts_with('+'))
      f.font = std::string(*face);
}

bool text_format_is_empty(const TextFormat& f) {
  return !f.font && !f.size && !f.bold && !f.italic && !f.color && !f.rotation;
}

std::optional<TextFormat> read_text_format(const XmlElement& tx_pr) {
  TextFormat f;
  if (const XmlElement* body = xml_child(tx_pr, "bodyPr"))
    if (auto rot = xml_attr(*body, "rot"))
      if (auto v = xml_parse_i64(*rot); v && *v != 0 && *v >= -5400000 && *v <= 5400000)
        f.rotation = static_cast<std::int32_t>(std::round(static_cast<double>(*v) / 60000.0));
  if (const XmlElement* p = xml_child(tx_pr, "p")) {
    if (const XmlElement* ppr = xml_child(*p, "pPr"))
      if (const XmlElement* def = xml_child(*ppr, "defRPr")) apply_run_properties(*def, f);
    if (const XmlElement* r = xml_child(*p, "r"))
      if (const XmlElement* rpr = xml_child(*r, "rPr")) apply_run_properties(*rpr, f);
  }
  if (text_format_is_empty(f)) return std::nullopt;
  return f;
}

std::optional<std::string> read_number_format(const XmlElement& parent) {
  const XmlElement* nf = xml_child(parent, "numFmt");
  if (!nf) return std::nullopt;
  if (auto linked = xml_attr(*nf, "sourceLinked"))
    if (xml_parse_bool(*linked) == true) return std::nullopt;
  if (auto code = xml_attr(*nf, "formatCode")) return std::string(*code);
  return std::nullopt;
}

std::optional<double> layout_value(const XmlElement& manual_layout, std::string_view name) {
  const XmlElement* e = xml_child(manual_layout, name);
  if (!e) return std::nullopt;
  return chart_number(xml_attr_val(*e));
}

std::optional<ManualLayout> read_manual_layout(const XmlElement& layout) {
  const XmlElement* ml = xml_child(layout, "manualLayout");
  if (!ml) return std::nullopt;
  for (std::string_view mode : {"xMode", "yMode"}) {
    const XmlElement* m = xml_child(*ml, mode);
    if (!m || xml_attr_val(*m) != "edge") return std::nullopt;
  }
  auto x = layout_value(*ml, "x");
  auto y = layout_value(*ml, "y");
  if (!x || !y) return std::nullopt;
  ManualLayout out;
  out.x = std::clamp(*x, 0.0, 1.0);
  out.y = std::clamp(*y, 0.0, 1.0);
  if (auto w = layout_value(*ml, "w"); w && layout_w_mode_is_edge(*ml)) out.w = std::clamp(*w, 0.0, 1.0);
  if (auto h = layout_value(*ml, "h"); h && layout_h_mode_is_edge(*ml)) out.h = std::clamp(*h, 0.0, 1.0);
  return out;
}

}  // namespace dravo::ooxml
