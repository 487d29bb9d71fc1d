#pragma once
// An RGB colour of three 8-bit channels and its text form: six upper-case
// hexadecimal digits, red first, no "#" ("FF8000"). Reading also takes a
// leading "#", lower-case digits and an 8-digit form whose first two digits
// (the alpha) are dropped.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace dravo {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Why a colour text could not be read.
struct ColorError {
  enum class Kind : std::uint8_t {
    InvalidCharacter,  // a character other than 0-9, A-F, a-f after the "#"
    BadLength,         // not 6 or 8 digits
  };
  Kind kind = Kind::InvalidCharacter;
  std::string text;         // the whole text as given, "#" included
  std::size_t digits = 0;   // BadLength: the number of characters after the "#"

  friend bool operator==(const ColorError&, const ColorError&) = default;
};

// "invalid character in hex color {text}" or
// "invalid hex color length {digits} in {text}: expected 6 or 8 hex digits",
// the text quoted and escaped as by quoted_text (color/quoted_text.hpp):
// invalid character in hex color "#GG0000".
std::string color_error_message(const ColorError& e);

// Six upper-case hexadecimal digits, "RRGGBB".
std::string format_hex_color(Rgb c);
// Appends the six digits to `out` (a JSON writer's buffer, say).
void format_hex_color_append(Rgb c, std::string& out);

// One leading "#" is set aside; every other character must be a hexadecimal
// digit (tested before the length); then 6 digits give RRGGBB and 8 digits
// AARRGGBB, whose alpha is dropped.
std::expected<Rgb, ColorError> parse_hex_color(std::string_view text);

}  // namespace dravo
