/*
 * Turns DrawingML colour elements into the model's Color and writes a Color back as one element.
 * Reading starts from an element or from its parent's first colour child; read_color branches on
 * the element name, finds a base colour and folds the modifier children into one tint with
 * read_color_modifiers. Literal colours absorb that tint through tinted_rgb, while scheme colours
 * store it beside their slot. The context's colour map turns aliases into slots on reading and
 * slots into aliases on writing, so a round trip needs the same map both ways.
 */
#include "pptx/drawing/color.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "coremodel/color/scheme.hpp"
#include "coremodel/color/tint.hpp"
#include "coremodel/geometry/rounding.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/routines.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

// hslClr belongs here although read_color gives no colour for it: the parent readers then stop at
// it and its warning is raised, instead of passing over it to a later sibling.
constexpr std::array<std::string_view, 6> kColorElements = {"srgbClr", "scrgbClr", "sysClr",
                                                            "prstClr", "schemeClr", "hslClr"};

// Indexed by the numeric value of ThemeColorSlot, so the order must follow that enum.
constexpr std::array<std::string_view, kThemeColorSlotCount> kSlotTokens = {
    "dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink"};

struct PresetColor {
  std::string_view name;
  Rgb rgb;
};

constexpr std::array<PresetColor, 24> kPresetColors = {{
    {"black", {0x00, 0x00, 0x00}},     {"white", {0xFF, 0xFF, 0xFF}},    {"red", {0xFF, 0x00, 0x00}},
    {"lime", {0x00, 0xFF, 0x00}},      {"blue", {0x00, 0x00, 0xFF}},     {"yellow", {0xFF, 0xFF, 0x00}},
    {"cyan", {0x00, 0xFF, 0xFF}},      {"aqua", {0x00, 0xFF, 0xFF}},     {"magenta", {0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF}},   {"silver", {0xC0, 0xC0, 0xC0}},   {"gray", {0x80, 0x80, 0x80}},
    {"grey", {0x80, 0x80, 0x80}},      {"darkGray", {0xA9, 0xA9, 0xA9}}, {"darkGrey", {0xA9, 0xA9, 0xA9}},
    {"lightGray", {0xD3, 0xD3, 0xD3}}, {"lightGrey", {0xD3, 0xD3, 0xD3}}, {"maroon", {0x80, 0x00, 0x00}},
    {"olive", {0x80, 0x80, 0x00}},     {"green", {0x00, 0x80, 0x00}},    {"purple", {0x80, 0x00, 0x80}},
    {"teal", {0x00, 0x80, 0x80}},      {"navy", {0x00, 0x00, 0x80}},     {"orange", {0xFF, 0xA5, 0x00}},
}};

// A modifier's value as a fraction: its "val" over 100000, the fallback when
// missing or unreadable.
double modifier_fraction(const XmlElement& el, double fallback) {
  auto val = ooxml::xml_attr_val(el);
  if (!val) return fallback;
  auto v = ooxml::xml_parse_i64(*val);
  if (!v) return fallback;
  return static_cast<double>(*v) / 100000.0;
}

// NaN is caught first because std::clamp would hand it back unchanged. Rounding to five decimals
// removes floating-point noise: a lumMod of 87654 gives 0.87654 - 1, which then equals the literal
// -0.12346 exactly.
double round_tint(double t) {
  if (std::isnan(t)) return 0;
  t = std::clamp(t, -1.0, 1.0);
  return std::round(t * 100000.0) / 100000.0;
}

std::optional<Rgb> hex_attr(const XmlElement& el, std::string_view attr) {
  auto text = ooxml::xml_attr(el, attr);
  if (!text) return std::nullopt;
  auto rgb = parse_hex_color(*text);
  if (!rgb) return std::nullopt;
  return *rgb;
}

Color tinted_rgb(Rgb rgb, const XmlElement& el, DrawingReadContext& ctx) {
  double t = read_color_modifiers(el, ctx);
  return Color{t == 0 ? rgb : apply_color_tint(rgb, t)};
}

// Clamps a linear channel, in 100000ths, to [0, 1] and applies the sRGB transfer curve: 50000 is
// 0.5, which gives about 0.7354, times 255 about 187.5, stored as 188 (0xBC).
std::uint8_t linear_to_srgb_byte(std::int64_t value) {
  double c = static_cast<double>(value) / 100000.0;
  if (c < 0) c = 0;
  if (c > 1) c = 1;
  double s = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  return static_cast<std::uint8_t>(std::clamp<long long>(round_to_i64(255.0 * s), 0, 255));
}

std::int64_t int_attr_or_zero(const XmlElement& el, std::string_view name) {
  auto text = ooxml::xml_attr(el, name);
  if (!text) return 0;
  return ooxml::xml_parse_i64(*text).value_or(0);
}

// Only the four aliases go through the map; dk1, accent1 and the other slot names mean the same
// slot under any map. A token that names no slot, such as phClr, gives none.
std::optional<ThemeColorSlot> scheme_slot(std::string_view token, const ColorMap& map) {
  if (token == "bg1") return map.bg1;
  if (token == "tx1") return map.tx1;
  if (token == "bg2") return map.bg2;
  if (token == "tx2") return map.tx2;
  std::uint8_t slot = theme_color_slot_from_name(token);
  if (slot == kUnknownThemeSlot) return std::nullopt;
  return static_cast<ThemeColorSlot>(slot);
}

// Reverse of scheme_slot. Aliases are tried before the slot's own token, so dark1 is written as
// tx1 under the default map. When two aliases share a slot, the earlier test wins.
std::string_view scheme_token_for(ThemeColorSlot slot, const ColorMap& map) {
  if (slot == map.tx1) return "tx1";
  if (slot == map.bg1) return "bg1";
  if (slot == map.tx2) return "tx2";
  if (slot == map.bg2) return "bg2";
  return theme_slot_token(slot);
}

}  // namespace

bool is_color_element_name(std::string_view name) {
  return std::find(kColorElements.begin(), kColorElements.end(), name) != kColorElements.end();
}

std::string_view theme_slot_token(ThemeColorSlot slot) { return kSlotTokens[static_cast<std::size_t>(slot)]; }

std::optional<Rgb> preset_color_rgb(std::string_view name) {
  for (const auto& p : kPresetColors)
    if (p.name == name) return p.rgb;
  return std::nullopt;
}

double read_color_modifiers(const XmlElement& color_el, DrawingReadContext& ctx) {
  double lum_off = 0, lum_mod = 1, tint_shade = 0;
  for (const XmlElement& c : ooxml::xml_child_elements(color_el)) {
    if (c.name == "tint") {
      // tint and shade share one variable, so the later child replaces the earlier: tint 25000
      // gives 0.75, and a shade of 50000 after it leaves -0.5.
      tint_shade = 1 - modifier_fraction(c, 1.0);
    } else if (c.name == "shade") {
      tint_shade = modifier_fraction(c, 1.0) - 1;
    } else if (c.name == "lumMod") {
      lum_mod = modifier_fraction(c, 1.0);
    } else if (c.name == "lumOff") {
      // A lumOff without a readable val counts as 1, the full offset, whereas the same fallback
      // makes tint, shade and lumMod do nothing.
      lum_off = modifier_fraction(c, 1.0);
    } else if (c.name == "alpha") {
      warnings_push(ctx.sink, NewWarning("pptx.color.alpha"));
    } else {
      warnings_push(ctx.sink, NewWarning("pptx.color.modifier").with_param("name", ooxml::xml_qualified_name(c)));
    }
  }
  // Only one source decides. For lumMod 60000 with lumOff 40000 the offset gives 0.4 and the
  // factor is ignored; lumMod 75000 alone gives -0.25.
  double t = lum_off > 0 ? lum_off : lum_mod < 1 ? lum_mod - 1 : tint_shade;
  return round_tint(t);
}

std::optional<Color> read_color(const XmlElement& el, DrawingReadContext& ctx) {
  const std::string& n = el.name;
  if (n == "srgbClr") {
    auto rgb = hex_attr(el, "val");
    if (!rgb) return std::nullopt;
    return tinted_rgb(*rgb, el, ctx);
  }
  if (n == "sysClr") {
    auto rgb = hex_attr(el, "lastClr");
    if (!rgb) return std::nullopt;
    return tinted_rgb(*rgb, el, ctx);
  }
  if (n == "prstClr") {
    std::string_view name = ooxml::xml_attr_val(el).value_or("");
    auto rgb = preset_color_rgb(name);
    if (!rgb) {
      warnings_push(ctx.sink, NewWarning("pptx.color.preset").with_param("name", name));
      // An unknown preset becomes black before its modifiers are read, so they neither change it
      // nor raise warnings.
      return Color{Rgb{0, 0, 0}};
    }
    return tinted_rgb(*rgb, el, ctx);
  }
  if (n == "scrgbClr") {
    Rgb rgb{linear_to_srgb_byte(int_attr_or_zero(el, "r")), linear_to_srgb_byte(int_attr_or_zero(el, "g")),
            linear_to_srgb_byte(int_attr_or_zero(el, "b"))};
    return tinted_rgb(rgb, el, ctx);
  }
  if (n == "schemeClr") {
    auto val = ooxml::xml_attr_val(el);
    if (!val) return std::nullopt;
    auto slot = scheme_slot(*val, ctx.active_color_map);
    if (!slot) return std::nullopt;
    return Color{ColorTheme{*slot, read_color_modifiers(el, ctx)}};
  }
  if (n == "hslClr") {
    warnings_push(ctx.sink, NewWarning("pptx.color.hsl"));
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Color> read_color_choice(const XmlElement& parent, DrawingReadContext& ctx) {
  for (const XmlElement& c : ooxml::xml_child_elements(parent))
    if (is_color_element_name(c.name)) return read_color(c, ctx);
  return std::nullopt;
}

std::optional<std::pair<Color, double>> read_color_with_alpha(const XmlElement& parent, DrawingReadContext& ctx) {
  const XmlElement* found = nullptr;
  for (const XmlElement& c : ooxml::xml_child_elements(parent))
    if (is_color_element_name(c.name)) {
      found = &c;
      break;
    }
  if (!found) return std::nullopt;
  // A shallow copy: the colour element without its alpha children (the
  // modifiers themselves have no children worth keeping apart).
  XmlElement copy;
  copy.name = found->name;
  copy.prefix = found->prefix;
  copy.attrs = found->attrs;
  double alpha = 1.0;
  for (const ooxml::XmlNode& node : found->children) {
    const XmlElement* c = node.element();
    if (c && c->name == "alpha") {
      // Each alpha child overwrites the last, so 25000 followed by 60000 gives 0.6. Leaving them
      // out of the copy keeps read_color from warning about them.
      alpha = modifier_fraction(*c, 1.0);
      continue;
    }
    copy.children.push_back(node);
  }
  auto color = read_color(copy, ctx);
  if (!color) return std::nullopt;
  if (std::isnan(alpha)) alpha = 1.0;
  return std::pair{*color, std::clamp(alpha, 0.0, 1.0)};
}

void write_color(DrawingWriteContext& ctx, const Color& color, double alpha) {
  std::string_view name = "a:schemeClr";
  std::string val;
  std::vector<std::pair<std::string_view, std::int64_t>> mods;
  if (std::holds_alternative<ColorAuto>(color)) {
    // An automatic colour is written as tx1, so it reads back as a theme slot and not as
    // automatic.
    val = "tx1";
  } else if (const Rgb* rgb = std::get_if<Rgb>(&color)) {
    name = "a:srgbClr";
    val = format_hex_color(*rgb);
  } else {
    const auto& th = std::get<ColorTheme>(color);
    val = scheme_token_for(th.slot, ctx.active_color_map);
    double t = std::isnan(th.tint) ? 0.0 : std::clamp(th.tint, -1.0, 1.0);
    if (t < 0) {
      mods.emplace_back("a:lumMod", round_to_i64((1 + t) * 100000.0));
    } else if (t > 0) {
      // A positive tint writes both children: 0.4 becomes lumMod 60000 and lumOff 40000, and on
      // reading the lumOff alone restores 0.4.
      mods.emplace_back("a:lumMod", round_to_i64((1 - t) * 100000.0));
      mods.emplace_back("a:lumOff", round_to_i64(t * 100000.0));
    }
  }
  // The comparison is false for NaN, so a NaN opacity writes no alpha child, as does 1 or more; a
  // negative one is written as 0.
  if (alpha < 1) mods.emplace_back("a:alpha", round_to_i64(std::max(alpha, 0.0) * 100000.0));
  if (mods.empty()) {
    ooxml::xml_write_empty(ctx.xml, name, {{"val", val}});
    return;
  }
  ooxml::xml_write_start(ctx.xml, name, {{"val", val}});
  for (const auto& [mod, v] : mods) ooxml::xml_write_empty(ctx.xml, mod, {{"val", format_i64(v)}});
  ooxml::xml_write_end(ctx.xml, name);
}

}  // namespace dravo::pptx
