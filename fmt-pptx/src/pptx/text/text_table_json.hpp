#pragma once
// JSON conversions of the text, table and master-piece values for the tool
// and the tests; each codec is instantiated once, in text_table_json.cpp.
// Readers give the JSON reader's message as the error text.

#include <string>
#include <string_view>
#include <vector>

#include "model/background/background.hpp"
#include "model/design/color_map.hpp"
#include "model/design/text_styles.hpp"
#include "pptx/drawing/drawing_json.hpp"
#include "model/table/table.hpp"
#include "model/table_style/table_style.hpp"
#include "model/text/text_body.hpp"

namespace dravo::pptx {

std::string text_body_to_json(const TextBody& v);
JsonRead<TextBody> text_body_from_json(std::string_view text);
std::string table_to_json(const Table& v);
JsonRead<Table> table_from_json(std::string_view text);
std::string table_styles_to_json(const std::vector<TableStyleDef>& v);
JsonRead<std::vector<TableStyleDef>> table_styles_from_json(std::string_view text);
std::string text_styles_to_json(const TextStyles& v);
JsonRead<TextStyles> text_styles_from_json(std::string_view text);
std::string color_map_to_json(const ColorMap& v);
JsonRead<ColorMap> color_map_from_json(std::string_view text);
std::string background_to_json(const Background& v);
JsonRead<Background> background_from_json(std::string_view text);

}  // namespace dravo::pptx
