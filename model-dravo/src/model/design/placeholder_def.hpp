#pragma once
// One placeholder of a slide master or layout: its kind and index (a slide's
// placeholder shape is matched to it by both), its frame, the body, run and
// paragraph properties its text starts from (outline level 1), whether it is
// a text-only or a vertical placeholder, its own prompt text (lines separated
// by line feeds; none: the standard prompt of its kind), and its styles for
// outline levels 2 and up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/design/text_styles.hpp"
#include "model/enums/text.hpp"
#include "json/declare.hpp"
#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"
#include "model/transform/transform.hpp"

namespace dravo {

struct PlaceholderDef {
  PlaceholderKind kind = PlaceholderKind::title;
  std::uint32_t idx = 0;  // 0: no index
  Transform transform;
  BodyProps body_defaults;
  RunProperties run_defaults;
  TextParagraphProps paragraph_defaults;
  bool text_only = false;
  bool vertical = false;
  std::optional<std::string> prompt;
  std::vector<LevelStyle> levels;  // entry i: outline level i + 2

  friend bool operator==(const PlaceholderDef&, const PlaceholderDef&);
};

template <class = void>
constexpr auto json_declaration(json::For<PlaceholderDef>) {
  using json::field;
  using P = PlaceholderDef;
  return json::compiled_apart(json::record<P>("PlaceholderDef", field("kind", &P::kind),
                         field("idx", &P::idx).defaulted().omit_if_default(), field("transform", &P::transform),
                         field("bodyDefaults", &P::body_defaults).defaulted(),
                         field("runDefaults", &P::run_defaults).defaulted(),
                         field("paragraphDefaults", &P::paragraph_defaults).defaulted(),
                         field("textOnly", &P::text_only).defaulted().omit_if_default(),
                         field("vertical", &P::vertical).defaulted().omit_if_default(),
                         field("prompt", &P::prompt).optional().omit_if_default(),
                         field("levels", &P::levels).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::PlaceholderDef);
