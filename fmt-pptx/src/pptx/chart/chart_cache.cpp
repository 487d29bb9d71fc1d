#include "pptx/chart/chart_cache.hpp"

#include <cmath>

#include "ooxml/chart/number_text.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/geometry.hpp"

namespace dravo::pptx {

using ooxml::CachedSeriesData;
using ooxml::CachePoint;

namespace {

// An empty category is a point the cache does not hold: a blank cell, which
// the cache writer leaves out instead of writing an empty value.
CachePoint category_cell(const std::string& s) {
  if (s.empty()) return CachePoint{ChartValue{std::monostate{}}, std::string()};
  std::string_view trimmed = ooxml::xml_trim_white_space(s);
  if (!trimmed.empty())
    if (auto v = parse_decimal_number(trimmed); v && std::isfinite(*v)) return CachePoint{ChartValue{*v}, s};
  return CachePoint{ChartValue{s}, s};
}

void insert_first(ooxml::ChartDataCache& cache, const std::string& formula, CachedSeriesData data) {
  cache.try_emplace(formula, std::move(data));
}

}  // namespace

ooxml::ChartDataCache build_chart_data_cache(const ChartShape& shape) {
  ooxml::ChartDataCache cache;
  const ChartData& data = shape.data;
  std::vector<CachePoint> categories;
  categories.reserve(data.categories.size());
  for (const std::string& s : data.categories) categories.push_back(category_cell(s));

  const auto& series = shape.chart.series;
  for (std::size_t i = 0; i < series.size() && i < data.series.size(); ++i) {
    const Series& s = series[i];
    const ChartSeriesData& row = data.series[i];
    if (s.name)
      if (const auto* ref = std::get_if<TextSourceRef>(&*s.name))
        insert_first(cache, ref->formula, CachedSeriesData{{CachePoint{ChartValue{row.name}, row.name}}, std::nullopt});
    if (const auto* ref = std::get_if<DataRefRef>(&s.values)) {
      CachedSeriesData values;
      values.cells.reserve(row.values.size());
      for (const auto& v : row.values) {
        if (v)
          values.cells.push_back(CachePoint{ChartValue{*v}, ooxml::chart_number_text(*v)});
        else
          values.cells.push_back(CachePoint{ChartValue{std::monostate{}}, std::string()});
      }
      values.format_code = row.format_code;
      insert_first(cache, ref->formula, std::move(values));
    }
    const std::optional<DataRef>& cats = s.categories ? s.categories : shape.chart.categories;
    if (cats)
      if (const auto* ref = std::get_if<DataRefRef>(&*cats))
        insert_first(cache, ref->formula, CachedSeriesData{categories, std::nullopt});
  }
  return cache;
}

ooxml::ChartCacheLookup build_chart_cache_lookup(const ChartShape& shape) {
  return ooxml::ChartCacheLookup{build_chart_data_cache(shape)};
}

}  // namespace dravo::pptx
