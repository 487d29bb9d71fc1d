#pragma once
// The names of chart parts: for every enumeration of the chart model, the
// element names and `val` texts it is read from and the text it is written
// as. Each translation is one table, used by the chart reader in one
// direction and by the chart writer in the other. Reading compares texts
// exactly and case-sensitively, without trimming.

#include <array>
#include <optional>
#include <string_view>

#include "model/chart/axes.hpp"
#include "model/chart/error_bars.hpp"
#include "model/choices/chart.hpp"
#include "coremodel/color/rgb.hpp"
#include "coremodel/color/theme_color_slot.hpp"
#include "model/enums/chart.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {

// One model value and its XML text, the same both ways.
template <class E>
struct ChartName {
  E value;
  std::string_view xml;
};

template <class E, std::size_t N>
constexpr std::optional<E> chart_value_of(const std::array<ChartName<E>, N>& table, std::string_view text) {
  for (const auto& e : table)
    if (e.xml == text) return e.value;
  return std::nullopt;
}

template <class E, std::size_t N>
constexpr std::string_view chart_name_of(const std::array<ChartName<E>, N>& table, E value) {
  for (const auto& e : table)
    if (e.value == value) return e.xml;
  return {};
}

// ---- chart groups ------------------------------------------------------

// The chart-group elements of a plot area. The first six are the kinds the
// model holds; the others make a chart read-only (kept as its text).
enum class ChartGroupKind : std::uint8_t { bar, line, area, pie, doughnut, scatter, other };

struct ChartGroupName {
  std::string_view local;   // local name, as read
  ChartGroupKind kind;
  std::string_view written; // qualified name as written; empty: never written
};

inline constexpr std::array<ChartGroupName, 16> kChartGroupNames = {{
    {"areaChart", ChartGroupKind::area, "c:areaChart"},
    {"lineChart", ChartGroupKind::line, "c:lineChart"},
    {"pieChart", ChartGroupKind::pie, "c:pieChart"},
    {"barChart", ChartGroupKind::bar, "c:barChart"},
    {"stockChart", ChartGroupKind::other, ""},
    {"radarChart", ChartGroupKind::other, ""},
    {"pie3DChart", ChartGroupKind::other, ""},
    {"bar3DChart", ChartGroupKind::other, ""},
    {"ofPieChart", ChartGroupKind::other, ""},
    {"area3DChart", ChartGroupKind::other, ""},
    {"line3DChart", ChartGroupKind::other, ""},
    {"bubbleChart", ChartGroupKind::other, ""},
    {"scatterChart", ChartGroupKind::scatter, "c:scatterChart"},
    {"surfaceChart", ChartGroupKind::other, ""},
    {"doughnutChart", ChartGroupKind::doughnut, "c:doughnutChart"},
    {"surface3DChart", ChartGroupKind::other, ""},
}};

// The group of a plot-area child's local name, or none when it is no group.
std::optional<ChartGroupKind> chart_group_kind(std::string_view local_name);
// "c:barChart" and so on; empty for `other`.
std::string_view chart_group_element(ChartGroupKind kind);

// Axis elements the reader pairs with chart groups; the writer writes only
// catAx and valAx.
inline constexpr std::array<std::string_view, 4> kChartAxisNames = {"catAx", "valAx", "dateAx", "serAx"};

// ---- plain enumerations ----------------------------------------------

// c:barDir: "bar" reads as bar, everything else as column.
inline constexpr std::array<ChartName<BarDirection>, 2> kBarDirectionXml = {{
    {BarDirection::column, "col"}, {BarDirection::bar, "bar"}}};
BarDirection bar_direction_from_name(std::optional<std::string_view> val);

// c:grouping as read, before a group kind folds it.
inline constexpr std::array<ChartName<BarGrouping>, 4> kGroupingXml = {{
    {BarGrouping::standard, "standard"},
    {BarGrouping::clustered, "clustered"},
    {BarGrouping::stacked, "stacked"},
    {BarGrouping::percentStacked, "percentStacked"}}};
// The folding both ways: a bar group holds clustered for standard, line and
// area groups hold standard for clustered.
BarGrouping fold_bar_grouping(BarGrouping g);
BarGrouping fold_line_grouping(BarGrouping g);
// What the writer writes for a grouping in a bar group, or in a line or area group.
std::string_view bar_grouping_name(BarGrouping g);
std::string_view line_grouping_name(BarGrouping g);

// c:scatterStyle: the same names both ways on reading; anything else reads
// as lineMarker. The writer writes only lineMarker and smoothMarker.
inline constexpr std::array<ChartName<ScatterStyle>, 5> kScatterStyleXml = {{
    {ScatterStyle::marker, "marker"},
    {ScatterStyle::lineMarker, "lineMarker"},
    {ScatterStyle::line, "line"},
    {ScatterStyle::smoothMarker, "smoothMarker"},
    {ScatterStyle::smooth, "smooth"}}};
ScatterStyle scatter_style_from_name(std::optional<std::string_view> val);
std::string_view scatter_style_name(ScatterStyle s);

// c:legendPos; anything else reads as right.
inline constexpr std::array<ChartName<LegendPosition>, 5> kLegendPositionXml = {{
    {LegendPosition::top, "t"},
    {LegendPosition::bottom, "b"},
    {LegendPosition::left, "l"},
    {LegendPosition::right, "r"},
    {LegendPosition::topRight, "tr"}}};
LegendPosition legend_position_from_name(std::optional<std::string_view> val);

// c:dispBlanksAs; anything else reads as gap.
inline constexpr std::array<ChartName<DisplayBlanksAs>, 3> kDisplayBlanksAsXml = {{
    {DisplayBlanksAs::gap, "gap"}, {DisplayBlanksAs::zero, "zero"}, {DisplayBlanksAs::span, "span"}}};
DisplayBlanksAs display_blanks_from_name(std::optional<std::string_view> val);

// c:dLblPos; anything else reads as no position.
inline constexpr std::array<ChartName<LabelPosition>, 9> kLabelPositionXml = {{
    {LabelPosition::bestFit, "bestFit"},
    {LabelPosition::bottom, "b"},
    {LabelPosition::center, "ctr"},
    {LabelPosition::insideBase, "inBase"},
    {LabelPosition::insideEnd, "inEnd"},
    {LabelPosition::left, "l"},
    {LabelPosition::outsideEnd, "outEnd"},
    {LabelPosition::right, "r"},
    {LabelPosition::top, "t"}}};
std::optional<LabelPosition> label_position_from_name(std::string_view val);

// c:tickLblPos; anything else reads as nextTo.
inline constexpr std::array<ChartName<TickLabelPosition>, 4> kTickLabelPositionXml = {{
    {TickLabelPosition::nextTo, "nextTo"},
    {TickLabelPosition::high, "high"},
    {TickLabelPosition::low, "low"},
    {TickLabelPosition::none, "none"}}};
TickLabelPosition tick_label_position_from_name(std::optional<std::string_view> val);

// Tick marks are not in the model: always written so.
inline constexpr std::string_view kMajorTickMarkXml = "out";
inline constexpr std::string_view kMinorTickMarkXml = "none";

// c:scaling/c:orientation: "maxMin" reads as reversed.
inline constexpr std::string_view kOrientationReversed = "maxMin";
inline constexpr std::string_view kOrientationNormal = "minMax";
bool orientation_reversed(std::optional<std::string_view> val);

// c:axPos "l" or "r": a vertical axis.
bool axis_position_vertical(std::optional<std::string_view> val);

// c:crosses (c:crossesAt is read as a number and wins); anything else reads
// as autoZero.
Crosses crosses_from_name(std::optional<std::string_view> val);
// "autoZero", "min", "max"; empty for at (written as c:crossesAt).
std::string_view crosses_name(const Crosses& c);

// a:prstDash: the model's names are the XML texts.
std::optional<ChartLineDash> chart_dash_from_name(std::string_view val);
std::string_view chart_dash_name(ChartLineDash d);

// c:symbol: the model's names are the XML texts; anything else reads as auto.
std::optional<MarkerSymbol> marker_symbol_from_name(std::string_view val);
std::string_view marker_symbol_name(MarkerSymbol s);

// c:trendlineType.
enum class TrendlineType : std::uint8_t { linear, exponential, logarithmic, power, polynomial, movingAverage };
inline constexpr std::array<ChartName<TrendlineType>, 6> kTrendlineTypeXml = {{
    {TrendlineType::linear, "linear"},
    {TrendlineType::exponential, "exp"},
    {TrendlineType::logarithmic, "log"},
    {TrendlineType::power, "power"},
    {TrendlineType::polynomial, "poly"},
    {TrendlineType::movingAverage, "movingAvg"}}};
// The order of a polynomial and the period of a moving average, both ways.
inline constexpr double kTrendOrderMin = 2, kTrendOrderMax = 6;
inline constexpr double kTrendPeriodMin = 2, kTrendPeriodMax = 255;
inline constexpr std::uint8_t kTrendOrderDefault = 2;
inline constexpr std::uint32_t kTrendPeriodDefault = 2;
std::string_view trendline_type_name(const TrendlineKind& k);

// c:errDir: "x" reads as x, anything else as y.
inline constexpr std::array<ChartName<ErrorBarDirection>, 2> kErrorBarDirectionXml = {{
    {ErrorBarDirection::x, "x"}, {ErrorBarDirection::y, "y"}}};
ErrorBarDirection error_direction_from_name(std::optional<std::string_view> val);

// c:errBarType: anything but "plus" and "minus" reads as both.
inline constexpr std::array<ChartName<ErrorBarType>, 3> kErrorBarTypeXml = {{
    {ErrorBarType::both, "both"}, {ErrorBarType::plus, "plus"}, {ErrorBarType::minus, "minus"}}};
ErrorBarType error_bar_type_from_name(std::optional<std::string_view> val);

// c:errValType, in the order of the ErrorAmount variants.
enum class ErrorValueType : std::uint8_t { fixed, percentage, stdDev, stdErr, custom };
inline constexpr std::array<ChartName<ErrorValueType>, 5> kErrorValueTypeXml = {{
    {ErrorValueType::fixed, "fixedVal"},
    {ErrorValueType::percentage, "percentage"},
    {ErrorValueType::stdDev, "stdDev"},
    {ErrorValueType::stdErr, "stdErr"},
    {ErrorValueType::custom, "cust"}}};
std::string_view error_value_type_name(const ErrorAmount& a);

// ---- colours -----------------------------------------------------------

// a:prstClr names that are read (never written); any other name is black.
struct PresetColorName {
  std::string_view name;
  Rgb rgb;
};
inline constexpr std::array<PresetColorName, 8> kChartPresetColors = {{
    {"red", {0xFF, 0x00, 0x00}},
    {"black", {0x00, 0x00, 0x00}},
    {"white", {0xFF, 0xFF, 0xFF}},
    {"green", {0x00, 0x80, 0x00}},
    {"yellow", {0xFF, 0xFF, 0x00}},
    {"blue", {0x00, 0x00, 0xFF}},
    {"gray", {0x80, 0x80, 0x80}},
    {"grey", {0x80, 0x80, 0x80}}}};
Rgb chart_preset_color(std::string_view name);

// The a:schemeClr text a theme slot is written as (text and background
// aliases for the first four slots); automatic is written as "tx1".
inline constexpr std::array<std::string_view, kThemeColorSlotCount> kChartSchemeColorXml = {
    "tx1", "bg1", "tx2", "bg2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6",
    "hlink", "folHlink"};
inline constexpr std::string_view kChartAutoColorXml = "tx1";

// ---- booleans, extensions ----------------------------------------------

// The chart boolean rule: an absent element is false; an element without a
// val, or with a val that is no boolean, is true; else its val.
bool chart_bool(const XmlElement* el);
inline constexpr std::string_view kChartTrue = "1";
inline constexpr std::string_view kChartFalse = "0";

// The 2012 chart extensions: the data-label range of a series and the flag
// that shows it in labels.
inline constexpr std::string_view kDataLabelsRangeUri = "{02D57815-91ED-43cb-92C2-25804820EDAC}";
inline constexpr std::string_view kShowDataLabelsRangeUri = "{CE6537A1-D6FC-4f65-9D91-7224C49458BB}";
inline constexpr std::string_view kC15Prefix = "c15";
inline constexpr std::string_view kC15Namespace = "http://schemas.microsoft.com/office/drawing/2012/chart";

}  // namespace dravo::ooxml
