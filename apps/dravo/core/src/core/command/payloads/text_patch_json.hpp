#pragma once
// The JSON form of the paragraph and placeholder patches: no key required,
// a short array leaving the rest not given. Five paragraph members tell
// null (cleared) from absence (not given); the level and every placeholder
// member take null as absence.

#include <expected>
#include <string>
#include <string_view>

#include "model/choices/text.hpp"
#include "json/declare.hpp"
#include "json/value.hpp"
#include "model/patch/patches.hpp"

namespace dravo {

template <class = void>
constexpr auto json_declaration(json::For<TextParagraphPatch>) {
  using json::field;
  using P = TextParagraphPatch;
  return json::compiled_apart(json::record<P>(
      "TextParagraphPatch", field("alignment", &P::alignment).defaulted().omit_if_default(),
      field("level", &P::level).optional().omit_if_default(), field("bullet", &P::bullet).defaulted().omit_if_default(),
      field("spacingBefore", &P::spacing_before).defaulted().omit_if_default(),
      field("spacingAfter", &P::spacing_after).defaulted().omit_if_default(),
      field("lineSpacing", &P::line_spacing).defaulted().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<PlaceholderPatch>) {
  using json::field;
  using P = PlaceholderPatch;
  return json::compiled_apart(json::record<P>(
      "PlaceholderPatch", field("transform", &P::transform).optional().omit_if_default(),
      field("body", &P::body).optional().omit_if_default(), field("run", &P::run).optional().omit_if_default(),
      field("paragraph", &P::paragraph).optional().omit_if_default(),
      field("level", &P::level).optional().omit_if_default(),
      field("marginLeft", &P::margin_left).optional().omit_if_default(),
      field("indent", &P::indent).optional().omit_if_default()));
}

}  // namespace dravo

DRAVO_JSON_EXTERN(dravo::TextParagraphPatch);
DRAVO_JSON_EXTERN(dravo::PlaceholderPatch);

namespace dravo::core {

// One patch from one buffered value, or the message of a failed reading.
std::expected<TextParagraphPatch, std::string> read_text_paragraph_patch(const json::JsonValue& value);
std::expected<PlaceholderPatch, std::string> read_placeholder_patch(const json::JsonValue& value);
// From text (parsed whole first), and back to text.
std::expected<TextParagraphPatch, std::string> text_paragraph_patch_from_text(std::string_view text);
std::expected<PlaceholderPatch, std::string> placeholder_patch_from_text(std::string_view text);
std::string text_paragraph_patch_to_json(const TextParagraphPatch& patch);
std::string placeholder_patch_to_json(const PlaceholderPatch& patch);

}  // namespace dravo::core
