#pragma once
// Readers of a chart or axis title (c:title) and of one axis element
// (c:catAx, c:valAx, c:dateAx; a date axis keeps its source's date format).

#include "model/chart/axes.hpp"
#include "model/chart/legend_title_layout.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {

ChartTitle read_chart_title(const XmlElement& title, ChartReadContext& ctx);
Axis read_chart_axis(const XmlElement& axis, ChartReadContext& ctx);

}  // namespace dravo::ooxml
