#pragma once
// Writing the chart model of one chart shape as the XML text of a DrawingML
// chart part (root c:chartSpace): the chart space, the chart, the plot area,
// the chart groups with their fixed axis ids, the axes, the data table and
// the legend. The chart reader (read_chart.hpp) reads these parts back.
//
// Writing cannot fail: values out of range are limited, never refused. The
// caches beside every formula come from the lookup when it knows the
// formula, else from the caches kept in the model.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/bytes.hpp"
#include "model/chart/chart.hpp"
#include "ooxml/chart/cache.hpp"

namespace dravo::ooxml {

// The picture of one picture fill of the chart and the relationship id of
// the chart part that names its image part.
struct ChartPictureRef {
  const Media* media = nullptr;
  std::string id;
};
using ChartPictureRefs = std::span<const ChartPictureRef>;

// The pictures of the chart's picture fills that hold one (bytes and a
// content type), in the order chart area, plot area, up bars, down bars.
std::vector<const Media*> chart_fill_pictures(const Chart& chart);

struct ChartWriteOptions {
  // Relationship id of the embedded workbook, written as c:externalData.
  std::optional<std::string> external_data_id;
  // A chart without a chart-area format gets an explicit no-fill, no-line
  // c:spPr on its chart space.
  bool no_fill_chart_area = false;
  // The relationship ids of the pictures of picture fills; a picture fill
  // without one is written as no fill.
  std::vector<ChartPictureRef> pictures;
};

// One chart-group element of the plot area: the positions in the chart's
// series list of its series, its kind (never combo or unsupported) and
// whether it is plotted on the secondary axes.
struct ChartGroup {
  std::vector<std::size_t> series;
  ChartKind kind;
  bool secondary = false;

  friend bool operator==(const ChartGroup&, const ChartGroup&) = default;
};

// The chart's groups in writing order; never empty (a chart without series
// gives one primary group of its own kind, a combo one of clustered columns).
std::vector<ChartGroup> build_chart_groups(const Chart& chart);

// The axis ids every chart part uses.
inline constexpr std::string_view kChartCatAxisId = "500000001";
inline constexpr std::string_view kChartValAxisId = "500000002";
inline constexpr std::string_view kChartSecondCatAxisId = "500000003";
inline constexpr std::string_view kChartSecondValAxisId = "500000004";

// The bytes of the chart part. A chart of an unsupported kind is written as
// its kept text when that text is a chart space with a c:chart; otherwise
// (empty or not XML) as the empty default chart, so that no written part is
// ever ill-formed.
Bytes write_chart(const Chart& chart, const ChartCacheLookup& cache, const ChartWriteOptions& options = {});

// The chart written in place of a kept text that is not a chart part: a
// clustered column chart without series and with nothing else set.
Chart empty_default_chart();

}  // namespace dravo::ooxml
