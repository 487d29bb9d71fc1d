#pragma once
// The JSON form of a chart shape and of its data grid, for the tool and the
// tests. The codecs themselves are compiled with the model's chart records.

#include <expected>
#include <string>
#include <string_view>

#include "model/chart/chart_shape.hpp"

namespace dravo::pptx {

// The record read from its JSON text, or the JSON reader's message.
std::expected<ChartShape, std::string> chart_shape_from_json(std::string_view text);
std::expected<ChartData, std::string> chart_data_from_json(std::string_view text);

std::string chart_shape_to_json(const ChartShape& shape);
std::string chart_data_to_json(const ChartData& data);

}  // namespace dravo::pptx
