// The codecs of the paragraph and placeholder patches, compiled here once.
#include "core/command/payloads/text_patch_json.hpp"

#include "core/command/payloads/patch_json_steps.hpp"
#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::TextParagraphPatch);
DRAVO_JSON_COMPILE(dravo::PlaceholderPatch);

namespace dravo::core {

std::expected<TextParagraphPatch, std::string> read_text_paragraph_patch(const json::JsonValue& value) {
  return patch_json::read_tree<TextParagraphPatch>(value);
}
std::expected<PlaceholderPatch, std::string> read_placeholder_patch(const json::JsonValue& value) {
  return patch_json::read_tree<PlaceholderPatch>(value);
}
std::expected<TextParagraphPatch, std::string> text_paragraph_patch_from_text(std::string_view text) {
  return patch_json::read_text<TextParagraphPatch>(text);
}
std::expected<PlaceholderPatch, std::string> placeholder_patch_from_text(std::string_view text) {
  return patch_json::read_text<PlaceholderPatch>(text);
}
std::string text_paragraph_patch_to_json(const TextParagraphPatch& patch) { return patch_json::write(patch); }
std::string placeholder_patch_to_json(const PlaceholderPatch& patch) { return patch_json::write(patch); }

}  // namespace dravo::core
