#pragma once
// The character formatting of text. Every property is optional: an absent
// one is not set at this level and comes from the level beneath (levels are
// merged by the model). A boolean set to false is set: it switches the
// property off here. charSpacing, scale, kerning, position and the effect
// flags are carried unchanged; nothing is clamped or scaled.

#include <cstdint>
#include <optional>

#include "model/choices/text.hpp"
#include "model/enums/text.hpp"
#include "model/fill/color.hpp"
#include "json/declare.hpp"

namespace dravo {

struct RunProperties {
  std::optional<FontFace> font;
  std::optional<std::uint32_t> size;  // hundredths of a point
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<Underline> underline;  // "none" sets no underline explicitly
  std::optional<bool> strike;
  std::optional<Color> color;
  std::optional<Color> highlight;
  std::optional<VerticalAlign> vertical_align;
  std::optional<bool> small_caps;
  std::optional<bool> all_caps;
  std::optional<bool> double_strike;
  std::optional<std::int32_t> char_spacing;
  std::optional<std::uint16_t> scale;
  std::optional<std::uint32_t> kerning;
  std::optional<std::int32_t> position;
  std::optional<bool> outline;
  std::optional<bool> shadow;
  std::optional<bool> emboss;
  std::optional<bool> imprint;
  std::optional<bool> hidden;
  std::optional<bool> rtl;

  friend bool operator==(const RunProperties&, const RunProperties&);
};

template <class = void>
constexpr auto json_declaration(json::For<RunProperties>) {
  using json::field;
  using R = RunProperties;
  return json::compiled_apart(json::record<R>(
      "RunProperties", field("font", &R::font).optional().omit_if_default(),
      field("size", &R::size).optional().omit_if_default(),
      field("bold", &R::bold).optional().omit_if_default(),
      field("italic", &R::italic).optional().omit_if_default(),
      field("underline", &R::underline).optional().omit_if_default(),
      field("strike", &R::strike).optional().omit_if_default(),
      field("color", &R::color).optional().omit_if_default(),
      field("highlight", &R::highlight).optional().omit_if_default(),
      field("verticalAlign", &R::vertical_align).optional().omit_if_default(),
      field("smallCaps", &R::small_caps).optional().omit_if_default(),
      field("allCaps", &R::all_caps).optional().omit_if_default(),
      field("doubleStrike", &R::double_strike).optional().omit_if_default(),
      field("charSpacing", &R::char_spacing).optional().omit_if_default(),
      field("scale", &R::scale).optional().omit_if_default(),
      field("kerning", &R::kerning).optional().omit_if_default(),
      field("position", &R::position).optional().omit_if_default(),
      field("outline", &R::outline).optional().omit_if_default(),
      field("shadow", &R::shadow).optional().omit_if_default(),
      field("emboss", &R::emboss).optional().omit_if_default(),
      field("imprint", &R::imprint).optional().omit_if_default(),
      field("hidden", &R::hidden).optional().omit_if_default(),
      field("rtl", &R::rtl).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::RunProperties);
