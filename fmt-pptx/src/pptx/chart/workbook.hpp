#pragma once
// The embedded workbook of a chart: a minimal XLSX package with one sheet
// "Sheet1" holding a chart shape's data grid (series names in row 1,
// categories in column A, series j's values in column j + 1 from row 2 on),
// the layout the chart's formulas address.
//
// The bytes depend only on the data (fixed part and entry order, fixed entry
// time, no hash order): the reader rebuilds the workbook from the data it
// collected and keeps an embedded one only when the bytes differ.

#include <expected>

#include "base/bytes.hpp"
#include "model/chart/chart_shape.hpp"
#include "ooxml/package/package_error.hpp"

namespace dravo::pptx {

inline constexpr std::string_view kWorkbookContentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// Fails only with the package layer's error.
std::expected<Bytes, ooxml::PackageError> write_chart_workbook(const ChartData& data);

// Whether an embedded workbook says more than the data collected from the
// chart: its bytes differ from the workbook those data make.
bool chart_workbook_differs(const ChartData& data, ByteView embedded);

}  // namespace dravo::pptx
