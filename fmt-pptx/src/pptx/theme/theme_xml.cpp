#include "pptx/theme/theme_xml.hpp"

#include <array>
#include <limits>

#include "coremodel/color/scheme.hpp"
#include "model/design/default_theme.hpp"
#include "coremodel/geometry/rounding.hpp"
#include "ooxml/xml/parse.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

std::optional<ThemeColorSlot> slot_from_token(std::string_view token) {
  std::uint8_t slot = theme_color_slot_from_name(token);
  if (slot == kUnknownThemeSlot) return std::nullopt;
  return static_cast<ThemeColorSlot>(slot);
}

std::optional<Rgb> hex_of(const XmlElement& el, std::string_view attr) {
  auto text = ooxml::xml_attr(el, attr);
  if (!text) return std::nullopt;
  auto rgb = parse_hex_color(*text);
  if (!rgb) return std::nullopt;
  return *rgb;
}

std::optional<ColorMod> mod_from_name(std::string_view name, std::int32_t v) {
  if (name == "tint") return ColorMod{ColorModTint{v}};
  if (name == "shade") return ColorMod{ColorModShade{v}};
  if (name == "satMod") return ColorMod{ColorModSatMod{v}};
  if (name == "satOff") return ColorMod{ColorModSatOff{v}};
  if (name == "lumMod") return ColorMod{ColorModLumMod{v}};
  if (name == "lumOff") return ColorMod{ColorModLumOff{v}};
  if (name == "hueMod") return ColorMod{ColorModHueMod{v}};
  if (name == "alpha") return ColorMod{ColorModAlpha{v}};
  return std::nullopt;
}

constexpr std::array<std::string_view, 8> kModNames = {"tint",   "shade",  "satMod", "satOff",
                                                       "lumMod", "lumOff", "hueMod", "alpha"};

void read_color_scheme(const XmlElement& el, ColorScheme& scheme) {
  if (auto name = ooxml::xml_attr(el, "name")) scheme.name = std::string(*name);
  for (const XmlElement& slot_el : ooxml::xml_child_elements(el)) {
    auto slot = slot_from_token(slot_el.name);
    if (!slot) continue;
    for (const XmlElement& c : ooxml::xml_child_elements(slot_el)) {
      std::optional<std::string_view> text;
      if (c.name == "sysClr") text = ooxml::xml_attr(c, "lastClr");
      if (c.name == "srgbClr") text = ooxml::xml_attr_val(c);
      if (!text) continue;
      // The first candidate decides, also when its value is no colour.
      if (auto rgb = parse_hex_color(*text)) scheme.colors[static_cast<std::size_t>(*slot)] = *rgb;
      break;
    }
  }
}

void read_font_scheme(const XmlElement& el, FontScheme& fonts) {
  if (auto name = ooxml::xml_attr(el, "name")) fonts.name = std::string(*name);
  auto read_font = [](const XmlElement* font, std::string& latin, std::string& ea, std::string& cs) {
    if (!font) return;
    auto set = [&](std::string_view script, std::string& field) {
      if (const XmlElement* s = ooxml::xml_child(*font, script))
        if (auto face = ooxml::xml_attr(*s, "typeface")) field = std::string(*face);
    };
    set("latin", latin);
    set("ea", ea);
    set("cs", cs);
  };
  read_font(ooxml::xml_child(el, "majorFont"), fonts.major_latin, fonts.major_east_asian, fonts.major_complex_script);
  read_font(ooxml::xml_child(el, "minorFont"), fonts.minor_latin, fonts.minor_east_asian, fonts.minor_complex_script);
}

std::vector<StyleFill> read_fill_list(const XmlElement* list) {
  std::vector<StyleFill> out;
  if (!list) return out;
  for (const XmlElement& c : ooxml::xml_child_elements(*list))
    if (auto f = read_style_fill(c)) out.push_back(std::move(*f));
  return out;
}

StyleLine read_style_line(const XmlElement& ln) {
  StyleLine line;
  line.width = ooxml::xml_attr_i64_or_zero(ln, "w");
  line.fill = StyleFill{StyleFillNone{}};
  for (const XmlElement& c : ooxml::xml_child_elements(ln))
    if (auto f = read_style_fill(c)) {
      line.fill = std::move(*f);
      break;
    }
  line.dash = LineDash::solid;
  if (const XmlElement* d = ooxml::xml_child(ln, "prstDash")) {
    auto v = ooxml::xml_attr_val(*d);
    if (v == "dash" || v == "lgDash" || v == "sysDash") line.dash = LineDash::dash;
    if (v == "dot" || v == "sysDot") line.dash = LineDash::dot;
  }
  return line;
}

EffectStyle read_effect_style(const XmlElement& el) {
  EffectStyle e;
  const XmlElement* sh = ooxml::xml_find_descendant(el, "outerShdw");
  if (!sh) return e;
  auto color = read_style_color(*sh);
  if (!color) return e;
  e.shadow = StyleShadow{ooxml::xml_attr_i64_or_zero(*sh, "blurRad"), ooxml::xml_attr_i64_or_zero(*sh, "dist"),
                         static_cast<double>(ooxml::xml_attr_i64_or_zero(*sh, "dir")) / 60000.0, std::move(*color)};
  return e;
}

FormatScheme read_format_scheme(const XmlElement& el) {
  FormatScheme f;
  f.name = std::string(ooxml::xml_attr(el, "name").value_or(""));
  f.fill_styles = read_fill_list(ooxml::xml_child(el, "fillStyleLst"));
  if (const XmlElement* list = ooxml::xml_child(el, "lnStyleLst"))
    for (const XmlElement& c : ooxml::xml_child_elements(*list))
      if (c.name == "ln") f.line_styles.push_back(read_style_line(c));
  if (const XmlElement* list = ooxml::xml_child(el, "effectStyleLst"))
    for (const XmlElement& c : ooxml::xml_child_elements(*list))
      if (c.name == "effectStyle") f.effect_styles.push_back(read_effect_style(c));
  f.bg_fill_styles = read_fill_list(ooxml::xml_child(el, "bgFillStyleLst"));
  return f;
}

Gradient read_gradient(const XmlElement& el) {
  Gradient g;
  if (const XmlElement* list = ooxml::xml_child(el, "gsLst"))
    for (const XmlElement& gs : ooxml::xml_child_elements(*list)) {
      if (gs.name != "gs") continue;
      auto color = read_style_color(gs);
      if (!color) continue;
      g.stops.push_back(GradientStop{static_cast<double>(ooxml::xml_attr_i64_or_zero(gs, "pos")) / 100000.0, std::move(*color)});
    }
  if (const XmlElement* lin = ooxml::xml_child(el, "lin")) {
    g.shape = GradientShape::linear;
    g.angle_deg = static_cast<double>(ooxml::xml_attr_i64_or_zero(*lin, "ang")) / 60000.0;
  } else if (const XmlElement* path = ooxml::xml_child(el, "path")) {
    g.angle_deg = 0;
    auto kind = ooxml::xml_attr(*path, "path");
    g.shape = kind == "circle" ? GradientShape::circle : kind == "rect" ? GradientShape::rect : GradientShape::shape;
  } else {
    g.shape = GradientShape::linear;
    g.angle_deg = 0;
  }
  g.rotate_with_shape = ooxml::xml_attr(el, "rotWithShape") == "1";
  return g;
}

std::string_view gradient_path_token(GradientShape s) {
  switch (s) {
    case GradientShape::circle:
      return "circle";
    case GradientShape::rect:
      return "rect";
    default:
      return "shape";
  }
}

std::string mod_name_and_value(const ColorMod& m, std::int32_t& value) {
  return std::visit(
      [&](const auto& amount) {
        value = amount.value;
        return std::string(kModNames[m.index()]);
      },
      static_cast<const ColorMod::variant&>(m));
}

}  // namespace

std::optional<StyleColor> read_style_color(const XmlElement& el) {
  for (const XmlElement& c : ooxml::xml_child_elements(el)) {
    std::optional<ColorBase> base;
    if (c.name == "sysClr") {
      if (auto rgb = hex_of(c, "lastClr")) base = ColorBase{*rgb};
    } else if (c.name == "srgbClr") {
      if (auto rgb = hex_of(c, "val")) base = ColorBase{*rgb};
    } else if (c.name == "prstClr") {
      if (auto val = ooxml::xml_attr_val(c)) base = ColorBase{preset_color_rgb(*val).value_or(Rgb{0, 0, 0})};
    } else if (c.name == "schemeClr") {
      if (auto val = ooxml::xml_attr_val(c)) {
        if (*val == "phClr")
          base = ColorBase{ColorBasePlaceholder{}};
        else if (auto slot = slot_from_token(*val))
          base = ColorBase{*slot};
      }
    }
    if (!base) continue;
    StyleColor out{std::move(*base), {}};
    for (const XmlElement& m : ooxml::xml_child_elements(c)) {
      auto text = ooxml::xml_attr_val(m);
      if (!text) continue;
      auto v = ooxml::xml_parse_i64(*text);
      if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        continue;
      if (auto mod = mod_from_name(m.name, static_cast<std::int32_t>(*v))) out.mods.push_back(*mod);
    }
    return out;
  }
  return std::nullopt;
}

std::optional<StyleFill> read_style_fill(const XmlElement& el) {
  const std::string& n = el.name;
  // Each value is built in place: gcc's -O1 flow analysis mistakes moved
  // variant temporaries for uninitialised reads.
  std::optional<StyleFill> out;
  if (n == "noFill") {
    out.emplace(std::in_place_type<StyleFillNone>);
  } else if (n == "solidFill") {
    out.emplace(std::in_place_type<StyleColor>, read_style_color(el).value_or(placeholder_color()));
  } else if (n == "gradFill") {
    out.emplace(std::in_place_type<Gradient>, read_gradient(el));
  } else if (n == "pattFill" || n == "blipFill" || n == "grpFill") {
    out.emplace(std::in_place_type<StyleColor>, placeholder_color());
  }
  return out;
}

std::expected<Theme, PptxError> read_theme(ByteView bytes, std::string_view part_name, std::size_t max_tree_bytes) {
  auto root = ooxml::xml_parse_document(bytes, part_name, max_tree_bytes);
  if (!root) return std::unexpected(pptx_error_from_package(std::move(root.error())));
  Theme theme = default_theme_with_fonts();
  if (auto name = ooxml::xml_attr(*root, "name")) theme.name = std::string(*name);
  const XmlElement* elements = ooxml::xml_child(*root, "themeElements");
  if (!elements) return theme;
  if (const XmlElement* c = ooxml::xml_child(*elements, "clrScheme")) read_color_scheme(*c, theme.colors);
  if (const XmlElement* f = ooxml::xml_child(*elements, "fontScheme")) read_font_scheme(*f, theme.fonts);
  if (const XmlElement* f = ooxml::xml_child(*elements, "fmtScheme")) theme.format = read_format_scheme(*f);
  return theme;
}

void write_style_color(ooxml::XmlWriter& w, const StyleColor& color) {
  std::string_view name = "a:schemeClr";
  std::string val;
  if (std::holds_alternative<ColorBasePlaceholder>(color.base)) {
    val = "phClr";
  } else if (const auto* slot = std::get_if<ThemeColorSlot>(&color.base)) {
    val = theme_slot_token(*slot);
  } else {
    name = "a:srgbClr";
    val = format_hex_color(std::get<Rgb>(color.base));
  }
  if (color.mods.empty()) {
    ooxml::xml_write_empty(w, name, {{"val", val}});
    return;
  }
  ooxml::xml_write_start(w, name, {{"val", val}});
  for (const ColorMod& m : color.mods) {
    std::int32_t v = 0;
    std::string mod = "a:" + mod_name_and_value(m, v);
    ooxml::xml_write_empty(w, mod, {{"val", format_i64(v)}});
  }
  ooxml::xml_write_end(w, name);
}

void write_style_fill(ooxml::XmlWriter& w, const StyleFill& fill) {
  if (std::holds_alternative<StyleFillNone>(fill)) {
    ooxml::xml_write_empty(w, "a:noFill");
  } else if (const auto* c = std::get_if<StyleColor>(&fill)) {
    ooxml::xml_write_start(w, "a:solidFill");
    write_style_color(w, *c);
    ooxml::xml_write_end(w, "a:solidFill");
  } else {
    const auto& g = std::get<Gradient>(fill);
    ooxml::xml_write_start(w, "a:gradFill", {{"rotWithShape", g.rotate_with_shape ? "1" : "0"}});
    ooxml::xml_write_start(w, "a:gsLst");
    for (const GradientStop& s : g.stops) {
      ooxml::xml_write_start(w, "a:gs", {{"pos", format_i64(round_to_i64(s.pos * 100000.0))}});
      write_style_color(w, s.color);
      ooxml::xml_write_end(w, "a:gs");
    }
    ooxml::xml_write_end(w, "a:gsLst");
    if (g.shape == GradientShape::linear) {
      ooxml::xml_write_empty(w, "a:lin", {{"ang", format_i64(round_to_i64(g.angle_deg * 60000.0))}, {"scaled", "0"}});
    } else {
      ooxml::xml_write_start(w, "a:path", {{"path", gradient_path_token(g.shape)}});
      ooxml::xml_write_empty(w, "a:fillToRect", {{"l", "50000"}, {"t", "50000"}, {"r", "50000"}, {"b", "50000"}});
      ooxml::xml_write_end(w, "a:path");
    }
    ooxml::xml_write_end(w, "a:gradFill");
  }
}

Bytes write_theme_xml(const Theme& theme) {
  ooxml::XmlWriter w = ooxml::xml_writer_new();
  ooxml::xml_write_start(w, "a:theme",
                         {{"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"}, {"name", theme.name}});
  ooxml::xml_write_start(w, "a:themeElements");

  ooxml::xml_write_start(w, "a:clrScheme", {{"name", theme.colors.name}});
  for (std::size_t i = 0; i < kThemeColorSlotCount; ++i) {
    std::string slot = "a:" + std::string(theme_slot_token(static_cast<ThemeColorSlot>(i)));
    ooxml::xml_write_start(w, slot);
    ooxml::xml_write_empty(w, "a:srgbClr", {{"val", format_hex_color(theme.colors.colors[i])}});
    ooxml::xml_write_end(w, slot);
  }
  ooxml::xml_write_end(w, "a:clrScheme");

  const FontScheme& f = theme.fonts;
  ooxml::xml_write_start(w, "a:fontScheme", {{"name", f.name}});
  auto font = [&](std::string_view name, const std::string& latin, const std::string& ea, const std::string& cs) {
    ooxml::xml_write_start(w, name);
    ooxml::xml_write_empty(w, "a:latin", {{"typeface", latin}});
    ooxml::xml_write_empty(w, "a:ea", {{"typeface", ea}});
    ooxml::xml_write_empty(w, "a:cs", {{"typeface", cs}});
    ooxml::xml_write_end(w, name);
  };
  font("a:majorFont", f.major_latin, f.major_east_asian, f.major_complex_script);
  font("a:minorFont", f.minor_latin, f.minor_east_asian, f.minor_complex_script);
  ooxml::xml_write_end(w, "a:fontScheme");

  const FormatScheme& fmt = theme.format;
  ooxml::xml_write_start(w, "a:fmtScheme", {{"name", fmt.name}});
  ooxml::xml_write_start(w, "a:fillStyleLst");
  for (const StyleFill& s : fmt.fill_styles) write_style_fill(w, s);
  ooxml::xml_write_end(w, "a:fillStyleLst");
  ooxml::xml_write_start(w, "a:lnStyleLst");
  for (const StyleLine& l : fmt.line_styles) {
    ooxml::xml_write_start(w, "a:ln",
                           {{"w", format_i64(l.width < 0 ? 0 : l.width)}, {"cap", "flat"}, {"cmpd", "sng"}, {"algn", "ctr"}});
    write_style_fill(w, l.fill);
    std::string_view dash = l.dash == LineDash::dash ? "dash" : l.dash == LineDash::dot ? "sysDot" : "solid";
    ooxml::xml_write_empty(w, "a:prstDash", {{"val", dash}});
    ooxml::xml_write_empty(w, "a:miter", {{"lim", "800000"}});
    ooxml::xml_write_end(w, "a:ln");
  }
  ooxml::xml_write_end(w, "a:lnStyleLst");
  ooxml::xml_write_start(w, "a:effectStyleLst");
  for (const EffectStyle& e : fmt.effect_styles) {
    ooxml::xml_write_start(w, "a:effectStyle");
    if (!e.shadow) {
      ooxml::xml_write_empty(w, "a:effectLst");
    } else {
      const StyleShadow& s = *e.shadow;
      ooxml::xml_write_start(w, "a:effectLst");
      ooxml::xml_write_start(w, "a:outerShdw",
                             {{"blurRad", format_i64(s.blur < 0 ? 0 : s.blur)},
                              {"dist", format_i64(s.distance < 0 ? 0 : s.distance)},
                              {"dir", format_i64(round_to_i64(s.direction_deg * 60000.0))},
                              {"algn", "ctr"},
                              {"rotWithShape", "0"}});
      write_style_color(w, s.color);
      ooxml::xml_write_end(w, "a:outerShdw");
      ooxml::xml_write_end(w, "a:effectLst");
    }
    ooxml::xml_write_end(w, "a:effectStyle");
  }
  ooxml::xml_write_end(w, "a:effectStyleLst");
  ooxml::xml_write_start(w, "a:bgFillStyleLst");
  for (const StyleFill& s : fmt.bg_fill_styles) write_style_fill(w, s);
  ooxml::xml_write_end(w, "a:bgFillStyleLst");
  ooxml::xml_write_end(w, "a:fmtScheme");

  ooxml::xml_write_end(w, "a:themeElements");
  ooxml::xml_write_empty(w, "a:objectDefaults");
  ooxml::xml_write_empty(w, "a:extraClrSchemeLst");
  ooxml::xml_write_end(w, "a:theme");
  return ooxml::xml_writer_into_bytes(std::move(w));
}

}  // namespace dravo::pptx
