#include "ooxml/chart/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace dravo::ooxml {

std::string chart_number_text(double v) {
  // Fixed notation of the largest double needs 309 digits before the point.
  char buf[400];
  std::to_chars_result r;
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15) {
    r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(v));
  } else {
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  }
  return std::string(buf, r.ptr);
}

}  // namespace dravo::ooxml
