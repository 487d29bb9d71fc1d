#pragma once
// Small list builders for the view-properties, extension-list, picture,
// connector and chart-workbook code: each walks one list and keeps the
// entries that match, converted, in input order. No state, no warnings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/chart/data_ref.hpp"
#include "model/connector/connector.hpp"
#include "ooxml/xml/element.hpp"
#include "model/presentation/view_props.hpp"

namespace dravo::pptx {

// The colour the guide writer gives a guide without colour; read back as none.
inline constexpr std::string_view kUncolouredGuideColor = "FBAE40";

// One "guide" element of an extension guide list: orientation, position
// (eighths of a point to EMU) and the colour of clr/srgbClr, upper-cased
// (none when missing or when it is the uncoloured guide colour).
Guide next_ext_guide(const ooxml::XmlElement& guide);

// The "guide" elements among the children, read with next_ext_guide.
std::vector<Guide> collect_ext_guides(const std::vector<const ooxml::XmlElement*>& children);

// The "guide" children of a view-properties guide list, without colours.
std::vector<Guide> read_guide_list(const ooxml::XmlElement& guide_lst);

// (the guide's index as text, its colour) for every guide with a colour.
std::vector<std::pair<std::string, std::string>> guide_color_entries(const std::vector<Guide>& guides);

// The pairs whose value text is not exactly "0".
std::vector<std::pair<std::string, std::string>> nonzero_attrs(
    const std::vector<std::pair<std::string, std::string>>& attrs);

// An attached connector end as written: its element name, the written id of
// the shape it attaches to and the site index.
struct ConnectorEndRef {
  std::string element;
  std::string id;
  std::string idx;

  friend bool operator==(const ConnectorEndRef&, const ConnectorEndRef&) = default;
};

// The ends, given as (element name, end), that are attached to a shape the
// map holds (model shape id -> id written in the part).
std::vector<ConnectorEndRef> connector_end_refs(
    const std::vector<std::pair<std::string, std::optional<Attach>>>& ends,
    const std::unordered_map<std::uint64_t, std::uint32_t>& written_ids);

// Each value as a number: numbers as they are, texts that read as a finite
// number after trimming, none for other texts and blanks.
std::vector<std::optional<double>> chart_values_as_numbers(const std::vector<ChartValue>& values);

// Each value as text: numbers by the chart number text, texts as they are,
// blanks empty.
std::vector<std::string> chart_values_as_texts(const std::vector<ChartValue>& values);

// An inclusive range of unsigned integers; `exhausted` marks a range whose
// last element was already taken.
struct IndexRange {
  std::uint64_t start = 0;
  std::uint64_t end = 0;
  bool exhausted = false;
};

// The decimal texts of start..end; none when start > end or exhausted.
std::vector<std::string> index_texts(IndexRange range);

}  // namespace dravo::pptx
