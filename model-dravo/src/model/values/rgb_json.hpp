#pragma once
// JSON form of an RGB colour: a string of six upper-case hexadecimal digits
// when written; read by parse_hex_color, whose message is the reading error.

#include <expected>
#include <string>
#include <string_view>

#include "coremodel/color/rgb.hpp"
#include "json/declare.hpp"

namespace dravo {

inline std::expected<Rgb, std::string> rgb_from_json_text(std::string_view text) {
  auto c = parse_hex_color(text);
  if (!c) return std::unexpected(color_error_message(c.error()));
  return *c;
}

inline std::string rgb_to_json_text(const Rgb& c) { return format_hex_color(c); }

template <class = void>
constexpr auto json_declaration(json::For<Rgb>) {
  return json::string_form<Rgb>("Rgb", &rgb_from_json_text, &rgb_to_json_text);
}

}  // namespace dravo
