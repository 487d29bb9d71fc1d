#include "ooxml/chart/read_labels.hpp"

#include <algorithm>
#include <array>
#include <tuple>
#include <string_view>

#include "ooxml/chart/read_formats.hpp"
#include "ooxml/chart/read_series.hpp"
#include "ooxml/chart/vocabulary.hpp"

namespace dravo::ooxml {
namespace {

bool first_bool(const XmlElement& parent, std::string_view name) { return chart_bool(xml_child(parent, name)); }

bool show_range_of(const XmlElement& parent) {
  const XmlElement* ext = xml_child(parent, "extLst");
  if (!ext) return false;
  return chart_bool(xml_find_descendant(*ext, "showDataLabelsRange"));
}

std::optional<LabelPosition> position_of(const XmlElement& parent) {
  const XmlElement* p = xml_child(parent, "dLblPos");
  if (!p) return std::nullopt;
  auto v = xml_attr_val(*p);
  if (!v) return std::nullopt;
  return label_position_from_name(*v);
}

std::optional<TextFormat> text_format_of(const XmlElement& parent) {
  const XmlElement* tx = xml_child(parent, "txPr");
  return tx ? read_text_format(*tx) : std::nullopt;
}

std::optional<LineFormat> line_of(const XmlElement& parent) {
  const XmlElement* sp = xml_child(parent, "spPr");
  return sp ? read_fill_and_line(*sp).second : std::nullopt;
}


}  // namespace

Marker read_marker(const XmlElement& marker) {
  Marker m;
  m.symbol = MarkerSymbol::auto_;
  if (const XmlElement* sp = xml_child(marker, "spPr")) std::tie(m.fill, m.line) = read_fill_and_line(*sp);
  if (const XmlElement* s = xml_child(marker, "symbol"))
    if (auto v = xml_attr_val(*s)) m.symbol = marker_symbol_from_name(*v).value_or(MarkerSymbol::auto_);
  if (const XmlElement* s = xml_child(marker, "size"))
    if (auto v = chart_number(xml_attr_val(*s))) m.size = chart_clamp_trunc<std::uint8_t>(*v, 2, 72);
  return m;
}

std::optional<PointLabel> read_point_label(const XmlElement& d_lbl, ChartReadContext& ctx) {
  const XmlElement* idx = xml_child(d_lbl, "idx");
  if (!idx) return std::nullopt;
  auto i = chart_unsigned(xml_attr_val(*idx), UINT32_MAX);
  if (!i) return std::nullopt;
  PointLabel p;
  p.idx = static_cast<std::uint32_t>(*i);
  p.delete_label = first_bool(d_lbl, "delete");
  p.show_value = first_bool(d_lbl, "showVal");
  p.show_percent = first_bool(d_lbl, "showPercent");
  p.show_category = first_bool(d_lbl, "showCatName");
  p.show_series = first_bool(d_lbl, "showSerName");
  p.show_range = show_range_of(d_lbl);
  p.position = position_of(d_lbl);
  p.number_format = read_number_format(d_lbl);
  p.text_format = text_format_of(d_lbl);
  if (const XmlElement* l = xml_child(d_lbl, "layout")) p.layout = read_manual_layout(*l);
  for (const XmlElement& c : xml_child_elements(d_lbl))
    if (c.name == "tx") ctx.drop("custom data label text");
  return p;
}

DataLabels read_data_labels(const XmlElement& d_lbls, ChartReadContext& ctx) {
  static constexpr std::array<std::string_view, 11> kHandled = {
      "txPr", "numFmt", "delete", "extLst", "dLblPos", "showVal", "showPercent", "showCatName", "showSerName",
      "showLegendKey", "showLeaderLines"};
  DataLabels d;
  for (const XmlElement& c : xml_child_elements(d_lbls)) {
    if (c.name == "dLbl") {
      if (auto p = read_point_label(c, ctx)) d.points.push_back(std::move(*p));
    } else if (std::ranges::find(kHandled, std::string_view(c.name)) == kHandled.end() && !is_chart_quiet(c.name)) {
      ctx.drop(c.name);
    }
  }
  if (const XmlElement* del = xml_child(d_lbls, "delete"); del && chart_bool(del)) return d;
  d.show_value = first_bool(d_lbls, "showVal");
  d.show_percent = first_bool(d_lbls, "showPercent");
  d.show_category = first_bool(d_lbls, "showCatName");
  d.show_series = first_bool(d_lbls, "showSerName");
  d.show_legend_key = first_bool(d_lbls, "showLegendKey");
  d.leader_lines = first_bool(d_lbls, "showLeaderLines");
  d.position = position_of(d_lbls);
  d.number_format = read_number_format(d_lbls);
  d.show_range = show_range_of(d_lbls);
  d.text_format = text_format_of(d_lbls);
  return d;
}

std::optional<Trendline> read_trendline(const XmlElement& t, ChartReadContext& ctx) {
  const XmlElement* type = xml_child(t, "trendlineType");
  if (!type) return std::nullopt;
  auto val = xml_attr_val(*type);
  if (!val) return std::nullopt;
  auto kind = chart_value_of(kTrendlineTypeXml, *val);
  if (!kind) return std::nullopt;
  Trendline out;
  switch (*kind) {
    case TrendlineType::linear: out.kind = TrendLinear{}; break;
    case TrendlineType::exponential: out.kind = TrendExponential{}; break;
    case TrendlineType::logarithmic: out.kind = TrendLogarithmic{}; break;
    case TrendlineType::power: out.kind = TrendPower{}; break;
    case TrendlineType::polynomial: {
      std::uint8_t order = kTrendOrderDefault;
      if (const XmlElement* o = xml_child(t, "order"))
        if (auto v = chart_number(xml_attr_val(*o)))
          order = chart_clamp_trunc<std::uint8_t>(*v, kTrendOrderMin, kTrendOrderMax);
      out.kind = TrendPolynomial{order};
      break;
    }
    case TrendlineType::movingAverage: {
      std::uint32_t period = kTrendPeriodDefault;
      if (const XmlElement* p = xml_child(t, "period"))
        if (auto v = chart_number(xml_attr_val(*p)))
          period = chart_clamp_trunc<std::uint32_t>(*v, kTrendPeriodMin, kTrendPeriodMax);
      out.kind = TrendMovingAverage{period};
      break;
    }
  }
  static constexpr std::array<std::string_view, 7> kHandled = {"name",   "spPr",    "order",        "period",
                                                                "dispEq", "dispRSqr", "trendlineType"};
  for (const XmlElement& c : xml_child_elements(t))
    if (std::ranges::find(kHandled, std::string_view(c.name)) == kHandled.end() && !is_chart_quiet(c.name))
      ctx.drop(c.name);
  if (const XmlElement* n = xml_child(t, "name")) out.name = xml_text(*n);
  out.display_equation = first_bool(t, "dispEq");
  out.display_r_squared = first_bool(t, "dispRSqr");
  out.line = line_of(t);
  return out;
}

std::optional<ErrorBars> read_error_bars(const XmlElement& e, ChartReadContext& ctx) {
  double value = 1;
  if (const XmlElement* v = xml_child(e, "val"))
    if (auto n = chart_number(xml_attr_val(*v))) value = *n;
  const XmlElement* type = xml_child(e, "errValType");
  if (!type) return std::nullopt;
  auto val = xml_attr_val(*type);
  if (!val) return std::nullopt;
  auto kind = chart_value_of(kErrorValueTypeXml, *val);
  if (!kind) return std::nullopt;
  ErrorBars out;
  switch (*kind) {
    case ErrorValueType::fixed: out.amount = ErrorFixed{value}; break;
    case ErrorValueType::percentage: out.amount = ErrorPercentage{value}; break;
    case ErrorValueType::stdDev: out.amount = ErrorStdDev{value}; break;
    case ErrorValueType::stdErr: out.amount = ErrorStdErr{}; break;
    case ErrorValueType::custom: {
      ErrorCustom c;
      if (const XmlElement* p = xml_child(e, "plus")) c.plus = read_data_ref(*p, ctx);
      if (const XmlElement* m = xml_child(e, "minus")) c.minus = read_data_ref(*m, ctx);
      out.amount = std::move(c);
      break;
    }
  }
  if (const XmlElement* d = xml_child(e, "errDir")) out.direction = error_direction_from_name(xml_attr_val(*d));
  if (const XmlElement* b = xml_child(e, "errBarType")) out.bar_type = error_bar_type_from_name(xml_attr_val(*b));
  out.no_end_cap = first_bool(e, "noEndCap");
  out.line = line_of(e);
  return out;
}

}  // namespace dravo::ooxml
