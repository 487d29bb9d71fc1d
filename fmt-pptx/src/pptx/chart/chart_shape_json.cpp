#include "pptx/chart/chart_shape_json.hpp"

#include "json/json.hpp"

namespace dravo::pptx {

std::expected<ChartShape, std::string> chart_shape_from_json(std::string_view text) {
  return json::read_json_text_or_message<ChartShape>(text);
}

std::expected<ChartData, std::string> chart_data_from_json(std::string_view text) {
  return json::read_json_text_or_message<ChartData>(text);
}

std::string chart_shape_to_json(const ChartShape& shape) { return json::to_json(shape); }
std::string chart_data_to_json(const ChartData& data) { return json::to_json(data); }

}  // namespace dravo::pptx
