#pragma once
// The hexadecimal text form of colours, as the model's JSON and messages use
// it: format_hex_color writes "RRGGBB"; parse_hex_color reads an optional
// "#" and 6 or 8 digits of either case (8 digits are AARRGGBB: the alpha
// pair is checked and dropped); color_error_message gives the failure's
// text, quoting the given text with quoted_text.

#include "coremodel/color/quoted_text.hpp"
#include "coremodel/color/rgb.hpp"
