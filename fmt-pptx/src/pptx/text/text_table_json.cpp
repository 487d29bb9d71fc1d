/*
 * Turns text bodies, tables, table styles, text styles, colour maps and backgrounds into JSON text
 * and back. Each function only forwards to the generic json templates, so the model type in its
 * signature picks the codec. Nothing is kept between calls: a writer returns its text directly,
 * while a reader returns a JsonRead so that malformed input can be reported to the caller.
 */
#include "pptx/text/text_table_json.hpp"

#include "json/json.hpp"

namespace dravo::pptx {
std::string text_body_to_json(const TextBody& v) { return json::to_json(v); }
JsonRead<TextBody> text_body_from_json(std::string_view text) { return json::read_json_text_or_message<TextBody>(text); }
std::string table_to_json(const Table& v) { return json::to_json(v); }
JsonRead<Table> table_from_json(std::string_view text) { return json::read_json_text_or_message<Table>(text); }
std::string table_styles_to_json(const std::vector<TableStyleDef>& v) { return json::to_json(v); }
// The template argument is the whole vector, so the JSON is read as a list of styles.
JsonRead<std::vector<TableStyleDef>> table_styles_from_json(std::string_view text) {
  return json::read_json_text_or_message<std::vector<TableStyleDef>>(text);
}
std::string text_styles_to_json(const TextStyles& v) { return json::to_json(v); }
JsonRead<TextStyles> text_styles_from_json(std::string_view text) { return json::read_json_text_or_message<TextStyles>(text); }
std::string color_map_to_json(const ColorMap& v) { return json::to_json(v); }
JsonRead<ColorMap> color_map_from_json(std::string_view text) { return json::read_json_text_or_message<ColorMap>(text); }
std::string background_to_json(const Background& v) { return json::to_json(v); }
JsonRead<Background> background_from_json(std::string_view text) { return json::read_json_text_or_message<Background>(text); }

}  // namespace dravo::pptx
