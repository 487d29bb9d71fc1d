#pragma once
// Reading one c:ser into a Series, and the readers of chart data that the
// rest of the chart reader shares: data references and literals, point
// caches, and text sources (the c:tx of a series or title).

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "model/chart/data_ref.hpp"
#include "model/chart/series.hpp"
#include "model/choices/chart.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {

// The first c:numRef, c:strRef, c:multiLvlStrRef, c:numLit or c:strLit
// child of a holder (c:val, c:cat, c:xVal, c:yVal, c:plus, c:minus).
std::optional<DataRef> read_data_ref(const XmlElement& holder, ChartReadContext& ctx);

// The values of a cache or literal: ptCount blanks (raised to fit the
// highest idx, at most 2^20), filled from the c:pt entries. With `numeric`,
// a text that reads as a finite number becomes that number. The length is
// claimed from the part's budget; past it the list is empty and the
// context is over budget.
std::vector<ChartValue> read_point_cache(const XmlElement& cache, bool numeric, ChartReadContext& ctx);

// The number of values a cache or literal holds once read: its ptCount,
// raised to fit its highest idx, at most kChartCacheMaxValues.
std::uint64_t chart_cache_length(const XmlElement& cache);
// True for the elements read as point lists: numCache, strCache, numLit,
// strLit, dlblRangeCache.
bool is_point_cache_name(std::string_view local_name);
// The values all point lists of a part (at any depth) would hold: an upper
// bound of what reading the part claims, found before anything is built.
std::uint64_t chart_declared_cached_values(const XmlElement& root);

// A c:tx: a string reference (its cache texts joined with spaces), a c:v
// literal or a rich text.
std::optional<TextSource> read_text_source(const XmlElement& tx);

// One c:ser of a group; `scatter` when the group is a scatter group.
Series read_series(const XmlElement& ser, bool scatter, ChartReadContext& ctx);

// Every c:ser of a group with its c:order, in document order.
std::vector<std::pair<std::uint32_t, Series>> chart_collect_series(const XmlElement& group, bool scatter,
                                                                   ChartReadContext& ctx);

}  // namespace dravo::ooxml
