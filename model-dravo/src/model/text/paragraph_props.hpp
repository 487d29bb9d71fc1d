#pragma once
// The formatting of a paragraph: alignment, outline level, bullet and the
// spacing before, after and between its lines. Apart from the level (always
// present, 0 unless set), an absent property is left to the level beneath.

#include <cstdint>
#include <optional>

#include "model/choices/text.hpp"
#include "model/enums/text.hpp"
#include "json/declare.hpp"

namespace dravo {

struct TextParagraphProps {
  std::optional<Alignment> alignment;
  std::uint8_t level = 0;  // outline level, 0 the first
  std::optional<Bullet> bullet;  // "none" switches bullets off here
  std::optional<TextSpacing> spacing_before;
  std::optional<TextSpacing> spacing_after;
  std::optional<TextSpacing> line_spacing;

  friend bool operator==(const TextParagraphProps&, const TextParagraphProps&);
};

template <class = void>
constexpr auto json_declaration(json::For<TextParagraphProps>) {
  using json::field;
  using P = TextParagraphProps;
  return json::compiled_apart(json::record<P>("TextParagraphProps", field("alignment", &P::alignment).optional().omit_if_default(),
                         field("level", &P::level).defaulted().omit_if_default(),
                         field("bullet", &P::bullet).optional().omit_if_default(),
                         field("spacingBefore", &P::spacing_before).optional().omit_if_default(),
                         field("spacingAfter", &P::spacing_after).optional().omit_if_default(),
                         field("lineSpacing", &P::line_spacing).optional().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::TextParagraphProps);
