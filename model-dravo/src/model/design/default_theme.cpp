#include "model/design/default_theme.hpp"

#include "coremodel/color/scheme.hpp"
#include "model/theme/format_scheme.hpp"

namespace dravo {

FontScheme default_font_scheme() {
  FontScheme f;
  f.name = "Office";
  f.major_latin = "Calibri Light";
  f.minor_latin = "Calibri";
  return f;
}

Theme default_theme() {
  Theme t;
  t.name = "Office";
  t.colors.name = std::string(kDefaultColorSchemeName);
  t.colors.colors = default_scheme_colors();
  t.fonts = default_font_scheme();
  return t;
}

Theme default_theme_with_fonts() {
  Theme t = default_theme();
  t.format = default_format_scheme();
  return t;
}

}  // namespace dravo
