#pragma once
// What the chart reader's tests share: an element tree from a snippet (no
// namespace declarations needed: the tree matches local names), and chart
// parts built around a plot area.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ooxml/chart/read_chart.hpp"
#include "ooxml/package/package_error.hpp"
#include "ooxml/xml/element.hpp"
#include "ooxml/xml/parse.hpp"

namespace dravo::ooxml::chart_test {

inline XmlElement el(std::string_view xml) {
  auto r = xml_parse_document(xml, "/snippet.xml");
  EXPECT_TRUE(r.has_value()) << xml;
  return r ? std::move(*r) : XmlElement{};
}

inline constexpr std::string_view kSpaceOpen =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

// A chart space holding `space` before its c:chart and `chart` inside it.
inline std::string part(std::string_view chart, std::string_view space = "") {
  return std::string(kSpaceOpen) + std::string(space) + "<c:chart>" + std::string(chart) + "</c:chart></c:chartSpace>";
}

// A c:plotArea holding `inner`.
inline std::string plot(std::string_view inner) { return "<c:plotArea>" + std::string(inner) + "</c:plotArea>"; }

// A numeric series: c:val with a literal of the given points.
inline std::string ser(std::string_view extra = "", std::string_view values = "<c:pt idx=\"0\"><c:v>1</c:v></c:pt>") {
  return "<c:ser><c:idx val=\"0\"/>" + std::string(extra) + "<c:val><c:numLit><c:ptCount val=\"1\"/>" +
         std::string(values) + "</c:numLit></c:val></c:ser>";
}

inline ChartRead read_ok(std::string_view xml) {
  auto r = read_chart(xml, "/ppt/charts/chart1.xml");
  EXPECT_TRUE(r.has_value()) << (r ? "" : package_error_message(r.error())) << "\n" << xml;
  return r ? std::move(*r) : ChartRead{};
}

// A one-group chart read from its plot area's inner XML.
inline ChartRead read_plot(std::string_view inner, std::string_view chart_after = "") {
  return read_ok(part(plot(inner) + std::string(chart_after)));
}

}  // namespace dravo::ooxml::chart_test
