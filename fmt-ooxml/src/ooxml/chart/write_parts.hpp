#pragma once
// The element writers the chart part writer is made of: axes, titles and
// text formats; shape properties, colours and data references; series,
// caches, labels, layouts and markers. Each writes into the XmlWriter of
// the part being built and cannot fail.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/chart/chart.hpp"
#include "ooxml/chart/cache.hpp"
#include "ooxml/chart/write_chart.hpp"
#include "ooxml/xml/writer.hpp"

namespace dravo::ooxml {

// An empty element with one attribute val.
void chart_write_val(XmlWriter& w, std::string_view name, std::string_view val);
// val "1" or "0".
void chart_write_bool(XmlWriter& w, std::string_view name, bool v);
// val as the number text of the value.
void chart_write_number(XmlWriter& w, std::string_view name, double v);

// --- axes, titles, text formats ---

struct AxisSpec {
  std::string_view element;  // "c:catAx" or "c:valAx"
  std::string_view id;
  std::string_view cross_axis;
  std::string_view position;  // "b", "l", "t" or "r"
  std::optional<std::string_view> cross_between;
  bool vertical = false;
};

void write_chart_axis(XmlWriter& w, const Axis& axis, const AxisSpec& spec, const ChartCacheLookup& cache);
void write_chart_title(XmlWriter& w, const ChartTitle& title, bool vertical, const ChartCacheLookup& cache);
void write_text_properties(XmlWriter& w, const TextFormat& format, bool vertical);
void write_body_properties(XmlWriter& w, std::optional<std::int32_t> rotation, bool vertical);
void write_run_properties(XmlWriter& w, std::string_view element, const TextFormat& format,
                          std::span<const XmlWriteAttr> extra = {});

// --- shape properties, colours, data references ---

// A picture fill whose picture has a relationship id among `pictures` is
// written as that picture; any other as no fill.
void write_shape_properties(XmlWriter& w, const ShapeFormat& format, ChartPictureRefs pictures = {});
void write_fill_and_line(XmlWriter& w, const std::optional<ChartFill>& fill, const std::optional<LineFormat>& line);
void write_line_properties(XmlWriter& w, const LineFormat& line);
void write_chart_color(XmlWriter& w, const Color& color);
// A reference (c:numRef / c:strRef with its cache) or a literal (c:numLit /
// c:strLit). `numeric` forces the number form (values, error amounts); else
// the points decide.
void write_data_reference(XmlWriter& w, const DataRef& ref, const ChartCacheLookup& cache, bool numeric);

// --- series, caches, labels, layouts, markers ---

// Every value paired with its display text: a number by the number text
// rule, a text unchanged, a blank as an empty text.
std::vector<CachePoint> chart_value_text(std::span<const ChartValue> values);
// The inside of a cache or literal: c:formatCode (numeric only), c:ptCount
// and the points.
void write_cache_points(XmlWriter& w, bool numeric, std::string_view format_code, std::span<const CachePoint> points);
// A string cache of one point: the text of a title or series name.
void write_one_text_cache(XmlWriter& w, std::string_view text);
void write_chart_series(XmlWriter& w, const ChartGroup& group, const Chart& chart, const ChartCacheLookup& cache);
void write_data_labels(XmlWriter& w, const DataLabels& labels);
void write_manual_layout(XmlWriter& w, const std::optional<ManualLayout>& layout, bool inner);
void write_marker(XmlWriter& w, const Marker& marker);

// A layout fraction as written: limited to 0..1 (not a number: 0) and
// rounded to 6 decimal places, halves away from zero.
double chart_layout_fraction(double v);

}  // namespace dravo::ooxml
