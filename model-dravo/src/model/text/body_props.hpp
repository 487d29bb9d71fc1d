#pragma once
// How the text of a shape or table cell sits in its box: anchoring,
// wrapping, insets, autofit, direction, columns, and the font scale and line
// reduction of shrunk text. Values are carried as read; the ranges are
// checked by the edit that sets them, not here.

#include <cstdint>

#include "model/enums/text.hpp"
#include "json/declare.hpp"

namespace dravo {

// Distances in EMU between the edges of the text box and the text.
struct Insets {
  std::int64_t left = 91440;   // 0.1 inch
  std::int64_t top = 45720;    // 0.05 inch
  std::int64_t right = 91440;
  std::int64_t bottom = 45720;

  friend bool operator==(const Insets&, const Insets&);
};

struct BodyProps {
  TextAnchor anchor = TextAnchor::top;
  bool wrap = true;
  Insets insets;
  Autofit autofit = Autofit::none;
  TextVert vert = TextVert::horizontal;
  std::uint32_t columns = 1;               // valid 1..16
  std::int64_t column_spacing = 0;         // EMU, valid >= 0
  std::uint32_t font_scale = 100000;       // thousandths of a percent, valid 1000..100000
  std::uint32_t line_reduction = 0;        // thousandths of a percent, valid <= 100000

  friend bool operator==(const BodyProps&, const BodyProps&);
};

template <class = void>
constexpr auto json_declaration(json::For<Insets>) {
  using json::field;
  return json::compiled_apart(json::record<Insets>("Insets", field("left", &Insets::left), field("top", &Insets::top),
                              field("right", &Insets::right), field("bottom", &Insets::bottom)));
}

template <class = void>
constexpr auto json_declaration(json::For<BodyProps>) {
  using json::field;
  return json::compiled_apart(json::record<BodyProps>(
      "BodyProps", field("anchor", &BodyProps::anchor).defaulted(),
      field("wrap", &BodyProps::wrap).defaulted(true),
      field("insets", &BodyProps::insets).defaulted_with([] { return Insets{}; }),
      field("autofit", &BodyProps::autofit).defaulted(),
      field("vert", &BodyProps::vert).defaulted().omit_if_default(),
      field("columns", &BodyProps::columns).defaulted(std::uint32_t{1}).omit_if(std::uint32_t{1}),
      field("columnSpacing", &BodyProps::column_spacing).defaulted().omit_if_default(),
      field("fontScale", &BodyProps::font_scale)
          .defaulted(std::uint32_t{100000})
          .omit_if(std::uint32_t{100000}),
      field("lineReduction", &BodyProps::line_reduction).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Insets);
DRAVO_JSON_EXTERN(dravo::BodyProps);
