#pragma once
// Readers of what a series carries besides its data: markers, data labels
// with their point labels, trendlines and error bars. Unknown children are
// reported through the context's dropped names where stated.

#include <optional>

#include "model/chart/data_labels.hpp"
#include "model/chart/error_bars.hpp"
#include "model/chart/markers.hpp"
#include "model/chart/trendline.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {

// c:marker: symbol (auto when unknown or missing), size clamped to 2..72,
// fill and line of its c:spPr.
Marker read_marker(const XmlElement& marker);
// c:dLbls. A true c:delete clears every flag and format but keeps the
// point labels.
DataLabels read_data_labels(const XmlElement& d_lbls, ChartReadContext& ctx);
// One c:dLbl; none without a readable idx.
std::optional<PointLabel> read_point_label(const XmlElement& d_lbl, ChartReadContext& ctx);
// c:trendline; none when its type is missing or unknown.
std::optional<Trendline> read_trendline(const XmlElement& trendline, ChartReadContext& ctx);
// c:errBars; none when its value type is missing or unknown.
std::optional<ErrorBars> read_error_bars(const XmlElement& err_bars, ChartReadContext& ctx);

}  // namespace dravo::ooxml
