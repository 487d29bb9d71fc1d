#include "pptx/chart/collect_data.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/chart/chart_defaults.hpp"
#include "ooxml/chart/number_text.hpp"
#include "pptx/chart/sheet_cells.hpp"

namespace dravo::pptx {
namespace {

// The values a data reference holds: a literal's own, a formula's cache, or
// nothing.
const std::vector<ChartValue>* held_values(const DataRef& ref) {
  if (const auto* lit = std::get_if<DataRefLiteral>(&ref)) return &lit->values;
  const auto& r = std::get<DataRefRef>(ref);
  return r.cache ? &*r.cache : nullptr;
}

std::optional<double> grid_value(const ChartValue& v) {
  if (const double* d = std::get_if<double>(&v)) {
    if (std::isfinite(*d)) return *d;
    return std::nullopt;
  }
  if (const auto* s = std::get_if<std::string>(&v)) return sheet_number(*s);
  return std::nullopt;
}

std::string category_text(const ChartValue& v) {
  if (const double* d = std::get_if<double>(&v)) return ooxml::chart_number_text(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return std::string();
}

void drop_cache(std::optional<DataRef>& ref) {
  if (ref)
    if (auto* r = std::get_if<DataRefRef>(&*ref)) r->cache.reset();
}

// A point list that stays in the chart cut to what a grid holds of one
// series; true when something was cut.
bool cut_points(std::vector<ChartValue>& values) {
  if (values.size() <= kMaxChartCategories) return false;
  values.resize(kMaxChartCategories);
  values.shrink_to_fit();
  return true;
}
bool cut_points(DataRef& ref) {
  if (auto* lit = std::get_if<DataRefLiteral>(&ref)) return cut_points(lit->values);
  auto& r = std::get<DataRefRef>(ref);
  return r.cache && cut_points(*r.cache);
}
bool cut_points(std::optional<DataRef>& ref) { return ref && cut_points(*ref); }

// The point lists the chart keeps besides the grid: literals, the cells of
// data-label ranges and custom error amounts.
bool cut_kept_points(Chart& chart) {
  bool cut = cut_points(chart.categories);
  for (Series& s : chart.series) {
    cut |= cut_points(s.values);
    cut |= cut_points(s.categories);
    if (s.data_labels) cut |= cut_points(s.data_labels->range);
    for (ErrorBars& e : s.error_bars)
      if (auto* custom = std::get_if<ErrorCustom>(&e.amount)) {
        cut |= cut_points(custom->plus);
        cut |= cut_points(custom->minus);
      }
  }
  return cut;
}

}  // namespace

ChartShape collect_chart_data(Chart chart, std::optional<std::uint32_t> workbook, bool* cut) {
  // The grid holds what a grid may (kMaxChartSeries series of at most
  // kMaxChartCategories values), whatever the caches held or declared.
  bool past = chart.series.size() > kMaxChartSeries;
  ChartData data;
  data.series.reserve(std::min(chart.series.size(), kMaxChartSeries));
  for (const Series& s : chart.series) {
    if (data.series.size() == kMaxChartSeries) break;
    ChartSeriesData row;
    if (s.name) {
      if (const auto* lit = std::get_if<TextSourceLiteral>(&*s.name))
        row.name = lit->text;
      else
        row.name = std::get<TextSourceRef>(*s.name).cache.value_or(std::string());
    }
    if (const auto* values = held_values(s.values)) {
      past |= values->size() > kMaxChartCategories;
      const std::size_t kept = std::min(values->size(), kMaxChartCategories);
      row.values.reserve(kept);
      for (std::size_t i = 0; i < kept; ++i) row.values.push_back(grid_value((*values)[i]));
    }
    data.series.push_back(std::move(row));
  }

  const std::optional<DataRef>* categories = &chart.categories;
  if (!*categories)
    for (const Series& s : chart.series)
      if (s.categories) {
        categories = &s.categories;
        break;
      }
  if (*categories)
    if (const auto* values = held_values(**categories)) {
      past |= values->size() > kMaxChartCategories;
      const std::size_t kept = std::min(values->size(), kMaxChartCategories);
      data.categories.reserve(kept);
      for (std::size_t i = 0; i < kept; ++i) data.categories.push_back(category_text((*values)[i]));
    }

  std::size_t n = data.categories.size();
  for (const ChartSeriesData& s : data.series) n = std::max(n, s.values.size());
  if (data.categories.empty()) {
    for (std::size_t i = 1; i <= n; ++i) data.categories.push_back(std::to_string(i));
  } else {
    data.categories.resize(n);
  }
  pad_chart_series(data);

  drop_cache(chart.categories);
  for (Series& s : chart.series) {
    if (s.name)
      if (auto* r = std::get_if<TextSourceRef>(&*s.name)) r->cache.reset();
    if (auto* r = std::get_if<DataRefRef>(&s.values)) r->cache.reset();
    drop_cache(s.categories);
  }
  past |= cut_kept_points(chart);
  if (cut) *cut = past;
  return ChartShape{std::move(chart), std::move(data), workbook};
}

}  // namespace dravo::pptx
