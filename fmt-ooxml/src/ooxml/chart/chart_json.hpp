#pragma once
// The JSON form of a read chart, for the tool, the tests and golden files.
// The chart record's codec is instantiated in chart_json.cpp alone.

#include <expected>
#include <string>
#include <string_view>

#include "model/chart/chart.hpp"
#include "ooxml/chart/read_chart.hpp"

namespace dravo::ooxml {

std::string chart_to_json(const Chart& chart);
// The chart read back from its JSON, or the JSON reader's message.
std::expected<Chart, std::string> chart_from_json(std::string_view text);

// {"part":…,"chart":…,"notes":[…],"externalDataId":…} on one line, the id
// null when absent.
std::string chart_read_to_json(std::string_view part_name, const ChartRead& read);

}  // namespace dravo::ooxml
