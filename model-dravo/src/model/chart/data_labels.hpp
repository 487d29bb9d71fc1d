#pragma once
// Data labels: the texts a chart draws at its points. `DataLabels` holds the
// settings of a whole chart or of one series, with labels for single points
// (`PointLabel`, addressed by the point's index) that take the place of
// those settings for that point or remove its label.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/chart/data_ref.hpp"
#include "model/chart/formats.hpp"
#include "model/chart/legend_title_layout.hpp"
#include "model/enums/chart.hpp"
#include "json/declare.hpp"

namespace dravo {

// The label of one point. Its show flags are its own (an absent flag is
// false, not inherited); position, number format and text format fall back
// to those of the holding `DataLabels` when none. Indices are kept as given:
// they need not be distinct, ordered or within the series.
struct PointLabel {
  std::uint32_t idx = 0;
  bool delete_label = false;  // the point has no label
  bool show_value = false;
  bool show_percent = false;
  bool show_category = false;
  bool show_series = false;
  bool show_range = false;
  std::optional<LabelPosition> position;
  std::optional<std::string> number_format;
  std::optional<TextFormat> text_format;
  std::optional<ManualLayout> layout;  // moved by hand

  friend bool operator==(const PointLabel&, const PointLabel&);
};

struct DataLabels {
  bool show_value = false;
  bool show_percent = false;
  bool show_category = false;
  bool show_series = false;
  bool show_legend_key = false;  // kept for the chart part; not drawn
  std::optional<LabelPosition> position;      // none: the chart kind's usual place
  std::optional<std::string> number_format;   // none: the series' format, else "General"
  std::optional<DataRef> range;               // cells whose texts serve as label texts
  bool show_range = false;
  bool leader_lines = false;
  std::optional<TextFormat> text_format;
  std::vector<PointLabel> points;

  friend bool operator==(const DataLabels&, const DataLabels&);
};

// True when no label would be drawn from these settings: no show flag set
// (legend key included) and no point labels. Leader lines, position, number
// format, range and text format play no part. This is a drawing decision
// only; whether labels are written to JSON depends on the whole record.
bool data_labels_is_empty(const DataLabels& labels);

template <class = void>
constexpr auto json_declaration(json::For<PointLabel>) {
  using json::field;
  return json::compiled_apart(json::record<PointLabel>(
      "PointLabel", field("idx", &PointLabel::idx),
      field("delete", &PointLabel::delete_label).defaulted().omit_if_default(),
      field("showValue", &PointLabel::show_value).defaulted().omit_if_default(),
      field("showPercent", &PointLabel::show_percent).defaulted().omit_if_default(),
      field("showCategory", &PointLabel::show_category).defaulted().omit_if_default(),
      field("showSeries", &PointLabel::show_series).defaulted().omit_if_default(),
      field("showRange", &PointLabel::show_range).defaulted().omit_if_default(),
      field("position", &PointLabel::position).optional().omit_if_default(),
      field("numberFormat", &PointLabel::number_format).optional().omit_if_default(),
      field("textFormat", &PointLabel::text_format).optional().omit_if_default(),
      field("layout", &PointLabel::layout).optional().omit_if_default()));
}

template <class = void>
constexpr auto json_declaration(json::For<DataLabels>) {
  using json::field;
  return json::compiled_apart(json::record<DataLabels>(
      "DataLabels", field("showValue", &DataLabels::show_value).defaulted().omit_if_default(),
      field("showPercent", &DataLabels::show_percent).defaulted().omit_if_default(),
      field("showCategory", &DataLabels::show_category).defaulted().omit_if_default(),
      field("showSeries", &DataLabels::show_series).defaulted().omit_if_default(),
      field("showLegendKey", &DataLabels::show_legend_key).defaulted().omit_if_default(),
      field("position", &DataLabels::position).optional().omit_if_default(),
      field("numberFormat", &DataLabels::number_format).optional().omit_if_default(),
      field("range", &DataLabels::range).optional().omit_if_default(),
      field("showRange", &DataLabels::show_range).defaulted().omit_if_default(),
      field("leaderLines", &DataLabels::leader_lines).defaulted().omit_if_default(),
      field("textFormat", &DataLabels::text_format).optional().omit_if_default(),
      field("points", &DataLabels::points).defaulted().omit_if_default()));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::PointLabel);
DRAVO_JSON_EXTERN(dravo::DataLabels);
