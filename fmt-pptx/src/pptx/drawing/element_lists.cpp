/*
 * Converts small lists between XML, model and text form: guides, attributes, connector ends, chart
 * values and index ranges. The functions share no state and keep the input order. Elements or ends
 * that do not apply are left out of the guide and connector lists, while the chart conversions
 * return exactly one result per value so that positions still match.
 */
#include "pptx/drawing/element_lists.hpp"

#include <charconv>
#include <cmath>

#include "coremodel/geometry/rounding.hpp"
#include "ooxml/chart/number_text.hpp"
#include "ooxml/xml/values.hpp"
#include "pptx/drawing/geometry.hpp"

namespace dravo::pptx {

using ooxml::XmlElement;

namespace {

std::string decimal(std::uint64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Anything but horz, a missing orient included, is vertical. A missing or unreadable pos is 0, and
// the position is scaled by 1587.5: 288 becomes 457200.
Guide guide_without_color(const XmlElement& g) {
  Guide out;
  out.orient = ooxml::xml_attr(g, "orient") == "horz" ? GuideOrient::horizontal : GuideOrient::vertical;
  std::int64_t pos = 0;
  if (auto text = ooxml::xml_attr(g, "pos")) pos = ooxml::xml_parse_i64(*text).value_or(0);
  out.pos = round_to_i64(static_cast<double>(pos) * 1587.5);
  return out;
}

}  // namespace

Guide next_ext_guide(const XmlElement& g) {
  Guide out = guide_without_color(g);
  const XmlElement* clr = ooxml::xml_child(g, "clr");
  const XmlElement* srgb = clr ? ooxml::xml_child(*clr, "srgbClr") : nullptr;
  auto val = srgb ? ooxml::xml_attr_val(*srgb) : std::nullopt;
  if (val) {
    // Converting to upper case first keeps the letter case of the input from affecting the
    // comparison with kUncolouredGuideColor; a match leaves the guide without a colour.
    std::string upper(*val);
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper != kUncolouredGuideColor) out.color = std::move(upper);
  }
  return out;
}

std::vector<Guide> collect_ext_guides(const std::vector<const XmlElement*>& children) {
  std::vector<Guide> out;
  for (const XmlElement* c : children)
    if (c->name == "guide") out.push_back(next_ext_guide(*c));
  return out;
}

std::vector<Guide> read_guide_list(const XmlElement& guide_lst) {
  std::vector<Guide> out;
  for (const XmlElement& c : ooxml::xml_child_elements(guide_lst))
    if (c.name == "guide") out.push_back(guide_without_color(c));
  return out;
}

// Keys are positions among all guides, so uncoloured ones still count: colours on the second and
// fourth guide give keys 1 and 3.
std::vector<std::pair<std::string, std::string>> guide_color_entries(const std::vector<Guide>& guides) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i < guides.size(); ++i)
    if (guides[i].color) out.emplace_back(decimal(i), *guides[i].color);
  return out;
}

std::vector<std::pair<std::string, std::string>> nonzero_attrs(
    const std::vector<std::pair<std::string, std::string>>& attrs) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& a : attrs)
    if (a.second != "0") out.push_back(a);
  return out;
}

std::vector<ConnectorEndRef> connector_end_refs(const std::vector<std::pair<std::string, std::optional<Attach>>>& ends,
                                                const std::unordered_map<std::uint64_t, std::uint32_t>& written_ids) {
  std::vector<ConnectorEndRef> out;
  for (const auto& [element, attach] : ends) {
    if (!attach) continue;
    auto it = written_ids.find(attach->shape);
    // An end attached to a shape without a written id is dropped, so no reference is made to a
    // shape that written_ids does not hold.
    if (it == written_ids.end()) continue;
    out.push_back({element, decimal(it->second), decimal(attach->site)});
  }
  return out;
}

std::vector<std::optional<double>> chart_values_as_numbers(const std::vector<ChartValue>& values) {
  std::vector<std::optional<double>> out;
  out.reserve(values.size());
  for (const ChartValue& v : values) {
    if (const double* d = std::get_if<double>(&v)) {
      out.push_back(*d);
    } else if (const std::string* s = std::get_if<std::string>(&v)) {
      // Text counts as a number only if it parses to a finite value after trimming; other text
      // leaves a gap, not a 0.
      auto n = parse_decimal_number(ooxml::xml_trim_white_space(*s));
      out.push_back(n && std::isfinite(*n) ? n : std::nullopt);
    } else {
      out.push_back(std::nullopt);
    }
  }
  return out;
}

std::vector<std::string> chart_values_as_texts(const std::vector<ChartValue>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (const ChartValue& v : values) {
    if (const double* d = std::get_if<double>(&v))
      out.push_back(ooxml::chart_number_text(*d));
    else if (const std::string* s = std::get_if<std::string>(&v))
      out.push_back(*s);
    else
      out.emplace_back();
  }
  return out;
}

std::vector<std::string> index_texts(IndexRange range) {
  std::vector<std::string> out;
  if (range.exhausted || range.start > range.end) return out;
  // The end test sits inside the loop: with end at the largest 64-bit value, a condition of i <=
  // end would stay true as i wraps to 0. A range from 2 to 4 gives 2, 3 and 4.
  for (std::uint64_t i = range.start;; ++i) {
    out.push_back(decimal(i));
    if (i == range.end) break;
  }
  return out;
}

}  // namespace dravo::pptx
