#pragma once
// Small collectors over the element tree of a chart part: chart groups,
// axes and axis ids of a plot area, the grouping and series order of a
// group, the width and height modes of a manual layout, gradient stops,
// indexed cache points and the texts of rich-text paragraphs. None fails;
// names are local names compared exactly, text runs are passed over.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/chart/fills.hpp"
#include "model/enums/chart.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {

bool is_chart_group_name(const XmlElement& el);
// The chart-group children of a plot area, in document order.
std::vector<const XmlElement*> chart_collect_groups(const XmlElement& plot_area);
// The catAx, valAx, dateAx and serAx children of a plot area, in document order.
std::vector<const XmlElement*> chart_collect_axes(const XmlElement& plot_area);
// The val texts of a group's axId children, in document order (an axId
// without val gives nothing).
std::vector<std::string_view> chart_collect_ax_ids(const XmlElement& group);

// A series' c:order as an unsigned 32-bit number; 4294967295 when missing
// or unreadable, so such series sort last.
inline constexpr std::uint32_t kSeriesOrderLast = 4294967295u;
std::uint32_t chart_series_order(const XmlElement& ser);

// The group's c:grouping by its exact name, else `fallback`.
BarGrouping read_grouping(const XmlElement& group, BarGrouping fallback);

// True without a wMode (hMode) child, without its val, or for "edge".
bool layout_w_mode_is_edge(const XmlElement& manual_layout);
bool layout_h_mode_is_edge(const XmlElement& manual_layout);

// The stops of an a:gsLst in document order; a stop without a readable
// colour is left out, positions (pos / 100000) are not limited.
std::vector<ChartGradientStop> chart_gradient_stops(const XmlElement& gs_lst);

// One c:pt: its idx (unsigned, optional "+", digits only) and the text of
// its first c:v (empty without one).
struct ChartIdxEntry {
  std::uint64_t idx = 0;
  std::string text;
};
std::optional<ChartIdxEntry> read_idx_entry(const XmlElement& pt);
// read_idx_entry of every pt child, in document order, duplicates kept.
std::vector<ChartIdxEntry> chart_collect_idx_entries(const XmlElement& el);

// The text of one a:p: runs and fields by their a:t text, a:br as a line
// feed, everything else nothing.
std::string paragraph_text(const XmlElement& p);
// paragraph_text of every a:p child, in document order.
std::vector<std::string> xml_paragraph_texts(const XmlElement& el);
// The paragraph texts joined with line feeds.
std::string xml_paragraph_text_joined(const XmlElement& el);

// The display texts of the cells a series-name reference resolves to that
// are not empty, in order (the writer joins them with single spaces).
std::vector<std::string> chart_cached_texts(std::span<const std::string> cell_texts);

}  // namespace dravo::ooxml
