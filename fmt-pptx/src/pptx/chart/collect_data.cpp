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

}  // namespace

ChartShape collect_chart_data(Chart chart, std::optional<std::uint32_t> workbook) {
  ChartData data;
  data.series.reserve(chart.series.size());
  for (const Series& s : chart.series) {
    ChartSeriesData row;
    if (s.name) {
      if (const auto* lit = std::get_if<TextSourceLiteral>(&*s.name))
        row.name = lit->text;
      else
        row.name = std::get<TextSourceRef>(*s.name).cache.value_or(std::string());
    }
    if (const auto* values = held_values(s.values)) {
      row.values.reserve(values->size());
      for (const ChartValue& v : *values) row.values.push_back(grid_value(v));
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
    if (const auto* values = held_values(**categories))
      for (const ChartValue& v : *values) data.categories.push_back(category_text(v));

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
  return ChartShape{std::move(chart), std::move(data), workbook};
}

}  // namespace dravo::pptx
