#pragma once
// A text as the engine's messages quote it.

#include <string>
#include <string_view>

namespace dravo::json::msg {

// The text in quotation marks with quotation marks, backslashes and control
// characters escaped (control characters as \u{..}).
std::string debug_quoted(std::string_view s);

}  // namespace dravo::json::msg
