#pragma once
// Reading one chart part (root c:chartSpace) into the model's Chart record.
// What the model cannot hold is dropped silently, dropped with a note, or,
// for chart kinds the model has no place for, kept as the part's text in a
// read-only chart. Nothing here knows of slides or warnings: the caller
// turns the notes into warnings.

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.hpp"
#include "model/chart/chart.hpp"
#include "ooxml/chart/read_context.hpp"
#include "ooxml/package/package_error.hpp"

namespace dravo::ooxml {

struct ChartRead {
  Chart chart;
  std::vector<std::string> notes;  // in the order they arise
  // The r:id of the chart space's first c:externalData; none for a kept chart.
  std::optional<std::string> external_data_id;
};

// The note texts; the PPTX reader recognises them exactly.
inline constexpr std::string_view kChartNoteUnsupportedSuffix = " chart is not supported; kept unchanged (read-only)";
inline constexpr std::string_view kChartNoteUserShapes = "chart user shapes / external data dropped";
inline constexpr std::string_view kChartNoteLinks = "chart pictures and links dropped";
inline constexpr std::string_view kChartNoteNoPlotArea = "chart without a plot area or chart group";
inline constexpr std::string_view kChartNoteDroppedPrefix = "chart elements dropped: ";

// Failure details (PackageError Malformed with the part name).
inline constexpr std::string_view kChartErrorNoChart = "chartSpace without chart";
// "chart caches hold more than {} values", the part's limit in place of {}.
std::string chart_too_many_values_detail(std::uint64_t limit);

struct ChartReadLimits {
  // Values that all caches and point lists of the part together may hold.
  std::uint64_t max_cached_values = kChartPartMaxCachedValues;
  // What the part's element tree may take, in bytes (its package's budget).
  std::size_t max_tree_bytes = SIZE_MAX;
};

// Fails when the XML does not parse, when the root has no c:chart child, and
// when its caches and point lists together declare more values than a part
// may hold (checked before any of them is built); everything else succeeds
// with notes. Picture fills take their pictures from `pictures` (the chart
// part's own relationships); one it cannot give is dropped with a note.
std::expected<ChartRead, PackageError> read_chart(ByteView bytes, std::string_view part_name,
                                                  const ChartReadLimits& limits = {},
                                                  const ChartPictureSource* pictures = nullptr);
std::expected<ChartRead, PackageError> read_chart(std::string_view text, std::string_view part_name,
                                                  const ChartReadLimits& limits = {},
                                                  const ChartPictureSource* pictures = nullptr);

}  // namespace dravo::ooxml
