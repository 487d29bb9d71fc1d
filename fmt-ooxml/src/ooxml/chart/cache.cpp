/*
 * Finds a formula's cached data by its exact text and returns a copy.
 */
#include "ooxml/chart/cache.hpp"

namespace dravo::ooxml {

std::optional<CachedSeriesData> chart_data_cache_lookup(const ChartDataCache& cache, std::string_view formula) {
  auto it = cache.find(formula);
  if (it == cache.end()) return std::nullopt;
  return it->second;
}

}  // namespace dravo::ooxml
