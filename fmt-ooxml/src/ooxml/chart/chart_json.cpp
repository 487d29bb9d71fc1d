/*
 * Joins the chart model to the shared JSON codec, in both directions for a bare chart and writing
 * only for a read result.
 */
#include "ooxml/chart/chart_json.hpp"

#include "json/json.hpp"

namespace dravo::ooxml {

std::string chart_to_json(const Chart& chart) { return json::to_json(chart); }

std::expected<Chart, std::string> chart_from_json(std::string_view text) {
  return json::read_json_text_or_message<Chart>(text);
}

// Members are appended in a fixed order, so that golden lines can be compared as text.
std::string chart_read_to_json(std::string_view part_name, const ChartRead& read) {
  std::string out = "{\"part\":";
  json::write_json(out, std::string(part_name));
  out += ",\"chart\":";
  json::write_json(out, read.chart);
  out += ",\"notes\":";
  json::write_json(out, read.notes);
  out += ",\"externalDataId\":";
  json::write_json(out, read.external_data_id);
  out += '}';
  return out;
}

}  // namespace dravo::ooxml
