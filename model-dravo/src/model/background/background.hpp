#pragma once
// What fills the area behind a slide's, layout's or master's shapes: a plain
// fill, a reference to one of the theme's styles, a picture, a gradient or a
// pattern.

#include <cstddef>
#include <cstdint>
#include <variant>

#include "model/background/background_fill.hpp"
#include "model/fill/color.hpp"
#include "model/fill/fill.hpp"
#include "json/declare.hpp"
#include "model/theme/format_scheme.hpp"

namespace dravo {

// A theme background style reference (DrawingML a:bgRef). The number is kept
// exactly as read so that files round-trip; see background_style_pick for
// what it selects.
struct BackgroundStyle {
  std::uint32_t index = 1001;
  Color color;  // stands in for the placeholder colour of the chosen style

  friend bool operator==(const BackgroundStyle&, const BackgroundStyle&) = default;
};

struct Background : std::variant<Fill, BackgroundStyle, PictureFill, BgGradient, PatternFill> {
  using variant::variant;
};

// Which style a background style number selects: 0 and 1000 select no
// background at all, 1 to 999 the fill styles (1 the first), 1001 and above
// the background fill styles (1001 the first).
struct BackgroundStylePick {
  enum class List : std::uint8_t { None, FillStyles, BgFillStyles };
  List list = List::None;
  std::size_t position = 0;  // 0-based within the list

  friend bool operator==(const BackgroundStylePick&, const BackgroundStylePick&) = default;
};
BackgroundStylePick background_style_pick(std::uint32_t index);

// The style fill a style reference draws with: none for "no background";
// a number past the end of its list takes the list's last style; an empty
// list gives null, meaning a solid fill of the reference's colour.
struct BackgroundStyleFill {
  bool no_background = false;
  const StyleFill* fill = nullptr;  // into the scheme; null for an empty list
};
BackgroundStyleFill background_style_fill(const FormatScheme& scheme, std::uint32_t index);

template <class = void>
constexpr auto json_declaration(json::For<Background>) {
  using json::field;
  return json::compiled_apart(json::kind_value<Background>(
      "Background", json::value("fill"),
      json::body("style", field("index", &BackgroundStyle::index), field("color", &BackgroundStyle::color)),
      json::value("picture"), json::value("gradient"), json::value("pattern")));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::Background);
