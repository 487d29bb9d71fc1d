// Series, caches, data labels, manual layouts and markers of a chart part.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ooxml/chart/number_text.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/chart/write_parts.hpp"

namespace dravo::ooxml {

// Gives one point for each value, blanks included, so a point's place in the result is still its
// cell's place in the range. A blank has empty text but keeps its empty value, which is how
// write_cache_points tells it from an empty string.
std::vector<CachePoint> chart_value_text(std::span<const ChartValue> values) {
  std::vector<CachePoint> out;
  out.reserve(values.size());
  for (const ChartValue& v : values) {
    if (const double* d = std::get_if<double>(&v))
      out.push_back(CachePoint{v, chart_number_text(*d)});
    else if (const auto* s = std::get_if<std::string>(&v))
      out.push_back(CachePoint{v, *s});
    else
      out.push_back(CachePoint{v, std::string()});
  }
  return out;
}

// The count covers all points, also those left out below, and each written point carries its own
// place. A reader thus finds the blanks by the missing indices: the numbers 1.5, blank, 3 give a
// count of 3 and points 0 and 2.
void write_cache_points(XmlWriter& w, bool numeric, std::string_view format_code, std::span<const CachePoint> points) {
  if (numeric) xml_write_text_element(w, "c:formatCode", {}, format_code);
  chart_write_val(w, "c:ptCount", std::to_string(points.size()));
  for (std::size_t i = 0; i < points.size(); ++i) {
    const CachePoint& p = points[i];
    std::string text;
    if (numeric) {
      const double* d = std::get_if<double>(&p.value);
      // A numeric cache can hold finite numbers alone, so text, blanks, NaN and infinities become
      // gaps. The text is formed again from the number, and the point's own text is not used.
      if (!d || !std::isfinite(*d)) continue;
      text = chart_number_text(*d);
    } else {
      // Just a blank without text is a gap. An empty string is a cell with content and gets a
      // point with no text.
      if (std::holds_alternative<std::monostate>(p.value) && p.text.empty()) continue;
      text = p.text;
    }
    xml_write_start(w, "c:pt", {{"idx", std::to_string(i)}});
    xml_write_text_element(w, "c:v", {}, text);
    xml_write_end(w, "c:pt");
  }
}

// Brings a position or size into 0 to 1 with six decimals: 1.7 becomes 1, -0.2 becomes 0 and
// 0.1234567 becomes 0.123457. NaN is caught first because it compares false with both bounds and
// would pass through the clamp.
double chart_layout_fraction(double v) {
  if (std::isnan(v)) return 0;
  v = std::clamp(v, 0.0, 1.0);
  return std::round(v * 1e6) / 1e6;
}

// The count stays 1 even for an empty text, which says that the cell was looked at and found
// blank. A caller that has no cached text at all leaves the cache out instead of calling this.
void write_one_text_cache(XmlWriter& w, std::string_view text) {
  xml_write_start(w, "c:strCache");
  chart_write_val(w, "c:ptCount", "1");
  // An empty text is a cell with nothing in it: no point, as the cache held none.
  if (!text.empty()) {
    xml_write_start(w, "c:pt", {{"idx", "0"}});
    xml_write_text_element(w, "c:v", {}, text);
    xml_write_end(w, "c:pt");
  }
  xml_write_end(w, "c:strCache");
}

// Without a layout an empty element is written, which leaves the placing to the application. The
// inner flag makes the rectangle measure the plot area without its tick labels. The schema fixes
// the sequence: target, modes, then position and size, with width and height each optional.
void write_manual_layout(XmlWriter& w, const std::optional<ManualLayout>& layout, bool inner) {
  if (!layout) {
    xml_write_empty(w, "c:layout");
    return;
  }
  xml_write_start(w, "c:layout");
  xml_write_start(w, "c:manualLayout");
  if (inner) chart_write_val(w, "c:layoutTarget", "inner");
  chart_write_val(w, "c:xMode", "edge");
  chart_write_val(w, "c:yMode", "edge");
  if (layout->w) chart_write_val(w, "c:wMode", "edge");
  if (layout->h) chart_write_val(w, "c:hMode", "edge");
  chart_write_number(w, "c:x", chart_layout_fraction(layout->x));
  chart_write_number(w, "c:y", chart_layout_fraction(layout->y));
  if (layout->w) chart_write_number(w, "c:w", chart_layout_fraction(*layout->w));
  if (layout->h) chart_write_number(w, "c:h", chart_layout_fraction(*layout->h));
  xml_write_end(w, "c:manualLayout");
  xml_write_end(w, "c:layout");
}

void write_marker(XmlWriter& w, const Marker& marker) {
  xml_write_start(w, "c:marker");
  chart_write_val(w, "c:symbol", marker_symbol_name(marker.symbol));
  // The schema allows sizes from 2 to 72, so 1 becomes 2 and 100 becomes 72. A marker without a
  // size leaves the element out and the application picks one.
  if (marker.size) chart_write_number(w, "c:size", std::clamp<int>(*marker.size, 2, 72));
  write_fill_and_line(w, marker.fill, marker.line);
  xml_write_end(w, "c:marker");
}

namespace {

// Labels taken from a cell range are not part of the base chart schema, so the flag goes into an
// extension. The namespace is declared on the extension itself, so the function needs nothing from
// the root element.
void write_label_range_flag(XmlWriter& w) {
  xml_write_start(w, "c:extLst");
  xml_write_start(w, "c:ext", {{"uri", kShowDataLabelsRangeUri}, {"xmlns:c15", kC15Namespace}});
  chart_write_val(w, "c15:showDataLabelsRange", kChartTrue);
  xml_write_end(w, "c:ext");
  xml_write_end(w, "c:extLst");
}

// The code is marked as not linked to the source, or the number format of the cells would take its
// place.
void write_number_format(XmlWriter& w, const std::optional<std::string>& code) {
  if (code) xml_write_empty(w, "c:numFmt", {{"formatCode", *code}, {"sourceLinked", "0"}});
}

void write_point_label(XmlWriter& w, const PointLabel& p) {
  xml_write_start(w, "c:dLbl");
  chart_write_number(w, "c:idx", p.idx);
  // The schema offers a choice between the delete flag and all other settings, so a deleted label
  // must end here, with its element closed.
  if (p.delete_label) {
    chart_write_val(w, "c:delete", kChartTrue);
    xml_write_end(w, "c:dLbl");
    return;
  }
  write_manual_layout(w, p.layout, false);
  write_number_format(w, p.number_format);
  if (p.text_format) write_text_properties(w, *p.text_format, false);
  if (p.position) chart_write_val(w, "c:dLblPos", chart_name_of(kLabelPositionXml, *p.position));
  // Flags that are off are written as well, so the result doesn't hang on what a reader assumes
  // for a missing one.
  chart_write_val(w, "c:showLegendKey", kChartFalse);
  chart_write_bool(w, "c:showVal", p.show_value);
  chart_write_bool(w, "c:showCatName", p.show_category);
  chart_write_bool(w, "c:showSerName", p.show_series);
  chart_write_bool(w, "c:showPercent", p.show_percent);
  chart_write_val(w, "c:showBubbleSize", kChartFalse);
  if (p.show_range) write_label_range_flag(w);
  xml_write_end(w, "c:dLbl");
}

// The kinds of series the schema tells apart as far as this writer needs it: the class decides
// which child elements a series or data point may have.
enum class GroupClass { bar, line, area, pie, scatter };

GroupClass group_class(const ChartKind& k) {
  if (std::holds_alternative<BarChart>(k)) return GroupClass::bar;
  if (std::holds_alternative<LineChart>(k)) return GroupClass::line;
  if (std::holds_alternative<AreaChart>(k)) return GroupClass::area;
  if (std::holds_alternative<ScatterChart>(k)) return GroupClass::scatter;
  // This is also where a kind not tested above ends up, so a new kind with rules of its own needs
  // a test before this line.
  return GroupClass::pie;  // pie and doughnut
}

// Whether the group shows markers by default (line and scatter only).
bool markers_on(const ChartKind& k) {
  // When this gives false, write_chart_series has to switch markers off on each series without one
  // of its own.
  if (const auto* l = std::get_if<LineChart>(&k)) return l->markers;
  if (const auto* s = std::get_if<ScatterChart>(&k))
    return s->style != ScatterStyle::line && s->style != ScatterStyle::smooth;
  return false;
}

void write_series_name(XmlWriter& w, const TextSource& name, const ChartCacheLookup& cache) {
  xml_write_start(w, "c:tx");
  if (const auto* lit = std::get_if<TextSourceLiteral>(&name)) {
    xml_write_text_element(w, "c:v", {}, lit->text);
  } else {
    const auto& ref = std::get<TextSourceRef>(name);
    xml_write_start(w, "c:strRef");
    xml_write_text_element(w, "c:f", {}, ref.formula);
    std::optional<std::string> text;
    // Cells found by the lookup win over the text stored with the reference, which serves just
    // when the lookup finds nothing.
    if (auto hit = cache.lookup(ref.formula); hit && !hit->cells.empty()) {
      std::string joined;
      // A name may span several cells: "Sales", blank and "North" become "Sales North". If all of
      // them are blank the text is empty but still set, so a cache without points is written and
      // the stored text is not brought back.
      for (const CachePoint& p : hit->cells) {
        if (p.text.empty()) continue;
        if (!joined.empty()) joined += ' ';
        joined += p.text;
      }
      text = std::move(joined);
    } else {
      text = ref.cache;
    }
    if (text) write_one_text_cache(w, *text);
    xml_write_end(w, "c:strRef");
  }
  xml_write_end(w, "c:tx");
}

// Writes just the elements that suit the class, in schema order with fill and line last. A marker
// on a point of a bar, area or pie series is dropped, as such points show none.
void write_data_point(XmlWriter& w, const DataPoint& p, GroupClass gc) {
  xml_write_start(w, "c:dPt");
  chart_write_number(w, "c:idx", p.idx);
  if (gc == GroupClass::bar) chart_write_val(w, "c:invertIfNegative", kChartFalse);
  if ((gc == GroupClass::line || gc == GroupClass::scatter) && p.marker) write_marker(w, *p.marker);
  if (gc == GroupClass::pie) chart_write_val(w, "c:bubble3D", kChartFalse);
  write_fill_and_line(w, p.fill, p.line);
  xml_write_end(w, "c:dPt");
}

void write_trendline(XmlWriter& w, const Trendline& t) {
  xml_write_start(w, "c:trendline");
  if (t.name) xml_write_text_element(w, "c:name", {}, *t.name);
  if (t.line) {
    xml_write_start(w, "c:spPr");
    write_line_properties(w, *t.line);
    xml_write_end(w, "c:spPr");
  }
  chart_write_val(w, "c:trendlineType", trendline_type_name(t.kind));
  // The order and period belong to these two types alone. Both are forced into range so the part
  // stays valid: an order of 1 becomes 2 and 9 becomes 6, a period of 300 becomes 255.
  if (const auto* poly = std::get_if<TrendPolynomial>(&t.kind))
    chart_write_number(w, "c:order", std::clamp<int>(poly->order, 2, 6));
  if (const auto* avg = std::get_if<TrendMovingAverage>(&t.kind))
    chart_write_number(w, "c:period", std::clamp<std::uint32_t>(avg->period, 2, 255));
  chart_write_bool(w, "c:dispRSqr", t.display_r_squared);
  chart_write_bool(w, "c:dispEq", t.display_equation);
  xml_write_end(w, "c:trendline");
}

void write_error_bars(XmlWriter& w, const ErrorBars& e, bool with_direction, const ChartCacheLookup& cache) {
  xml_write_start(w, "c:errBars");
  // Scatter charts have bars along x and y and must name the direction; the other charts have them
  // along the value axis alone and leave it out.
  if (with_direction) chart_write_val(w, "c:errDir", chart_name_of(kErrorBarDirectionXml, e.direction));
  chart_write_val(w, "c:errBarType", chart_name_of(kErrorBarTypeXml, e.bar_type));
  chart_write_val(w, "c:errValType", error_value_type_name(e.amount));
  chart_write_bool(w, "c:noEndCap", e.no_end_cap);
  std::visit(
      [&]<class A>(const A& a) {
        if constexpr (std::is_same_v<A, ErrorCustom>) {
          for (auto [name, ref] : {std::pair{"c:plus", &a.plus}, std::pair{"c:minus", &a.minus}}) {
            // The pointer leads to an optional, so one star tests whether this side is set and two
            // stars reach the data. A side that isn't set is left out, and the other is still
            // written.
            if (!*ref) continue;
            xml_write_start(w, name);
            write_data_reference(w, **ref, cache, true);
            xml_write_end(w, name);
          }
        } else if constexpr (!std::is_same_v<A, ErrorStdErr>) {
          chart_write_number(w, "c:val", a.value);
        }
      },
      static_cast<const ErrorAmount::variant&>(e.amount));
  if (e.line) {
    xml_write_start(w, "c:spPr");
    write_line_properties(w, *e.line);
    xml_write_end(w, "c:spPr");
  }
  xml_write_end(w, "c:errBars");
}

void write_label_range(XmlWriter& w, const DataRefRef& range, const ChartCacheLookup& cache) {
  xml_write_start(w, "c:extLst");
  xml_write_start(w, "c:ext", {{"uri", kDataLabelsRangeUri}, {"xmlns:c15", kC15Namespace}});
  xml_write_start(w, "c15:datalabelsRange");
  xml_write_text_element(w, "c15:f", {}, range.formula);
  std::optional<std::vector<CachePoint>> points;
  // Follows the same preference as series names: fresh cells first, then the stored cache. With
  // neither, the formula stands alone.
  if (auto hit = cache.lookup(range.formula); hit && !hit->cells.empty())
    points = std::move(hit->cells);
  else if (range.cache)
    points = chart_value_text(*range.cache);
  if (points) {
    xml_write_start(w, "c15:dlblRangeCache");
    chart_write_val(w, "c:ptCount", std::to_string(points->size()));
    for (std::size_t i = 0; i < points->size(); ++i) {
      const CachePoint& p = (*points)[i];
      // Skips each point without text but counts it above: "a", blank, "c" gives a count of 3 and
      // points 0 and 2. Unlike in write_cache_points, an empty string is a gap here too.
      if (p.text.empty()) continue;
      xml_write_start(w, "c:pt", {{"idx", std::to_string(i)}});
      xml_write_text_element(w, "c:v", {}, p.text);
      xml_write_end(w, "c:pt");
    }
    xml_write_end(w, "c15:dlblRangeCache");
  }
  xml_write_end(w, "c15:datalabelsRange");
  xml_write_end(w, "c:ext");
  xml_write_end(w, "c:extLst");
}

bool scatter_smooth_default(ScatterStyle s) { return s == ScatterStyle::smoothMarker || s == ScatterStyle::smooth; }

}  // namespace

// Labels of single points come before the shared settings and the extension comes last, as the
// schema demands. The leader line element is written just when the lines are on.
void write_data_labels(XmlWriter& w, const DataLabels& labels) {
  xml_write_start(w, "c:dLbls");
  for (const PointLabel& p : labels.points) write_point_label(w, p);
  write_number_format(w, labels.number_format);
  if (labels.text_format) write_text_properties(w, *labels.text_format, false);
  if (labels.position) chart_write_val(w, "c:dLblPos", chart_name_of(kLabelPositionXml, *labels.position));
  chart_write_bool(w, "c:showLegendKey", labels.show_legend_key);
  chart_write_bool(w, "c:showVal", labels.show_value);
  chart_write_bool(w, "c:showCatName", labels.show_category);
  chart_write_bool(w, "c:showSerName", labels.show_series);
  chart_write_bool(w, "c:showPercent", labels.show_percent);
  chart_write_val(w, "c:showBubbleSize", kChartFalse);
  if (labels.leader_lines) chart_write_val(w, "c:showLeaderLines", kChartTrue);
  if (labels.show_range) write_label_range_flag(w);
  xml_write_end(w, "c:dLbls");
}

namespace {

// The c:idx of each series: the file's own where kept, else its place; all
// places when the kept ones would repeat an index.
std::vector<std::uint32_t> chart_series_indices(const Chart& chart) {
  std::vector<std::uint32_t> out;
  out.reserve(chart.series.size());
  // Mixing kept and assigned indices can clash: a first series that kept 1 and a second without an
  // index both get 1.
  for (std::size_t n = 0; n < chart.series.size(); ++n)
    out.push_back(chart.series[n].idx.value_or(static_cast<std::uint32_t>(n)));
  std::vector<std::uint32_t> sorted = out;
  std::ranges::sort(sorted);
  // Equal values are neighbours only in the sorted copy; the result itself stays in series order.
  // All indices are replaced, not just the repeated one, since a single new number could clash
  // with another kept one. The example above ends as 0 and 1.
  if (std::ranges::adjacent_find(sorted) != sorted.end())
    for (std::size_t n = 0; n < out.size(); ++n) out[n] = static_cast<std::uint32_t>(n);
  return out;
}

}  // namespace

// Writes the series of one group; the group holds places in the chart's list. Indices are worked
// out over the whole chart, so series in different groups of a combo never share one. The order of
// the steps below is the element order the schema sets for a series, so a new element has to go in
// at its own place.
void write_chart_series(XmlWriter& w, const ChartGroup& group, const Chart& chart, const ChartCacheLookup& cache) {
  const std::vector<std::uint32_t> indices = chart_series_indices(chart);
  const GroupClass gc = group_class(group.kind);
  const bool scatter = gc == GroupClass::scatter;
  const auto* scatter_kind = std::get_if<ScatterChart>(&group.kind);
  const bool markers = markers_on(group.kind);
  for (std::size_t n : group.series) {
    const Series& s = chart.series[n];
    xml_write_start(w, "c:ser");
    chart_write_number(w, "c:idx", static_cast<double>(indices[n]));
    chart_write_number(w, "c:order", static_cast<double>(n));
    if (s.name) write_series_name(w, *s.name, cache);
    // A scatter series without line settings would be drawn with an automatic line, so the marker
    // style has to rule it out explicitly. A line set on the series itself is kept.
    if (scatter_kind && scatter_kind->style == ScatterStyle::marker && !s.line)
      write_fill_and_line(w, s.fill, LineFormat{.none = true});
    else
      write_fill_and_line(w, s.fill, s.line);
    if (gc == GroupClass::bar) chart_write_val(w, "c:invertIfNegative", kChartFalse);
    if (gc == GroupClass::line || scatter) {
      // Three cases: a marker of its own is written, a group without markers gets the default one
      // to switch them off, and a group with markers leaves the element out so that the automatic
      // marker shows.
      if (s.marker)
        write_marker(w, *s.marker);
      else if (!markers)
        write_marker(w, Marker{});
    }
    for (const DataPoint& p : s.data_points) write_data_point(w, p, gc);
    if (s.data_labels) write_data_labels(w, *s.data_labels);
    // The schema gives pie and doughnut series neither trendlines nor error bars, so those in the
    // model are passed over.
    if (gc != GroupClass::pie) {
      if (s.trendline) write_trendline(w, *s.trendline);
      if (scatter) {
        // The schema allows two sets of error bars in a scatter series, one for each direction;
        // further ones are ignored.
        for (std::size_t i = 0; i < s.error_bars.size() && i < 2; ++i) write_error_bars(w, s.error_bars[i], true, cache);
      } else {
        // Takes the first y entry and ignores bars along x, which these charts can't show.
        auto y = std::ranges::find(s.error_bars, ErrorBarDirection::y, &ErrorBars::direction);
        if (y != s.error_bars.end()) write_error_bars(w, *y, false, cache);
      }
    }
    // Categories of the series itself go before the shared ones of the chart. If neither is set,
    // the element is left out and the values stand alone.
    const std::optional<DataRef>& cats = s.categories ? s.categories : chart.categories;
    if (cats) {
      const std::string_view name = scatter ? "c:xVal" : "c:cat";
      xml_write_start(w, name);
      write_data_reference(w, *cats, cache, false);
      xml_write_end(w, name);
    }
    {
      const std::string_view name = scatter ? "c:yVal" : "c:val";
      xml_write_start(w, name);
      write_data_reference(w, s.values, cache, true);
      xml_write_end(w, name);
    }
    if (gc == GroupClass::line) {
      chart_write_bool(w, "c:smooth", s.smooth.value_or(false));
    } else if (scatter_kind) {
      const ScatterStyle st = scatter_kind->style;
      // The marker style has no line to smooth, so it is false whatever the series says. In the
      // other styles the series decides, and the style fills in when it has no setting.
      const bool smooth = st == ScatterStyle::marker ? false : s.smooth.value_or(scatter_smooth_default(st));
      chart_write_bool(w, "c:smooth", smooth);
    }
    // The label range lives in the extension list of the series, which has to be its last child,
    // and not with the labels written earlier. Just a cell reference has a formula to write, so a
    // literal range is left out.
    if (s.data_labels && s.data_labels->range)
      if (const auto* range = std::get_if<DataRefRef>(&*s.data_labels->range)) write_label_range(w, *range, cache);
    xml_write_end(w, "c:ser");
  }
}

}  // namespace dravo::ooxml
