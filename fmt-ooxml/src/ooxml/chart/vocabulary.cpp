/*
 * Translates between the XML texts of chart parts and the model's enumerations, mostly by a linear
 * search of one table per enumeration. Readers take an optional text, and many turn a missing or
 * unknown one into a default, while others return no value and leave the choice to the caller.
 * Some writers fold several model values into one text, so a value written and read again may come
 * back changed. The functions keep no state, and the names they return are views of string
 * literals.
 */
#include "ooxml/chart/vocabulary.hpp"

#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {
namespace {

// Searched by value or by text, so row order does not matter; a new dash needs a row here and a
// larger array size.
constexpr std::array<ChartName<ChartLineDash>, 11> kDashXml = {{
    {ChartLineDash::solid, "solid"},
    {ChartLineDash::dot, "dot"},
    {ChartLineDash::dash, "dash"},
    {ChartLineDash::lgDash, "lgDash"},
    {ChartLineDash::dashDot, "dashDot"},
    {ChartLineDash::lgDashDot, "lgDashDot"},
    {ChartLineDash::lgDashDotDot, "lgDashDotDot"},
    {ChartLineDash::sysDash, "sysDash"},
    {ChartLineDash::sysDot, "sysDot"},
    {ChartLineDash::sysDashDot, "sysDashDot"},
    {ChartLineDash::sysDashDotDot, "sysDashDotDot"}}};

constexpr std::array<ChartName<MarkerSymbol>, 11> kSymbolXml = {{
    {MarkerSymbol::none, "none"},
    {MarkerSymbol::auto_, "auto"},
    {MarkerSymbol::circle, "circle"},
    {MarkerSymbol::dash, "dash"},
    {MarkerSymbol::diamond, "diamond"},
    {MarkerSymbol::dot, "dot"},
    {MarkerSymbol::plus, "plus"},
    {MarkerSymbol::square, "square"},
    {MarkerSymbol::star, "star"},
    {MarkerSymbol::triangle, "triangle"},
    {MarkerSymbol::x, "x"}}};

}  // namespace

// No value means the name is no chart group at all, which differs from `other`, a known group the
// model does not hold.
std::optional<ChartGroupKind> chart_group_kind(std::string_view local_name) {
  for (const auto& g : kChartGroupNames)
    if (g.local == local_name) return g.kind;
  return std::nullopt;
}

// Several rows share `other`; the first one matches and its written name is empty, like those of
// the rest.
std::string_view chart_group_element(ChartGroupKind kind) {
  for (const auto& g : kChartGroupNames)
    if (g.kind == kind) return g.written;
  return {};
}

BarDirection bar_direction_from_name(std::optional<std::string_view> val) {
  return val && *val == "bar" ? BarDirection::bar : BarDirection::column;
}

BarGrouping fold_bar_grouping(BarGrouping g) {
  return g == BarGrouping::standard ? BarGrouping::clustered : g;
}

BarGrouping fold_line_grouping(BarGrouping g) {
  return g == BarGrouping::clustered ? BarGrouping::standard : g;
}

// Folds before the lookup, so standard in a bar group is written as "clustered".
std::string_view bar_grouping_name(BarGrouping g) { return chart_name_of(kGroupingXml, fold_bar_grouping(g)); }

// The opposite fold: clustered in a line or area group is written as "standard".
std::string_view line_grouping_name(BarGrouping g) { return chart_name_of(kGroupingXml, fold_line_grouping(g)); }

ScatterStyle scatter_style_from_name(std::optional<std::string_view> val) {
  if (!val) return ScatterStyle::lineMarker;
  return chart_value_of(kScatterStyleXml, *val).value_or(ScatterStyle::lineMarker);
}

// Five styles become two texts: smooth joins smoothMarker, while marker and line are written as
// "lineMarker" and read back as that.
std::string_view scatter_style_name(ScatterStyle s) {
  return s == ScatterStyle::smoothMarker || s == ScatterStyle::smooth ? "smoothMarker" : "lineMarker";
}

LegendPosition legend_position_from_name(std::optional<std::string_view> val) {
  if (!val) return LegendPosition::right;
  return chart_value_of(kLegendPositionXml, *val).value_or(LegendPosition::right);
}

DisplayBlanksAs display_blanks_from_name(std::optional<std::string_view> val) {
  if (!val) return DisplayBlanksAs::gap;
  return chart_value_of(kDisplayBlanksAsXml, *val).value_or(DisplayBlanksAs::gap);
}

// Has no default, so the caller can tell an unknown position from a real one.
std::optional<LabelPosition> label_position_from_name(std::string_view val) {
  return chart_value_of(kLabelPositionXml, val);
}

TickLabelPosition tick_label_position_from_name(std::optional<std::string_view> val) {
  if (!val) return TickLabelPosition::nextTo;
  return chart_value_of(kTickLabelPositionXml, *val).value_or(TickLabelPosition::nextTo);
}

bool orientation_reversed(std::optional<std::string_view> val) { return val && *val == kOrientationReversed; }

bool axis_position_vertical(std::optional<std::string_view> val) { return val && (*val == "l" || *val == "r"); }

// A missing val and an unknown one both end at the last return.
Crosses crosses_from_name(std::optional<std::string_view> val) {
  if (val && *val == "min") return CrossesMin{};
  if (val && *val == "max") return CrossesMax{};
  return CrossesAutoZero{};
}

// The case numbers follow the order of the alternatives in Crosses; reordering that variant would
// change the text written without a compile error.
std::string_view crosses_name(const Crosses& c) {
  switch (c.index()) {
    case 0: return "autoZero";
    case 1: return "min";
    case 2: return "max";
    default: return {};
  }
}

std::optional<ChartLineDash> chart_dash_from_name(std::string_view val) { return chart_value_of(kDashXml, val); }

std::string_view chart_dash_name(ChartLineDash d) { return chart_name_of(kDashXml, d); }

std::optional<MarkerSymbol> marker_symbol_from_name(std::string_view val) { return chart_value_of(kSymbolXml, val); }

std::string_view marker_symbol_name(MarkerSymbol s) { return chart_name_of(kSymbolXml, s); }

// The variant's index picks the row directly, with no search, so the table must keep the order of
// the TrendlineKind alternatives.
std::string_view trendline_type_name(const TrendlineKind& k) {
  return kTrendlineTypeXml[k.index()].xml;
}

ErrorBarDirection error_direction_from_name(std::optional<std::string_view> val) {
  return val && *val == "x" ? ErrorBarDirection::x : ErrorBarDirection::y;
}

ErrorBarType error_bar_type_from_name(std::optional<std::string_view> val) {
  if (val && *val == "plus") return ErrorBarType::plus;
  if (val && *val == "minus") return ErrorBarType::minus;
  return ErrorBarType::both;
}

// Relies on row order in the same way: moving a row or an ErrorAmount alternative would write the
// wrong type.
std::string_view error_value_type_name(const ErrorAmount& a) { return kErrorValueTypeXml[a.index()].xml; }

// An unknown name and "black" give the same result, so a caller cannot tell them apart.
Rgb chart_preset_color(std::string_view name) {
  for (const auto& p : kChartPresetColors)
    if (p.name == name) return p.rgb;
  return Rgb{0, 0, 0};
}

// Null gives false, but an element that is present is true unless its val parses as false: no val
// gives true, "0" gives false, and text that is no boolean gives true.
bool chart_bool(const XmlElement* el) {
  if (!el) return false;
  auto val = xml_attr_val(*el);
  if (!val) return true;
  return xml_parse_bool(*val).value_or(true);
}

}  // namespace dravo::ooxml
