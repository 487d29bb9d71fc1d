#pragma once
// Small routines every part writer shares: the text of an integer attribute
// value and the cleaning of a text field's shown text.

#include <cstdint>
#include <string>
#include <string_view>

namespace dravo::pptx {

// Decimal text: a "-" for negatives, no "+", no grouping, no leading zeros.
std::string format_i64(std::int64_t v);

// The text without the code points U+0000 to U+001F and U+007F to U+009F
// (tab, line feed and carriage return included); everything else is kept,
// bytes that are not UTF-8 too.
std::string strip_control_chars(std::string_view text);

}  // namespace dravo::pptx
