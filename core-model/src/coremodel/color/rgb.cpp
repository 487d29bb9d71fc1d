/*
 * Converts between Rgb values and hexadecimal text. Parsing checks the characters, then the
 * length, and only then decodes pairs; a failure keeps the given text, from which
 * color_error_message later builds its message.
 */
#include "coremodel/color/rgb.hpp"

#include <charconv>

#include "coremodel/color/quoted_text.hpp"

namespace dravo {
namespace {

constexpr char kUpperHex[] = "0123456789ABCDEF";

// The digit's value, or -1 for anything that is not a hexadecimal digit.
constexpr int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Needs two characters already accepted by hex_value, since a -1 would corrupt the sum; "C4" gives
// 12 * 16 + 4 = 196.
std::uint8_t pair_value(std::string_view two) {
  return static_cast<std::uint8_t>(hex_value(two[0]) * 16 + hex_value(two[1]));
}

}  // namespace

std::string color_error_message(const ColorError& e) {
  std::string out;
  if (e.kind == ColorError::Kind::InvalidCharacter) {
    out = "invalid character in hex color ";
    quoted_text_append(e.text, out);
    return out;
  }
  // A 64-bit count has at most 20 decimal digits, so the conversion fits and its error code is not
  // consulted.
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, e.digits).ptr;
  out = "invalid hex color length ";
  out.append(digits, end);
  out += " in ";
  quoted_text_append(e.text, out);
  out += ": expected 6 or 8 hex digits";
  return out;
}

void format_hex_color_append(Rgb c, std::string& out) {
  for (std::uint8_t v : {c.r, c.g, c.b}) {
    // High half first, and a zero half still gives a digit: 10 becomes "0A".
    out += kUpperHex[v >> 4];
    out += kUpperHex[v & 15];
  }
}

std::string format_hex_color(Rgb c) {
  std::string out;
  out.reserve(6);
  format_hex_color_append(c, out);
  return out;
}

std::expected<Rgb, ColorError> parse_hex_color(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
  for (char c : digits)
    if (hex_value(c) < 0)
      return std::unexpected(ColorError{ColorError::Kind::InvalidCharacter, std::string(text), 0});
  if (digits.size() != 6 && digits.size() != 8)
    return std::unexpected(
        ColorError{ColorError::Kind::BadLength, std::string(text), digits.size()});
  // Leaves six digits for both forms, so the offsets below fit either: "12FF8000" becomes
  // "FF8000".
  if (digits.size() == 8) digits.remove_prefix(2);
  return Rgb{pair_value(digits.substr(0, 2)), pair_value(digits.substr(2, 2)),
             pair_value(digits.substr(4, 2))};
}

}  // namespace dravo
