#pragma once
// Text styles per outline level. A LevelStyle is one level's paragraph and
// character properties with its left margin and first-line indent (EMU,
// carried unchanged). A master's TextStyles holds one list of levels for
// title text, one for body text and one for all other text, level 1 first;
// the lists may have any length.

#include <cstdint>
#include <optional>
#include <vector>

#include "json/declare.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"

namespace dravo {

struct LevelStyle {
  TextParagraphProps paragraph;
  RunProperties run;
  std::optional<std::int64_t> margin_left;
  std::optional<std::int64_t> indent;  // negative: a hanging first line

  friend bool operator==(const LevelStyle&, const LevelStyle&);
};

struct TextStyles {
  std::vector<LevelStyle> title;
  std::vector<LevelStyle> body;
  std::vector<LevelStyle> other;

  friend bool operator==(const TextStyles&, const TextStyles&);
};

// "paragraph" and "run" are left out when they set nothing.
template <class = void>
constexpr auto json_declaration(json::For<LevelStyle>) {
  using json::field;
  using L = LevelStyle;
  return json::compiled_apart(json::record<L>("LevelStyle", field("paragraph", &L::paragraph).defaulted().omit_if_default(),
                         field("run", &L::run).defaulted().omit_if_default(),
                         field("marginLeft", &L::margin_left).optional().omit_if_default(),
                         field("indent", &L::indent).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<TextStyles>) {
  using json::field;
  return json::compiled_apart(json::record<TextStyles>("TextStyles", field("title", &TextStyles::title),
                                  field("body", &TextStyles::body), field("other", &TextStyles::other)));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::LevelStyle);
DRAVO_JSON_EXTERN(dravo::TextStyles);
