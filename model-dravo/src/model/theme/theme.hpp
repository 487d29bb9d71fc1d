#pragma once
// A theme: its name, the twelve scheme colours, the six theme typefaces and
// the format scheme. Texts are kept exactly as read; empty texts are valid.

#include <string>
#include <variant>

#include "json/declare.hpp"
#include "model/theme/format_scheme.hpp"
#include "model/values/color_scheme_colors.hpp"

namespace dravo {

struct ColorScheme {
  std::string name;
  SchemeColors colors{};  // one per ThemeColorSlot, in slot order

  friend bool operator==(const ColorScheme&, const ColorScheme&);
};

// The major and minor typefaces for Latin, East Asian and complex scripts;
// the member names are the ThemeFontSlot names.
struct FontScheme {
  std::string name;
  std::string major_latin;
  std::string minor_latin;
  std::string major_east_asian;
  std::string minor_east_asian;
  std::string major_complex_script;
  std::string minor_complex_script;

  friend bool operator==(const FontScheme&, const FontScheme&);
};

struct Theme {
  std::string name;
  ColorScheme colors;
  FontScheme fonts;
  FormatScheme format;

  friend bool operator==(const Theme&, const Theme&);
};

// The theme that "applyTheme" applies: a built-in theme by name, or a theme
// given in full. Only read.
struct ThemeChoice : std::variant<std::string, Theme> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<ColorScheme>) {
  using json::field;
  return json::compiled_apart(json::record<ColorScheme>("ColorScheme", field("name", &ColorScheme::name),
                                   field("colors", &ColorScheme::colors)));
}

template <class = void>
constexpr auto json_declaration(json::For<FontScheme>) {
  using json::field;
  return json::compiled_apart(json::record<FontScheme>(
      "FontScheme", field("name", &FontScheme::name), field("majorLatin", &FontScheme::major_latin),
      field("minorLatin", &FontScheme::minor_latin), field("majorEastAsian", &FontScheme::major_east_asian),
      field("minorEastAsian", &FontScheme::minor_east_asian),
      field("majorComplexScript", &FontScheme::major_complex_script),
      field("minorComplexScript", &FontScheme::minor_complex_script)));
}

template <class = void>
constexpr auto json_declaration(json::For<Theme>) {
  using json::field;
  return json::compiled_apart(json::record<Theme>("Theme", field("name", &Theme::name), field("colors", &Theme::colors),
                             field("fonts", &Theme::fonts),
                             // Absent: the default format scheme; null is refused.
                             field("format", &Theme::format).defaulted_with([] { return default_format_scheme(); })));
}

template <class = void>
constexpr auto json_declaration(json::For<ThemeChoice>) {
  return json::compiled_apart(json::kind_value<ThemeChoice>("ThemeChoice", json::value("builtin"), json::value("custom")));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::ColorScheme);
DRAVO_JSON_EXTERN(dravo::FontScheme);
DRAVO_JSON_EXTERN(dravo::Theme);
DRAVO_JSON_EXTERN(dravo::ThemeChoice);
