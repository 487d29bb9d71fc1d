#pragma once
// Fresh cache contents of a chart's data references, by formula text: what
// the chart part writer writes beside each formula instead of the values last
// read from the file. The PPTX writer builds a ChartCacheLookup from a chart
// shape's editable data grid (pptx/chart/chart_cache.hpp).

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/chart/data_ref.hpp"

namespace dravo::ooxml {

// One point of a cache: its value and the text shown for it. A point's
// position in its list is its "idx".
struct CachePoint {
  ChartValue value;
  std::string text;

  friend bool operator==(const CachePoint&, const CachePoint&) = default;
};
using CacheCell = CachePoint;

// The cells that one formula stands for, in grid order, and the number format
// of its values (none: the writer's default).
struct CachedSeriesData {
  std::vector<CachePoint> cells;
  std::optional<std::string> format_code;

  friend bool operator==(const CachedSeriesData&, const CachedSeriesData&) = default;
};

struct FormulaHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Formula text (exact, case-sensitive) to its cached cells.
using ChartDataCache = std::unordered_map<std::string, CachedSeriesData, FormulaHash, std::equal_to<>>;

// A copy of the entry for the formula, or none when the cache lacks it.
std::optional<CachedSeriesData> chart_data_cache_lookup(const ChartDataCache& cache, std::string_view formula);

// The data source the chart part writer receives: the cache and its lookup.
struct ChartCacheLookup {
  ChartDataCache cache;

  std::optional<CachedSeriesData> lookup(std::string_view formula) const {
    return chart_data_cache_lookup(cache, formula);
  }
};

}  // namespace dravo::ooxml
