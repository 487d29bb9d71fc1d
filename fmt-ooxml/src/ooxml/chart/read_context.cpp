#include "ooxml/chart/read_context.hpp"

#include <charconv>
#include <cmath>

#include "ooxml/xml/values.hpp"

namespace dravo::ooxml {

bool is_chart_quiet(std::string_view local_name) {
  for (std::string_view q : kChartQuietElements)
    if (q == local_name) return true;
  return false;
}

std::optional<double> chart_number(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  std::string_view s = xml_trim_white_space(*text);
  if (s.starts_with('+')) {
    s.remove_prefix(1);
    if (s.starts_with('+') || s.starts_with('-')) return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  double v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  if (ec != std::errc{} || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::uint64_t> chart_unsigned(std::optional<std::string_view> text, std::uint64_t max) {
  if (!text) return std::nullopt;
  std::string_view s = *text;
  if (s.starts_with('+')) s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || p != s.data() + s.size() || v > max) return std::nullopt;
  return v;
}

}  // namespace dravo::ooxml
