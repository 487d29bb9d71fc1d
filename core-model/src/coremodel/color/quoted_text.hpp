#pragma once
// A text quoted for an error message: between double quotes, with the
// escapes of a string literal, so that a message shows exactly what was given
// even when it holds control, invisible or combining characters.
//
//   \" and \\ for a double quote and a backslash; \0, \t, \r, \n;
//   \u{hex} (lower-case, no leading zeros) for every other character that is
//   not printable (controls, DEL, format, private-use, unassigned, surrogate,
//   line and paragraph separators, spaces other than U+0020) and for every
//   grapheme-extending (combining) character;
//   every other character as it is, non-ASCII included.
//
// Bytes that are not UTF-8 are shown as U+FFFD.

#include <string>
#include <string_view>

namespace dravo {

std::string quoted_text(std::string_view text);
void quoted_text_append(std::string_view text, std::string& out);

}  // namespace dravo
