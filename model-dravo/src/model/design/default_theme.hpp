#pragma once
// The built-in default theme "Office": the Office colour scheme, the font
// scheme "Office" (Calibri Light for headings, Calibri for body text) and the
// Office format scheme. A new presentation takes it, and so does a document
// read from JSON without a "theme".

#include "model/theme/theme.hpp"

namespace dravo {

FontScheme default_font_scheme();
// The default theme's name, colours and fonts, with an empty format scheme.
Theme default_theme();
Theme default_theme_with_fonts();

}  // namespace dravo
