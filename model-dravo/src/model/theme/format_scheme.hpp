#pragma once
// A theme's format scheme: its fill, line, effect and background fill style
// lists (DrawingML a:fmtScheme). No list has a fixed length, and no value is
// bounded: negative widths, blurs and distances are kept as read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/enums/shape.hpp"
#include "json/declare.hpp"
#include "model/theme/style_color.hpp"
#include "model/theme/style_fill.hpp"

namespace dravo {

struct StyleLine {
  std::int64_t width = 0;  // EMU
  StyleFill fill;
  LineDash dash = LineDash::solid;

  friend bool operator==(const StyleLine&, const StyleLine&);
};

// An outer shadow.
struct StyleShadow {
  std::int64_t blur = 0;      // EMU
  std::int64_t distance = 0;  // EMU
  double direction_deg = 0;
  StyleColor color;

  friend bool operator==(const StyleShadow&, const StyleShadow&);
};

// One effect style; without a shadow it has no effect.
struct EffectStyle {
  std::optional<StyleShadow> shadow;

  friend bool operator==(const EffectStyle&, const EffectStyle&);
};

struct FormatScheme {
  std::string name;
  std::vector<StyleFill> fill_styles;
  std::vector<StyleLine> line_styles;
  std::vector<EffectStyle> effect_styles;
  std::vector<StyleFill> bg_fill_styles;

  friend bool operator==(const FormatScheme&, const FormatScheme&);
};

// The "Office" format scheme: what a theme read without a format scheme
// takes. Built afresh on each call.
FormatScheme default_format_scheme();

template <class = void>
constexpr auto json_declaration(json::For<StyleLine>) {
  using json::field;
  return json::compiled_apart(json::record<StyleLine>("StyleLine", field("width", &StyleLine::width),
                                 field("fill", &StyleLine::fill),
                                 field("dash", &StyleLine::dash).defaulted()));
}

template <class = void>
constexpr auto json_declaration(json::For<StyleShadow>) {
  using json::field;
  return json::compiled_apart(json::record<StyleShadow>("StyleShadow", field("blur", &StyleShadow::blur),
                                   field("distance", &StyleShadow::distance),
                                   field("directionDeg", &StyleShadow::direction_deg),
                                   field("color", &StyleShadow::color)));
}

template <class = void>
constexpr auto json_declaration(json::For<EffectStyle>) {
  using json::field;
  return json::compiled_apart(json::record<EffectStyle>("EffectStyle",
                                   field("shadow", &EffectStyle::shadow).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<FormatScheme>) {
  using json::field;
  return json::compiled_apart(json::record<FormatScheme>(
      "FormatScheme", field("name", &FormatScheme::name), field("fillStyles", &FormatScheme::fill_styles),
      field("lineStyles", &FormatScheme::line_styles), field("effectStyles", &FormatScheme::effect_styles),
      field("bgFillStyles", &FormatScheme::bg_fill_styles)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::StyleLine);
DRAVO_JSON_EXTERN(dravo::StyleShadow);
DRAVO_JSON_EXTERN(dravo::EffectStyle);
DRAVO_JSON_EXTERN(dravo::FormatScheme);
