#pragma once
// The data grid of a chart just read: built from the caches and literals of
// its series, after which the caches of its formulas are dropped from the
// chart, so that the data live in the grid alone. Writing the chart rebuilds
// the caches from the grid.

#include <cstdint>
#include <optional>

#include "model/chart/chart_shape.hpp"

namespace dravo::pptx {

// Series names (a formula's cached text, else empty), values (numbers, and
// texts that read as finite decimal numbers; anything else is a gap) and the
// categories as display texts (the chart's, else the first series' that has
// some; without any, the numbers 1 to n). The categories are padded to the
// longest value list and every value list to the categories. Never fails.
//
// The grid stays within a grid's own limits: the first kMaxChartSeries
// series, the first kMaxChartCategories categories and values; the point
// lists the chart keeps (literals, data-label ranges, custom error amounts)
// are cut to kMaxChartCategories points as well. `cut`, when given, tells
// whether anything was left out.
ChartShape collect_chart_data(Chart chart, std::optional<std::uint32_t> workbook = std::nullopt,
                              bool* cut = nullptr);

}  // namespace dravo::pptx
