/*
 * Picks the pieces a chart reader needs out of an element tree, mostly by walking direct children
 * and comparing local names. Missing or unreadable input becomes a fallback, an empty result or a
 * skipped entry, so callers get no error to handle. The group, axis and axis id collectors return
 * pointers or views instead of copies, so the tree must outlive their results. The text functions
 * build on each other: paragraph_text feeds xml_paragraph_texts, which feeds the joined form.
 */
#include "ooxml/chart/collect.hpp"

#include <algorithm>

#include "ooxml/chart/read_context.hpp"
#include "ooxml/chart/read_formats.hpp"
#include "ooxml/chart/vocabulary.hpp"
#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {

bool is_chart_group_name(const XmlElement& el) { return chart_group_kind(el.name).has_value(); }

std::vector<const XmlElement*> chart_collect_groups(const XmlElement& plot_area) {
  std::vector<const XmlElement*> out;
  for (const XmlElement& c : xml_child_elements(plot_area))
    if (is_chart_group_name(c)) out.push_back(&c);
  return out;
}

std::vector<const XmlElement*> chart_collect_axes(const XmlElement& plot_area) {
  std::vector<const XmlElement*> out;
  for (const XmlElement& c : xml_child_elements(plot_area))
    if (std::ranges::find(kChartAxisNames, std::string_view(c.name)) != kChartAxisNames.end()) out.push_back(&c);
  return out;
}

std::vector<std::string_view> chart_collect_ax_ids(const XmlElement& group) {
  std::vector<std::string_view> out;
  for (const XmlElement& c : xml_child_elements(group))
    if (c.name == "axId")
      if (auto v = xml_attr_val(c)) out.push_back(*v);
  return out;
}

// An order too large for 32 bits, such as 4294967296, counts as unreadable and also sorts last. An
// explicit 4294967295 cannot be told from a missing one.
std::uint32_t chart_series_order(const XmlElement& ser) {
  const XmlElement* order = xml_child(ser, "order");
  if (!order) return kSeriesOrderLast;
  auto v = chart_unsigned(xml_attr_val(*order), kSeriesOrderLast);
  return v ? static_cast<std::uint32_t>(*v) : kSeriesOrderLast;
}

BarGrouping read_grouping(const XmlElement& group, BarGrouping fallback) {
  const XmlElement* g = xml_child(group, "grouping");
  if (!g) return fallback;
  auto v = xml_attr_val(*g);
  if (!v) return fallback;
  return chart_value_of(kGroupingXml, *v).value_or(fallback);
}

namespace {
// The comparison is exact, so "Edge" and "factor" both give false, while a missing mode gives
// true.
bool mode_is_edge(const XmlElement& layout, std::string_view name) {
  const XmlElement* m = xml_child(layout, name);
  if (!m) return true;
  auto v = xml_attr_val(*m);
  return !v || *v == "edge";
}
}  // namespace

bool layout_w_mode_is_edge(const XmlElement& manual_layout) { return mode_is_edge(manual_layout, "wMode"); }
bool layout_h_mode_is_edge(const XmlElement& manual_layout) { return mode_is_edge(manual_layout, "hMode"); }

std::vector<ChartGradientStop> chart_gradient_stops(const XmlElement& gs_lst) {
  std::vector<ChartGradientStop> out;
  for (const XmlElement& gs : xml_child_elements(gs_lst)) {
    if (gs.name != "gs") continue;
    auto color = read_chart_color(gs);
    // The colour decides whether a stop exists; a bad position does not drop it but leaves 0. A
    // pos of 50000 becomes 0.5 and 150000 becomes 1.5.
    if (!color) continue;
    double pos = 0;
    if (auto p = xml_attr(gs, "pos"))
      if (auto v = xml_parse_i64(*p)) pos = static_cast<double>(*v) / 100000.0;
    out.push_back(ChartGradientStop{pos, *color});
  }
  return out;
}

std::optional<ChartIdxEntry> read_idx_entry(const XmlElement& pt) {
  auto idx = chart_unsigned(xml_attr(pt, "idx"), UINT64_MAX);
  // Without a usable idx the point has no place and is dropped; without a v it stays, with empty
  // text.
  if (!idx) return std::nullopt;
  const XmlElement* v = xml_child(pt, "v");
  return ChartIdxEntry{*idx, v ? xml_text(*v) : std::string()};
}

std::vector<ChartIdxEntry> chart_collect_idx_entries(const XmlElement& el) {
  std::vector<ChartIdxEntry> out;
  for (const XmlElement& c : xml_child_elements(el))
    if (c.name == "pt")
      if (auto e = read_idx_entry(c)) out.push_back(std::move(*e));
  return out;
}

std::string paragraph_text(const XmlElement& p) {
  std::string out;
  for (const XmlElement& c : xml_child_elements(p)) {
    if (c.name == "r" || c.name == "fld") {
      // Only the first t of a run counts, so a run holding C and D gives C.
      if (const XmlElement* t = xml_child(c, "t")) out += xml_text(*t);
    } else if (c.name == "br") {
      out += '\n';
    }
  }
  return out;
}

std::vector<std::string> xml_paragraph_texts(const XmlElement& el) {
  std::vector<std::string> out;
  for (const XmlElement& c : xml_child_elements(el))
    if (c.name == "p") out.push_back(paragraph_text(c));
  return out;
}

std::string xml_paragraph_text_joined(const XmlElement& el) {
  std::string out;
  // A flag is needed because out can still be empty after an empty first paragraph: "" and "B"
  // must give a line feed and then B.
  bool first = true;
  for (const std::string& t : xml_paragraph_texts(el)) {
    if (!first) out += '\n';
    out += t;
    first = false;
  }
  return out;
}

std::vector<std::string> chart_cached_texts(std::span<const std::string> cell_texts) {
  std::vector<std::string> out;
  for (const std::string& t : cell_texts)
    if (!t.empty()) out.push_back(t);
  return out;
}

}  // namespace dravo::ooxml
