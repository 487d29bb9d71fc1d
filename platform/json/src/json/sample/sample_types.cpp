/*
 * Converts colors between hex text and Rgb, and holds the compiled codecs of Size, Color and
 * Request.
 */
#include "json/sample/sample_types.hpp"

#include "json/compile.hpp"

DRAVO_JSON_COMPILE(dravo::json::sample::Size);
DRAVO_JSON_COMPILE(dravo::json::sample::Color);
DRAVO_JSON_COMPILE(dravo::json::sample::Request);

namespace dravo::json::sample {
namespace {
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::expected<Rgb, std::string> parse_rgb(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits[0] == '#') digits.remove_prefix(1);
  // Characters are checked before the length, so "12G" is reported for its G, and pair below never
  // meets a -1.
  for (char c : digits)
    if (hex_digit(c) < 0) return std::unexpected("invalid character in hex color " + std::string(text));
  if (digits.size() != 6 && digits.size() != 8)
    return std::unexpected("invalid hex color length " + std::to_string(digits.size()) + " in " + std::string(text) +
                           ": expected 6 or 8 hex digits");
  // Of eight digits the first two are dropped: "80FF0010" gives r 255, g 0, b 16.
  if (digits.size() == 8) digits.remove_prefix(2);
  auto pair = [&](std::size_t i) { return static_cast<std::uint8_t>(hex_digit(digits[i]) * 16 + hex_digit(digits[i + 1])); };
  return Rgb{pair(0), pair(2), pair(4)};
}

// Writes upper case without '#', so "#ff000a" read by parse_rgb comes back as "FF000A".
std::string format_rgb(const Rgb& c) {
  constexpr char hex[] = "0123456789ABCDEF";
  return {hex[c.r >> 4], hex[c.r & 15], hex[c.g >> 4], hex[c.g & 15], hex[c.b >> 4], hex[c.b & 15]};
}

}  // namespace dravo::json::sample
