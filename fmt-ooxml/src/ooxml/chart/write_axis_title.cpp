// Axes, titles and text formats of a chart part.
#include <algorithm>
#include <cmath>
#include <string>

#include "ooxml/chart/number_text.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/chart/write_parts.hpp"

namespace dravo::ooxml {
namespace {

bool text_format_empty(const TextFormat& f) {
  return !f.font && !f.size && !f.bold && !f.italic && !f.color && !f.rotation;
}

// The display text of a title reference: the lookup's first point, else the
// kept cache text.
std::optional<std::string> title_text(const TextSourceRef& ref, const ChartCacheLookup& cache) {
  if (auto hit = cache.lookup(ref.formula); hit && !hit->cells.empty()) return hit->cells.front().text;
  return ref.cache;
}

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    auto at = text.find('\n');
    out.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return out;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

void write_body_properties(XmlWriter& w, std::optional<std::int32_t> rotation, bool vertical) {
  if (!rotation && !vertical) {
    xml_write_empty(w, "a:bodyPr");
    return;
  }
  const std::int64_t rot = rotation ? static_cast<std::int64_t>(std::clamp(*rotation, -90, 90)) * 60000 : -5400000;
  xml_write_empty(w, "a:bodyPr", {{"rot", std::to_string(rot)}, {"vert", "horz"}});
}

void write_run_properties(XmlWriter& w, std::string_view element, const TextFormat& format,
                          std::span<const XmlWriteAttr> extra) {
  std::vector<std::pair<std::string, std::string>> attrs;
  for (const XmlWriteAttr& a : extra) attrs.emplace_back(a.name, a.value);
  if (format.size) {
    double sz = std::round(*format.size * 100.0);
    if (!(sz >= 100)) sz = 100;  // also a size that is not a number
    sz = std::min(sz, 400000.0);
    attrs.emplace_back("sz", std::to_string(static_cast<std::int64_t>(sz)));
  }
  if (format.bold) attrs.emplace_back("b", *format.bold ? "1" : "0");
  if (format.italic) attrs.emplace_back("i", *format.italic ? "1" : "0");
  const bool children = format.color || format.font;
  if (!children) {
    xml_write_empty(w, element, attrs);
    return;
  }
  xml_write_start(w, element, attrs);
  if (format.color) {
    xml_write_start(w, "a:solidFill");
    write_chart_color(w, *format.color);
    xml_write_end(w, "a:solidFill");
  }
  if (format.font) xml_write_empty(w, "a:latin", {{"typeface", *format.font}});
  xml_write_end(w, element);
}

void write_text_properties(XmlWriter& w, const TextFormat& format, bool vertical) {
  xml_write_start(w, "c:txPr");
  write_body_properties(w, format.rotation, vertical);
  xml_write_empty(w, "a:lstStyle");
  xml_write_start(w, "a:p");
  xml_write_start(w, "a:pPr");
  write_run_properties(w, "a:defRPr", format);
  xml_write_end(w, "a:pPr");
  xml_write_empty(w, "a:endParaRPr", {{"lang", "en-US"}});
  xml_write_end(w, "a:p");
  xml_write_end(w, "c:txPr");
}

void write_chart_title(XmlWriter& w, const ChartTitle& title, bool vertical, const ChartCacheLookup& cache) {
  const TextFormat tf = title.text_format.value_or(TextFormat{});
  const bool tf_empty = text_format_empty(tf);
  xml_write_start(w, "c:title");
  bool literal = false;
  if (title.text) {
    if (const auto* lit = std::get_if<TextSourceLiteral>(&*title.text)) {
      literal = true;
      xml_write_start(w, "c:tx");
      xml_write_start(w, "c:rich");
      write_body_properties(w, tf.rotation, vertical);
      xml_write_empty(w, "a:lstStyle");
      static constexpr XmlWriteAttr kLang[] = {{"lang", "en-US"}};
      for (std::string_view line : split_lines(lit->text)) {
        xml_write_start(w, "a:p");
        xml_write_start(w, "a:pPr");
        write_run_properties(w, "a:defRPr", tf);
        xml_write_end(w, "a:pPr");
        xml_write_start(w, "a:r");
        if (!tf_empty) write_run_properties(w, "a:rPr", tf, kLang);
        xml_write_text_element(w, "a:t", {}, line);
        xml_write_end(w, "a:r");
        xml_write_end(w, "a:p");
      }
      xml_write_end(w, "c:rich");
      xml_write_end(w, "c:tx");
    } else {
      const auto& ref = std::get<TextSourceRef>(*title.text);
      xml_write_start(w, "c:tx");
      xml_write_start(w, "c:strRef");
      xml_write_text_element(w, "c:f", {}, ref.formula);
      if (auto text = title_text(ref, cache)) {
        xml_write_start(w, "c:strCache");
        chart_write_val(w, "c:ptCount", "1");
        xml_write_start(w, "c:pt", {{"idx", "0"}});
        xml_write_text_element(w, "c:v", {}, *text);
        xml_write_end(w, "c:pt");
        xml_write_end(w, "c:strCache");
      }
      xml_write_end(w, "c:strRef");
      xml_write_end(w, "c:tx");
    }
  }
  if (title.layout) write_manual_layout(w, title.layout, false);
  chart_write_bool(w, "c:overlay", title.overlay);
  if (!literal && (vertical || !tf_empty)) write_text_properties(w, tf, vertical);
  xml_write_end(w, "c:title");
}

void write_chart_axis(XmlWriter& w, const Axis& axis, const AxisSpec& spec, const ChartCacheLookup& cache) {
  xml_write_start(w, spec.element);
  chart_write_val(w, "c:axId", spec.id);
  xml_write_start(w, "c:scaling");
  if (axis.log_base) {
    double b = *axis.log_base;
    b = std::isnan(b) ? 2 : std::clamp(b, 2.0, 1000.0);
    chart_write_number(w, "c:logBase", b);
  }
  chart_write_val(w, "c:orientation", axis.reverse ? kOrientationReversed : kOrientationNormal);
  if (axis.max) chart_write_number(w, "c:max", *axis.max);
  if (axis.min) chart_write_number(w, "c:min", *axis.min);
  xml_write_end(w, "c:scaling");
  chart_write_bool(w, "c:delete", axis.deleted);
  chart_write_val(w, "c:axPos", spec.position);
  if (axis.major_gridlines) xml_write_empty(w, "c:majorGridlines");
  if (axis.minor_gridlines) xml_write_empty(w, "c:minorGridlines");
  if (axis.title) write_chart_title(w, *axis.title, spec.vertical, cache);
  if (axis.number_format)
    xml_write_empty(w, "c:numFmt", {{"formatCode", *axis.number_format}, {"sourceLinked", "0"}});
  else
    xml_write_empty(w, "c:numFmt", {{"formatCode", "General"}, {"sourceLinked", "1"}});
  chart_write_val(w, "c:majorTickMark", kMajorTickMarkXml);
  chart_write_val(w, "c:minorTickMark", kMinorTickMarkXml);
  chart_write_val(w, "c:tickLblPos", chart_name_of(kTickLabelPositionXml, axis.tick_labels));
  if (axis.line) {
    xml_write_start(w, "c:spPr");
    write_line_properties(w, *axis.line);
    xml_write_end(w, "c:spPr");
  }
  if (axis.text_format) write_text_properties(w, *axis.text_format, false);
  chart_write_val(w, "c:crossAx", spec.cross_axis);
  if (const auto* at = std::get_if<CrossesAt>(&axis.crosses))
    chart_write_number(w, "c:crossesAt", at->value);
  else
    chart_write_val(w, "c:crosses", crosses_name(axis.crosses));
  auto units = [&] {
    if (axis.major_unit && *axis.major_unit > 0) chart_write_number(w, "c:majorUnit", *axis.major_unit);
    if (axis.minor_unit && *axis.minor_unit > 0) chart_write_number(w, "c:minorUnit", *axis.minor_unit);
  };
  if (spec.cross_between) {
    chart_write_val(w, "c:crossBetween", *spec.cross_between);
    units();
  } else if (spec.element == "c:valAx") {
    chart_write_val(w, "c:crossBetween", "midCat");
    units();
  } else {
    chart_write_val(w, "c:auto", kChartTrue);
    chart_write_val(w, "c:lblAlgn", "ctr");
    chart_write_val(w, "c:lblOffset", "100");
    chart_write_val(w, "c:noMultiLvlLbl", kChartFalse);
  }
  xml_write_end(w, spec.element);
}

}  // namespace dravo::ooxml
