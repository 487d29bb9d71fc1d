#include "pptx/chart/sheet_cells.hpp"

#include <cmath>

#include "ooxml/xml/values.hpp"
#include "pptx/drawing/geometry.hpp"

namespace dravo::pptx {

std::optional<double> sheet_number(std::string_view text) {
  const std::string_view trimmed = ooxml::xml_trim_white_space(text);
  if (trimmed.empty()) return std::nullopt;
  auto v = parse_decimal_number(trimmed);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

}  // namespace dravo::pptx
