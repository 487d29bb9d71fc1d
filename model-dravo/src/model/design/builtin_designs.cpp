/*
 * Expands a compile-time table of seven short specs into complete designs. make() parses a row's
 * palette, builds its font and format schemes and pairs the theme with a background, while
 * office() skips the table and wraps the default theme. Lookup by id and the full list go through
 * the same two builders, so both give equal designs. A lookup builds its design anew on each call;
 * the list is built once and then copied.
 */
#include "model/design/builtin_designs.hpp"

#include <utility>

#include "coremodel/color/hex.hpp"
#include "model/design/default_theme.hpp"

namespace dravo {

namespace {

// One table row. The text fields are views, so they must point at storage that outlives the table,
// as the string literals below do.
struct DesignSpec {
  std::string_view id;
  std::string_view name;
  std::array<std::string_view, 12> palette;
  std::string_view major;
  std::string_view minor;
  std::array<std::int64_t, 3> widths;
  std::int32_t light;
  std::int32_t mid;
  std::int32_t shadow_alpha;
  std::uint32_t background_index;
  ThemeColorSlot background_slot;
};

using enum ThemeColorSlot;

// Every design but "office", in list order.
constexpr std::array<DesignSpec, 7> kDesigns = {{
    {"harbor", "Harbor",
     {"1B1F24", "FFFFFF", "1F3A5F", "E6EEF5", "2E6F9E", "3FA7A3", "F2A541", "D9534F", "6C8EBF", "8BB174", "2E6F9E",
      "7A5C99"},
     "Georgia", "Verdana", {9525, 15875, 28575}, 60000, 75000, 45000, 1001, light1},
    {"meadow", "Meadow",
     {"222B1F", "FFFFFF", "36502E", "EEF3E6", "5B8C3A", "A3C14A", "E0B341", "C9663D", "4F8A8B", "9A7AA0", "3B7D3A",
      "7D6B91"},
     "Trebuchet MS", "Segoe UI", {6350, 12700, 25400}, 50000, 80000, 35000, 1002, light2},
    {"ember", "Ember",
     {"2B1D1A", "FFFFFF", "5A2A1F", "F8EDE6", "C2462B", "E8833A", "F2C14E", "8E5A9A", "3E7CB1", "6B8E4E", "C2462B",
      "8E5A9A"},
     "Franklin Gothic Medium", "Franklin Gothic Book", {12700, 19050, 31750}, 45000, 65000, 55000, 1003, light2},
    {"basalt", "Basalt",
     {"1A1A1A", "FFFFFF", "3A3F44", "ECEDEE", "4A90A4", "A4C639", "F5A623", "D0021B", "7B8D8E", "9B59B6", "4A90A4",
      "7B8D8E"},
     "Century Gothic", "Century Gothic", {9525, 19050, 38100}, 70000, 70000, 60000, 1001, light1},
    {"orchard", "Orchard",
     {"2A2133", "FFFFFF", "4B2E5C", "F3EEF6", "8E44AD", "D35D6E", "F0A04B", "5DA271", "3D8EB9", "B8860B", "6C3483",
      "A569BD"},
     "Palatino Linotype", "Gill Sans MT", {6350, 15875, 25400}, 55000, 72000, 40000, 1002, light2},
    {"lagoon", "Lagoon",
     {"102A33", "FFFFFF", "0E4D5C", "E3F4F4", "00A6A6", "FF7F50", "FFD166", "118AB2", "6A4C93", "8AC926", "118AB2",
      "6A4C93"},
     "Segoe UI Light", "Segoe UI", {9525, 12700, 22225}, 40000, 78000, 30000, 1003, light1},
    {"sandstone", "Sandstone",
     {"2E2A24", "FFFFFF", "5C4B37", "F4EFE6", "B5835A", "7A9E7E", "D4A373", "8C6E54", "5F7C8A", "C9816B", "7A5B3A",
      "8C6E54"},
     "Book Antiqua", "Garamond", {6350, 12700, 19050}, 65000, 68000, 50000, 1003, light2},
}};

// Division rounding towards negative infinity.
constexpr std::int32_t floor_div(std::int32_t a, std::int32_t b) {
  std::int32_t q = a / b;
  // C++ division truncates towards zero, so an inexact quotient with operands of opposite sign is
  // one too high: -7 / 2 gives -3, corrected to -4. The divisor must not be zero.
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

StyleColor ph(std::vector<ColorMod> mods) { return placeholder_color(std::move(mods)); }

// A two-stop linear gradient from a to b. Variant alternatives are picked by position here and in
// the helpers below, so reordering StyleFill would change or break these calls.
StyleFill gradient2(StyleColor a, StyleColor b) {
  Gradient g;
  g.stops = {GradientStop{0.0, std::move(a)}, GradientStop{1.0, std::move(b)}};
  g.angle_deg = 90;
  g.shape = GradientShape::linear;
  g.rotate_with_shape = true;
  return StyleFill{std::in_place_index<2>, std::move(g)};
}

StyleFill solid(StyleColor c) { return StyleFill{std::in_place_index<1>, std::move(c)}; }

Background style_background(std::uint32_t index, ThemeColorSlot slot) {
  return Background{std::in_place_index<1>,
                    BackgroundStyle{index, Color{std::in_place_index<2>, ColorTheme{slot, 0}}}};
}

BuiltinDesign office() { return BuiltinDesign{"office", default_theme_with_fonts(), style_background(1001, light1)}; }

BuiltinDesign make(const DesignSpec& d) {
  std::string name(d.name);
  Theme t;
  // The theme and its three schemes all carry the display name; the lower-case id is kept on the
  // design alone.
  t.name = name;
  t.colors.name = name;
  t.colors.colors = parse_design_palette(d.palette);
  t.fonts = design_font_scheme(name, d.major, d.minor);
  t.format = design_format_scheme(name, d.light, d.mid, d.widths, d.shadow_alpha);
  return BuiltinDesign{std::string(d.id), std::move(t), style_background(d.background_index, d.background_slot)};
}

}  // namespace

FontScheme design_font_scheme(std::string_view name, std::string_view major, std::string_view minor) {
  FontScheme f;
  f.name = name;
  f.major_latin = major;
  f.minor_latin = minor;
  return f;
}

FormatScheme design_format_scheme(std::string_view name, std::int32_t light, std::int32_t mid,
                                  const std::array<std::int64_t, 3>& widths, std::int32_t shadow_alpha) {
  using Tint = ColorModTint;
  using Shade = ColorModShade;
  using SatMod = ColorModSatMod;

  FormatScheme s;
  s.name = name;
  // The order is fixed because styles are addressed by position. The second gradient stop lies
  // halfway between light and 100000: for 45000 that is 45000 + 55000 / 2 = 72500.
  s.fill_styles = {
      solid(ph({})),
      gradient2(ph({Tint{light}, SatMod{105000}}), ph({Tint{light + floor_div(100000 - light, 2)}, SatMod{100000}})),
      gradient2(ph({Shade{100000}, SatMod{110000}}), ph({Shade{mid}, SatMod{115000}})),
  };
  for (std::int64_t w : widths) s.line_styles.push_back(StyleLine{w, solid(ph({})), LineDash::solid});

  StyleShadow shadow;
  shadow.blur = 50800;
  shadow.distance = 25400;
  shadow.direction_deg = 90;
  shadow.color = StyleColor{ColorBase{std::in_place_index<2>, Rgb{0, 0, 0}}, {ColorMod{ColorModAlpha{shadow_alpha}}}};
  // The first two effects stay empty, so the shadow appears with the third effect style alone.
  s.effect_styles = {EffectStyle{}, EffectStyle{}, EffectStyle{shadow}};

  // The last gradient starts a third of the way from light to 100000 and ends halfway from mid.
  // With 60000 and 75000 that is 60000 + 13333 = 73333 and 75000 + 12500 = 87500.
  s.bg_fill_styles = {
      solid(ph({})),
      solid(ph({Tint{light}, SatMod{120000}})),
      gradient2(ph({Tint{light + floor_div(100000 - light, 3)}}),
                ph({Shade{mid + floor_div(100000 - mid, 2)}, SatMod{110000}})),
  };
  return s;
}

SchemeColors parse_design_palette(const std::array<std::string_view, 12>& hex) {
  SchemeColors out{};
  // Position in the palette decides the slot, so a row must list dark1, light1, dark2, light2, the
  // six accents, hyperlink and followedHyperlink in that order.
  for (std::size_t i = 0; i < hex.size(); ++i) {
    auto c = parse_hex_color(hex[i]);
    out[i] = c ? *c : Rgb{0, 0, 0};
  }
  return out;
}

std::optional<BuiltinDesign> builtin_design(std::string_view id) {
  // The default design has no table row, so it is matched before the search. The comparison is
  // exact: "Ember" matches nothing and gives no design.
  if (id == "office") return office();
  for (const DesignSpec& d : kDesigns)
    if (d.id == id) return make(d);
  return std::nullopt;
}

std::vector<BuiltinDesign> builtin_design_list() {
  // Built once on first use and copied out: callers own what they get.
  static const std::vector<BuiltinDesign> list = [] {
    std::vector<BuiltinDesign> l;
    // Pushed first to lead the list; the rest follow in table order, so moving a row in kDesigns
    // reorders what callers see.
    l.push_back(office());
    for (const DesignSpec& d : kDesigns) l.push_back(make(d));
    return l;
  }();
  return list;
}

}  // namespace dravo
