#pragma once
// The look of chart elements: how a line is drawn, how an area is drawn and
// how text is set. Every field is optional or defaulted: a format states
// only what differs from the element's default. No range is checked beyond
// the field widths (a zero width, a negative size or any rotation is kept).

#include <cstdint>
#include <optional>
#include <string>

#include "model/chart/fills.hpp"
#include "model/enums/chart.hpp"
#include "model/fill/color.hpp"
#include "json/declare.hpp"

namespace dravo {

struct LineFormat {
  bool none = false;                  // no line at all; the other fields are kept even then
  std::optional<Color> color;
  std::optional<std::int64_t> width;  // EMU (12700 per point)
  std::optional<ChartLineDash> dash;
  friend bool operator==(const LineFormat&, const LineFormat&);
};

struct ShapeFormat {
  std::optional<AreaFill> fill;
  std::optional<LineFormat> line;  // the outline
  bool shadow = false;             // casts an outer shadow
  friend bool operator==(const ShapeFormat&, const ShapeFormat&);
};

struct TextFormat {
  std::optional<std::string> font;   // Latin typeface name
  std::optional<double> size;        // points, fractions allowed
  std::optional<bool> bold;          // none: not set by this format
  std::optional<bool> italic;
  std::optional<Color> color;
  std::optional<std::int32_t> rotation;  // whole degrees, clockwise positive
  friend bool operator==(const TextFormat&, const TextFormat&);
};

// Field by field: an absent bold differs from false, sizes compare as
// numbers (12 equals 12.0, 0 equals -0, a size that is not a number equals
// nothing), colours as colours (same kind, same components or slot and tint).
inline bool text_format_eq(const TextFormat& a, const TextFormat& b) { return a == b; }

template <class = void>
constexpr auto json_declaration(json::For<LineFormat>) {
  using json::field;
  return json::compiled_apart(json::record<LineFormat>("LineFormat", field("none", &LineFormat::none).defaulted().omit_if_default(),
                                  field("color", &LineFormat::color).optional().omit_if_default(),
                                  field("width", &LineFormat::width).optional().omit_if_default(),
                                  field("dash", &LineFormat::dash).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<ShapeFormat>) {
  using json::field;
  return json::compiled_apart(json::record<ShapeFormat>("ShapeFormat", field("fill", &ShapeFormat::fill).optional().omit_if_default(),
                                   field("line", &ShapeFormat::line).optional().omit_if_default(),
                                   field("shadow", &ShapeFormat::shadow).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<TextFormat>) {
  using json::field;
  return json::compiled_apart(json::record<TextFormat>("TextFormat", field("font", &TextFormat::font).optional().omit_if_default(),
                                  field("size", &TextFormat::size).optional().omit_if_default(),
                                  field("bold", &TextFormat::bold).optional().omit_if_default(),
                                  field("italic", &TextFormat::italic).optional().omit_if_default(),
                                  field("color", &TextFormat::color).optional().omit_if_default(),
                                  field("rotation", &TextFormat::rotation).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::LineFormat);
DRAVO_JSON_EXTERN(dravo::ShapeFormat);
DRAVO_JSON_EXTERN(dravo::TextFormat);
