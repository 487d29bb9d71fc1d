#pragma once
// What ties a chart to its data grid: the default data and settings of a
// new chart, the limits of a grid, and the rebuilding that makes the
// chart's series and cell references follow the grid after any change.
//
// The grid lives in a notional sheet "Sheet1": row 1 holds the series
// names, column A the categories, series i (1-based) the column with the
// letters of number i, its values from row 2 on.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>

#include "model/chart/chart_shape.hpp"

namespace dravo {

inline constexpr std::size_t kMaxChartSeries = 255;
inline constexpr std::size_t kMaxChartCategories = 4096;

// At most 255 series and 4096 categories, and every number finite; the
// message names the first fault.
std::expected<void, std::string> check_chart_data(const ChartData& data);

// Makes every series' values exactly as long as the categories: blanks are
// appended, extra values cut.
void pad_chart_series(ChartData& data);

// Four categories and three series, for every kind but scatter.
ChartData default_chart_data();
// Three x values as category texts and one series "Y-Values".
ChartData default_scatter_data();

// A new chart shape of the kind with its default data, title, legend and
// kind settings, its series built from the data.
ChartShape new_chart(const ChartKind& kind);

// Pads the data, then (except for charts of an unsupported kind) gives the
// chart one series per data series, each referring to its column of the
// sheet, and the chart categories referring to column A.
void build_chart(ChartShape& shape);

// Takes the new grid, drops the workbook and rebuilds.
void replace_chart_data(ChartShape& shape, ChartData data);

// The bijective base-26 letters of a column number: 0 is A, 25 Z, 26 AA.
std::string sheet_column_letters(std::size_t column);

// Sheet1!$B$2:$B$5, or Sheet1!$B$1 when the first and last row are one.
std::string sheet_range(std::size_t column, std::size_t first_row, std::size_t last_row);

}  // namespace dravo
